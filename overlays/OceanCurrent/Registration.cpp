// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// ocean-current overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/OceanCurrent/OceanCurrentCorvel.h"

namespace globe {

void RegisterOverlaysOceanCurrentLibrary() {
  engine::RegisterType<OceanCurrentUICorvel, UICtrlCorvel>("OceanCurrentUICorvel");
  engine::RegisterType<OceanCurrentPartControllerCorvel, engine::MonoBehaviour>("OceanCurrentPartControllerCorvel");
  engine::RegisterType<OceanCurrentPartCorvel, engine::MonoBehaviour>("OceanCurrentPartCorvel");
}

}  // namespace globe
