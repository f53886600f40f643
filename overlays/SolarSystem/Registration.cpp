// The library's one registration call (see engine/scene/TypeRegistry.h): the overlay scene
// behaviours and the solar-system overlay's controller and touch handler, under the names scene
// data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"
#include "overlays/SolarSystem/SolarSystemControllerCorvel.h"
#include "overlays/SolarSystem/SolarTouchHandlerCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

void RegisterOverlaysSolarSystemLibrary() {
  engine::RegisterType<FrameSelectCorvel, engine::MonoBehaviour>("FrameSelectCorvel");
  engine::RegisterType<FaceCameraCorvel, engine::MonoBehaviour>("FaceCameraCorvel");
  engine::RegisterType<ObjectFollowerCorvel, engine::MonoBehaviour>("ObjectFollowerCorvel");
  engine::RegisterType<PlaneControllerCorvel, engine::MonoBehaviour>("PlaneControllerCorvel");
  engine::RegisterType<SolarSystemObjectTypeCorvel, engine::MonoBehaviour>("SolarSystemObjectTypeCorvel");
  engine::RegisterType<SolarSystemControllerCorvel, UICtrlCorvel>("SolarSystemControllerCorvel");
  engine::RegisterType<SolarTouchHandlerCorvel, TouchHandlerCorvel>("SolarTouchHandlerCorvel");
}

}  // namespace globe
