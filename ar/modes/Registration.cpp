// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/modes/ARModeEntryCorvel.h"
#include "ar/modes/ARModeMaskCorvel.h"
#include "ar/modes/OneClickARCorvel.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArModesLibrary() {
  engine::RegisterType<ARModeEntryCorvel, engine::MonoBehaviour>("ARModeEntryCorvel");
  engine::RegisterType<ARModeMaskCorvel, engine::MonoBehaviour>("ARModeMaskCorvel");
  engine::RegisterType<OneClickARCorvel, engine::MonoBehaviour>("OneClickARCorvel");
}

}  // namespace globe
