// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "frame/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "frame/host/ObjectEventDispatcher.h"
#include "frame/host/RNMessage.h"
#include "frame/host/SceneManage.h"

namespace globe {

void RegisterFrameHostLibrary() {
  engine::RegisterType<ObjectEventDispatcher, engine::MonoBehaviour>("ObjectEventDispatcher");
  engine::RegisterType<RNMessage, engine::MonoBehaviour>("RNMessage");
  engine::RegisterType<SceneManage, engine::MonoBehaviour>("SceneManage");
}

}  // namespace globe
