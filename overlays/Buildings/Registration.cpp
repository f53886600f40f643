// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// famous-buildings overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/Buildings/BuildingCtrlCorvel.h"
#include "overlays/Buildings/BuildingTouchHandlerCorvel.h"

namespace globe {

void RegisterOverlaysBuildingsLibrary() {
  engine::RegisterType<BuildingCtrlCorvel, UICtrlCorvel>("BuildingCtrlCorvel");
  engine::RegisterType<BuildingTouchHandlerCorvel, TouchHandlerCorvel>("BuildingTouchHandlerCorvel");
}

}  // namespace globe
