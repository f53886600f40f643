// The library's one registration call (see engine/scene/TypeRegistry.h): the jigsaw's types under
// the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/PinTu/PinTuCorvel.h"

namespace globe {

void RegisterOverlaysPinTuLibrary() {
  engine::RegisterType<PTMapCorvel, engine::MonoBehaviour>("PTMapCorvel");
  engine::RegisterType<PTListItemCorvel, engine::MonoBehaviour>("PTListItemCorvel");
  engine::RegisterType<DragLayerCorvel, engine::MonoBehaviour>("DragLayerCorvel");
  engine::RegisterType<FreeCameraCorvel, engine::MonoBehaviour>("FreeCameraCorvel");
  engine::RegisterType<ClickCallbackToggleCorvel, engine::ui::Toggle>("ClickCallbackToggleCorvel");
  engine::RegisterType<MapSwitcherCorvel, engine::MonoBehaviour>("MapSwitcherCorvel");
  engine::RegisterType<PingTuUICorvel, engine::MonoBehaviour>("PingTuUICorvel");
}

}  // namespace globe
