// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/data/ARDataDownloaderUICorvel.h"
#include "ar/data/SelectEarthTypeScriptCorvel.h"
#include "ar/data/SkuSelectionUICorvel.h"
#include "ar/data/detail/Registration.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

void RegisterArDataLibrary() {
  engine::RegisterType<ARDataDownloaderUICorvel, engine::MonoBehaviour>("ARDataDownloaderUICorvel");
  engine::RegisterType<SelectEarthTypeScriptCorvel, engine::MonoBehaviour>("SelectEarthTypeScriptCorvel");
  engine::RegisterType<SkuSelectionUICorvel, engine::MonoBehaviour>("SkuSelectionUICorvel");
  detail::RegisterARDataDownloaderUIReset();
  detail::RegisterSkuSelectionUIReset();
}

}  // namespace globe
