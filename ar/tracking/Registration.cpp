// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/tracking/ARAutofocusCorvel.h"
#include "ar/tracking/ARInitialization.h"
#include "ar/tracking/CorvelARControlHandler.h"
#include "ar/tracking/CorvelTrackableHandler.h"
#include "ar/tracking/DynamicLoadDatasetCorvel.h"
#include "ar/tracking/EarthDataCorvel.h"
#include "ar/tracking/StopAutoAddARCameraCorvel.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArTrackingLibrary() {
  engine::RegisterType<ARAutofocusCorvel, engine::MonoBehaviour>("ARAutofocusCorvel");
  engine::RegisterType<ARInitialization, engine::MonoBehaviour>("ARInitialization");
  engine::RegisterType<CorvelARControlHandler, engine::MonoBehaviour>("CorvelARControlHandler");
  engine::RegisterType<CorvelTrackableHandler, engine::MonoBehaviour>("CorvelTrackableHandler");
  engine::RegisterType<DynamicLoadDatasetCorvel, engine::MonoBehaviour>("DynamicLoadDatasetCorvel");
  engine::RegisterType<EarthDataCorvel, engine::MonoBehaviour>("EarthDataCorvel");
  engine::RegisterType<StopAutoAddARCameraCorvel, engine::MonoBehaviour>("StopAutoAddARCameraCorvel");
}

}  // namespace globe
