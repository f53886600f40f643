// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses.
#include "overlays/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "overlays/VR360/CommentCorvel.h"
#include "overlays/VR360/VR360ListItemCorvel.h"
#include "overlays/VR360/VR360UIBaseCorvel.h"
#include "overlays/VR360/VRCameraCorvel.h"
#include "overlays/VR360/VRModeManagerCorvel.h"
#include "overlays/VR360/Viewer360Corvel.h"

namespace globe {

// The string is independent of the C++ class name: a class can be renamed while its string stays,
// but a changed string cuts off scene data stored under the old one.
void RegisterOverlaysVR360Library() {
  engine::RegisterType<Viewer360Corvel, engine::MonoBehaviour>("Viewer360Corvel");
  engine::RegisterType<CommentCorvel, engine::MonoBehaviour>("CommentCorvel");
  engine::RegisterType<VR360ListItemCorvel, engine::MonoBehaviour>("VR360ListItemCorvel");
  engine::RegisterType<VR360UIBaseCorvel, engine::MonoBehaviour>("VR360UIBaseCorvel");
  // Both editions name VR360UIBaseCorvel as their base and declare no Reflect of their own, so the
  // fields and methods they expose are the ones its Reflect lists.
  engine::RegisterType<VR360UICorvel, VR360UIBaseCorvel>("VR360UICorvel");
  engine::RegisterType<VR360CNUICorvel, VR360UIBaseCorvel>("VR360CNUICorvel");
  engine::RegisterType<VRModeManagerCorvel, engine::MonoBehaviour>("VRModeManagerCorvel");
  engine::RegisterType<VRCameraCorvel, engine::MonoBehaviour>("VRCameraCorvel");
}

}  // namespace globe
