// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "ar/Registration.h"

#include "ar/catalogue/DownloadManagerUI.h"
#include "ar/catalogue/DownloadPanelUI.h"
#include "ar/catalogue/DownloadProgressPanel.h"
#include "ar/catalogue/ErrorPanel.h"
#include "ar/catalogue/LessonHomeButton.h"
#include "ar/catalogue/LumavoDownloadManager.h"
#include "ar/catalogue/ModuleItem.h"
#include "ar/catalogue/ModuleItemCorvel.h"
#include "ar/catalogue/NetworkPanelUI.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

// Pairs each component class with its scene data name and with engine::MonoBehaviour as its base.
// The string is given apart from the ENGINE_TYPE_NAME inside the class, so a rename has to change
// both. A component added to this library needs its own line here. No call uses the result of
// another.
void RegisterArCatalogueLibrary() {
  engine::RegisterType<DownloadManagerUI, engine::MonoBehaviour>("DownloadManagerUI");
  engine::RegisterType<DownloadPanelUI, engine::MonoBehaviour>("DownloadPanelUI");
  engine::RegisterType<DownloadProgressPanel, engine::MonoBehaviour>("DownloadProgressPanel");
  engine::RegisterType<ErrorPanel, engine::MonoBehaviour>("ErrorPanel");
  engine::RegisterType<LessonHomeButton, engine::MonoBehaviour>("LessonHomeButton");
  engine::RegisterType<LumavoDownloadManager, engine::MonoBehaviour>("LumavoDownloadManager");
  // ModuleItem and ModuleItemCorvel are separate components with different fields, such as
  // categoryName in the second alone, so their names cannot be swapped in scene data.
  engine::RegisterType<ModuleItem, engine::MonoBehaviour>("ModuleItem");
  engine::RegisterType<ModuleItemCorvel, engine::MonoBehaviour>("ModuleItemCorvel");
  engine::RegisterType<NetworkPanelUI, engine::MonoBehaviour>("NetworkPanelUI");
}

}  // namespace globe
