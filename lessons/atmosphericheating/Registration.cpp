// The library's one registration call (see engine/scene/TypeRegistry.h): the heating lesson's
// diagram controller, on the explanation frame's heating row and component copies.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/atmosphericheating/HeatingDiagram.h"

namespace globe {

void RegisterLessonsAtmosphericheatingLibrary() {
  engine::RegisterType<heating::HeatingDiagramController, explanation::DiagramController>(
      "AtmosphericHeating.AnimationPanelController");
}

}  // namespace globe
