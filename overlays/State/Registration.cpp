// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// countries overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/State/NewStateCtrlCorvel.h"
#include "overlays/State/StateTouchHandlerCorvel.h"

namespace globe {

void RegisterOverlaysStateLibrary() {
  engine::RegisterType<NewStateCtrlCorvel, ListPanelBaseCtrlCorvel>("NewStateCtrlCorvel");
  engine::RegisterType<StateTouchHandlerCorvel, TouchHandlerCorvel>("StateTouchHandlerCorvel");
  engine::RegisterType<StateFlagPlane, engine::MonoBehaviour>("StateFlagPlane");
}

}  // namespace globe
