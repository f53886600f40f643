// The library's one registration call (see engine/scene/TypeRegistry.h): the overlay scene
// behaviours, under the names scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/SolarSystem/OverlaySceneBehavioursCorvel.h"

namespace globe {

void RegisterOverlaysSolarSystemLibrary() {
  engine::RegisterType<FrameSelectCorvel, engine::MonoBehaviour>("FrameSelectCorvel");
  engine::RegisterType<FaceCameraCorvel, engine::MonoBehaviour>("FaceCameraCorvel");
  engine::RegisterType<ObjectFollowerCorvel, engine::MonoBehaviour>("ObjectFollowerCorvel");
  engine::RegisterType<PlaneControllerCorvel, engine::MonoBehaviour>("PlaneControllerCorvel");
  engine::RegisterType<SolarSystemObjectTypeCorvel, engine::MonoBehaviour>("SolarSystemObjectTypeCorvel");
}

}  // namespace globe
