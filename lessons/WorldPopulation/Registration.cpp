// The library's one registration call (see engine/scene/TypeRegistry.h): the world population
// lesson's data loader, screen logic and timeline.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/WorldPopulation/WorldPopulation.h"

namespace globe {

void RegisterLessonsWorldPopulationLibrary() {
  using namespace worldpopulation;
  engine::RegisterType<WorldPopulationData, engine::MonoBehaviour>("WorldPopulationData");
  engine::RegisterType<WorldPopulationUIEvent, engine::MonoBehaviour>("WorldPopulationUIEvent");
  engine::RegisterType<TimeUIController, engine::MonoBehaviour>("TimeUIController");
}

}  // namespace globe
