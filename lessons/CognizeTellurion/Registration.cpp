// The library's one registration call (see engine/scene/TypeRegistry.h): the globe graticule
// lesson's state behaviours, under their own names as the effects animator's controller names
// them, and its meridian colour component.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/CognizeTellurion/GraticuleBehaviours.h"

namespace globe {

void RegisterLessonsCognizeTellurionLibrary() {
  using namespace graticule;
  engine::RegisterType<NorthAndSouthAlphaBehaviour, engine::StateMachineBehaviour>("NorthAndSouthAlphaBehaviour");
  engine::RegisterType<EastAndWestAlphaBehaviour, engine::StateMachineBehaviour>("EastAndWestAlphaBehaviour");
  engine::RegisterType<LatitudeLabelBehaviour, engine::StateMachineBehaviour>("LatitudeLabelBehaviour");
  engine::RegisterType<LongitudeLabelBehaviour, engine::StateMachineBehaviour>("LongitudeLabelBehaviour");
  engine::RegisterType<AnimationColor, engine::MonoBehaviour>("CognizeTellurion.AnimationColor");
}

}  // namespace globe
