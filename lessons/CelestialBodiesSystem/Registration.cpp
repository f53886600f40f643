// The library's one registration call (see engine/scene/TypeRegistry.h): the celestial bodies
// lesson's controller, buttons and loader, and the caption frame's panel with the lesson's row.
#include "lessons/Registration.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/TypeRegistry.h"
#include "lessons/CelestialBodiesSystem/CelestialBodies.h"

namespace globe {

void RegisterLessonsCelestialBodiesSystemLibrary() {
  using namespace celestial;
  engine::RegisterType<CBSController, engine::MonoBehaviour>("CelestialBodiesSystem.CBSController");
  engine::RegisterType<CBSButton, engine::MonoBehaviour>("CelestialBodiesSystem.CBSButton");
  engine::RegisterType<CBSDataParse, engine::MonoBehaviour>("CelestialBodiesSystem.CBSDataParse");
  engine::RegisterType<subtitle::CTIntroductionTextOf<kRow>, subtitle::CTIntroductionText>(
      "CelestialBodiesSystem.CBSIntroductionText");
  // The buttons' shared busy flag is process-wide state: a reset clears it with the rest.
  engine::RegisterProcessReset([] { CBSButton::isAfterimageFade = false; });
}

}  // namespace globe
