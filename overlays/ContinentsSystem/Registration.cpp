// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// continents overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/ContinentsSystem/ContinentUIControlScriptCorvel.h"
#include "overlays/ContinentsSystem/ContinentsControllerCorvel.h"
#include "overlays/ContinentsSystem/ContinentsObjectsTypeCorvel.h"
#include "overlays/ContinentsSystem/ContinentsTouchHandlerCorvel.h"

namespace globe {

void RegisterOverlaysContinentsSystemLibrary() {
  engine::RegisterType<ContinentsObjectsTypeCorvel, engine::MonoBehaviour>("ContinentsObjectsTypeCorvel");
  engine::RegisterType<ContinentsControllerCorvel, engine::MonoBehaviour>("ContinentsControllerCorvel");
  engine::RegisterType<ContinentUIControlScriptCorvel, UICtrlCorvel>("ContinentUIControlScriptCorvel");
  engine::RegisterType<ContinentsTouchHandlerCorvel, TouchHandlerCorvel>("ContinentsTouchHandlerCorvel");
}

}  // namespace globe
