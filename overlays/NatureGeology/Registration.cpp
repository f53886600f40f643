// The library's one registration call (see engine/scene/TypeRegistry.h): the nature-geology
// overlay's types under the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/NatureGeology/GeologyAnimationsCorvel.h"
#include "overlays/NatureGeology/NatureGeologyCtrlCorvel.h"
#include "overlays/NatureGeology/PlateCheckCorvel.h"

namespace globe {

// The second template argument names the base class and has to match the class declaration: the
// controller and the touch handler derive from overlay bases, the other six directly from
// MonoBehaviour. The string equals the ENGINE_TYPE_NAME of the types whose declarations carry it,
// so renaming a class means changing both, along with the scene data that uses the name.
void RegisterOverlaysNatureGeologyLibrary() {
  engine::RegisterType<NatureGeologyCtrlCorvel, UICtrlCorvel>("NatureGeologyCtrlCorvel");
  engine::RegisterType<NatureGeologyTouchHandlerCorvel, TouchHandlerCorvel>("NatureGeologyTouchHandlerCorvel");
  engine::RegisterType<ButtonsEffectCorvel, engine::MonoBehaviour>("ButtonsEffectCorvel");
  engine::RegisterType<CoruscateAnimationCorvel, engine::MonoBehaviour>("CoruscateAnimationCorvel");
  engine::RegisterType<DiXinAnimationCorvel, engine::MonoBehaviour>("DiXinAnimationCorvel");
  engine::RegisterType<PlateObjectsTypeCorvel, engine::MonoBehaviour>("PlateObjectsTypeCorvel");
  engine::RegisterType<PlateControllerCorvel, engine::MonoBehaviour>("PlateControllerCorvel");
  engine::RegisterType<BanKuaiCheckCorvel, engine::MonoBehaviour>("BanKuaiCheckCorvel");
}

}  // namespace globe
