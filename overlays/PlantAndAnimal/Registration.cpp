// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// plants-and-animals overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/PlantAndAnimal/PlantAndAnimalCtrlCorvel.h"
#include "overlays/PlantAndAnimal/TouchHandler_PlantAndAnimalCorvel.h"

namespace globe {

void RegisterOverlaysPlantAndAnimalLibrary() {
  engine::RegisterType<PlantAndAnimalCtrlCorvel, UICtrlCorvel>("PlantAndAnimalCtrlCorvel");
  engine::RegisterType<TouchHandler_PlantAndAnimalCorvel, TouchHandlerCorvel>("TouchHandler_PlantAndAnimalCorvel");
}

}  // namespace globe
