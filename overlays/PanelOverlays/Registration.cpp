// The library's one registration call (see engine/scene/TypeRegistry.h): the controller and touch
// handler of every panel overlay, under the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/PanelOverlays/PanelOverlays.h"

namespace globe {

void RegisterOverlaysPanelOverlaysLibrary() {
  engine::RegisterType<FamousPeopleUICorvel, UICtrlCorvel>("FamousPeopleUICorvel");
  engine::RegisterType<FamousPeopleTouchHandlerCorvel, TouchHandlerCorvel>("FamousPeopleTouchHandlerCorvel");
  engine::RegisterType<UniversityCtrlCorvel, UICtrlCorvel>("UniversityCtrlCorvel");
  engine::RegisterType<UniversityTouchHandlerCorvel, TouchHandlerCorvel>("UniversityTouchHandlerCorvel");
  engine::RegisterType<SeaAnimalCtrlCorvel, UICtrlCorvel>("SeaAnimalCtrlCorvel");
  engine::RegisterType<SeaAnimalsTouchHandlerCorvel, TouchHandlerCorvel>("SeaAnimalsTouchHandlerCorvel");
}

}  // namespace globe
