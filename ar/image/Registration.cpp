// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/image/ARShowAnimationCorvel.h"
#include "ar/image/DynamicLoadDatasetLumavo.h"
#include "ar/image/LostTrackingCtrlCorvel.h"
#include "ar/image/LumavoTrackableHandler.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArImageLibrary() {
  engine::RegisterType<ARShowAnimationCorvel, engine::MonoBehaviour>("ARShowAnimationCorvel");
  engine::RegisterType<DynamicLoadDatasetLumavo, engine::MonoBehaviour>("DynamicLoadDatasetLumavo");
  engine::RegisterType<LostTrackingCtrlCorvel, engine::MonoBehaviour>("LostTrackingCtrlCorvel");
  engine::RegisterType<LumavoTrackableHandler, engine::MonoBehaviour>("LumavoTrackableHandler");
}

}  // namespace globe
