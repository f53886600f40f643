// The library's one registration call (see engine/scene/TypeRegistry.h): every type of the overlay
// bases, panels and button groups, under the name scene data uses; bases before their subclasses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/base/BottomTabCtrlCorvel.h"
#include "overlays/base/BaseCtrlCorvel.h"
#include "overlays/base/LeftButtonGroupCorvel.h"
#include "overlays/base/ListPanelControlCorvel.h"
#include "overlays/base/ModelBehavioursCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/RotateObjectCorvel.h"
#include "overlays/base/SoloRotationCorvel.h"
#include "overlays/base/TemplateOverlayCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"
#include "overlays/base/ZiMuAnimationCorvel.h"
#include "overlays/base/ZiMuManagerCorvel.h"

namespace globe {

// Fills the type registry in one pass. Each call names the type, its direct base and the string it
// is registered under. A new type needs a line here, placed after the line of its base.
void RegisterOverlaysBaseLibrary() {
  engine::RegisterType<UICtrlCorvel, engine::MonoBehaviour>("UICtrlCorvel");
  engine::RegisterType<TouchHandlerCorvel, engine::MonoBehaviour>("TouchHandlerCorvel");
  // Depends on UICtrlCorvel above, and the next line depends on this one: the chain is
  // UICtrlCorvel, BaseCtrlCorvel, ListPanelBaseCtrlCorvel, so these three must keep their order.
  engine::RegisterType<BaseCtrlCorvel, UICtrlCorvel>("BaseCtrlCorvel");
  engine::RegisterType<ListPanelBaseCtrlCorvel, BaseCtrlCorvel>("ListPanelBaseCtrlCorvel");
  // From here to DetailPanelCorvel the direct base is engine::MonoBehaviour, so these lines may
  // change places among themselves.
  engine::RegisterType<LeftButtonGroupCorvel, engine::MonoBehaviour>("LeftButtonGroupCorvel");
  engine::RegisterType<LeftButtonGroup1Corvel, engine::MonoBehaviour>("LeftButtonGroup1Corvel");
  engine::RegisterType<TagCorvel, engine::MonoBehaviour>("TagCorvel");
  engine::RegisterType<ListItemCorvel, engine::MonoBehaviour>("ListItemCorvel");
  engine::RegisterType<ListPanelControlCorvel, engine::MonoBehaviour>("ListPanelControlCorvel");
  engine::RegisterType<ModeItemPanelCorvel, engine::MonoBehaviour>("ModeItemPanelCorvel");
  engine::RegisterType<DetailPanelCorvel, engine::MonoBehaviour>("DetailPanelCorvel");
  // This type and the next derive from UICtrlCorvel and TouchHandlerCorvel, so both lines must
  // stay below the first two registrations.
  engine::RegisterType<TemplateCtrlCorvel, UICtrlCorvel>("TemplateCtrlCorvel");
  engine::RegisterType<TemplateTouchCorvel, TouchHandlerCorvel>("TemplateTouchCorvel");
  engine::RegisterType<RotateObjectCorvel, engine::MonoBehaviour>("RotateObjectCorvel");
  engine::RegisterType<SoloRotationCorvel, engine::MonoBehaviour>("SoloRotationCorvel");
  engine::RegisterType<BottomTabCtrlCorvel, engine::MonoBehaviour>("BottomTabCtrlCorvel");
  // This type and the four after it have no header of their own name in the include list; their
  // declarations come in through the other headers.
  engine::RegisterType<StateTabShowOneCorvel, engine::MonoBehaviour>("StateTabShowOneCorvel");
  engine::RegisterType<StateInfoCorvel, engine::MonoBehaviour>("StateInfoCorvel");
  engine::RegisterType<StateInfoOneCorvel, engine::MonoBehaviour>("StateInfoOneCorvel");
  engine::RegisterType<CityInfoCtrlCorvel, engine::MonoBehaviour>("CityInfoCtrlCorvel");
  engine::RegisterType<CityInfoCorvel, engine::MonoBehaviour>("CityInfoCorvel");
  engine::RegisterType<ZiMuAnimationCorvel, engine::MonoBehaviour>("ZiMuAnimationCorvel");
  engine::RegisterType<ZiMuManagerCorvel, engine::MonoBehaviour>("ZiMuManagerCorvel");
  // Adds the model behaviours, whose registrations stand beside their code. Their base is
  // engine::MonoBehaviour, so nothing above has to come before this call.
  RegisterModelBehaviours();
}

}  // namespace globe
