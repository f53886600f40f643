// The library's one registration call (see engine/scene/TypeRegistry.h): the plate movement
// board's manager.
#include "lessons/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "lessons/PlateMovement/PlateMovementUIManager.h"

namespace globe {

void RegisterLessonsPlateMovementLibrary() {
  engine::RegisterType<PlateMovementUIManager, engine::MonoBehaviour>("PlateMovementUIManager");
}

}  // namespace globe
