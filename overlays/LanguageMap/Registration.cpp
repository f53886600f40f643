// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the
// world-languages overlay, under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/LanguageMap/LangaugeMapTouchHandlerCorvel.h"
#include "overlays/LanguageMap/LanguageCtrlCorvel.h"
#include "overlays/LanguageMap/LanguageDetailPanelCorvel.h"

namespace globe {

void RegisterOverlaysLanguageMapLibrary() {
  engine::RegisterType<LanguageDetailPanelCorvel, engine::MonoBehaviour>("LanguageDetailPanelCorvel");
  engine::RegisterType<LanguageCtrlCorvel, UICtrlCorvel>("LanguageCtrlCorvel");
  engine::RegisterType<LangaugeMapTouchHandlerCorvel, TouchHandlerCorvel>("LangaugeMapTouchHandlerCorvel");
}

}  // namespace globe
