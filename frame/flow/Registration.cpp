// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses.
#include "frame/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "frame/flow/FlowArrows.h"
#include "frame/flow/WayPointLoaders.h"

namespace globe {

// Each call names a class and its direct base, and a base from this library is registered before
// the classes that derive from it; keep that order when adding one. The string repeats the class's
// ENGINE_TYPE_NAME, so a rename has to change both. Load2DWayPointsCorvel is registered straight
// under MonoBehaviour: it shares no base with the other two loaders, so it is looked up by its own
// type.
void RegisterFrameFlowLibrary() {
  engine::RegisterType<BaseArrowCorvel, engine::MonoBehaviour>("BaseArrowCorvel");
  engine::RegisterType<OceanArrowCorvel, BaseArrowCorvel>("OceanArrowCorvel");
  engine::RegisterType<SpriteArrowCorvel, BaseArrowCorvel>("SpriteArrowCorvel");
  engine::RegisterType<BasePathControllerCorvel, engine::MonoBehaviour>("BasePathControllerCorvel");
  engine::RegisterType<GloblePathControllerCorvel, BasePathControllerCorvel>("GloblePathControllerCorvel");
  engine::RegisterType<SpritePathControllerCorvel, BasePathControllerCorvel>("SpritePathControllerCorvel");
  engine::RegisterType<BaseLoadWayPointsCorvel, engine::MonoBehaviour>("BaseLoadWayPointsCorvel");
  engine::RegisterType<LoadSpriteRenderWayPointsCorvel, BaseLoadWayPointsCorvel>("LoadSpriteRenderWayPointsCorvel");
  engine::RegisterType<Load2DWayPointsCorvel, engine::MonoBehaviour>("Load2DWayPointsCorvel");
  engine::RegisterType<ThreeDMapConfiguration, engine::MonoBehaviour>("ThreeDMapConfiguration");
  engine::RegisterType<TwoDMapConfigurationCorvel, engine::MonoBehaviour>("TwoDMapConfigurationCorvel");
}

}  // namespace globe
