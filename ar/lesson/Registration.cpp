// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/lesson/DynamicLoadModelDatasetLumavo.h"
#include "ar/lesson/LumavoARControlHandler.h"
#include "ar/lesson/LumavoModelTrackableHandler.h"
#include "ar/lesson/RepeatInvokerCorvel.h"
#include "ar/lesson/StuARModeMaskCorvel.h"
#include "ar/lesson/detail/Registration.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArLessonLibrary() {
  engine::RegisterType<DynamicLoadModelDatasetLumavo, engine::MonoBehaviour>("DynamicLoadModelDatasetLumavo");
  engine::RegisterType<LumavoARControlHandler, engine::MonoBehaviour>("LumavoARControlHandler");
  engine::RegisterType<LumavoModelTrackableHandler, engine::MonoBehaviour>("LumavoModelTrackableHandler");
  engine::RegisterType<RepeatInvokerCorvel, engine::MonoBehaviour>("RepeatInvokerCorvel");
  engine::RegisterType<StuARModeMaskCorvel, engine::MonoBehaviour>("StuARModeMaskCorvel");
  detail::RegisterAREventDelegationReset();
  detail::RegisterLessonAREngineStart();
}

}  // namespace globe
