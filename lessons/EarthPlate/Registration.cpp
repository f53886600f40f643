// The library's one registration call (see engine/scene/TypeRegistry.h): the earth plate lesson's
// arrow behaviours; the rest of the lesson is the AR frame's.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/EarthPlate/ArrowBehaviours.h"

namespace globe {

void RegisterLessonsEarthPlateLibrary() {
  using namespace earthplate;
  engine::RegisterType<ArrowColor, engine::MonoBehaviour>("EarthPlate.ArrowColor");
  engine::RegisterType<ArrowColorAlphaController, engine::MonoBehaviour>("EarthPlate.ArrowColorAlphaController");
  engine::RegisterType<AlphaBehaviour, engine::StateMachineBehaviour>("EarthPlate.AlphaBehaviour");
}

}  // namespace globe
