// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses.
#include "engine/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenPath.h"

namespace engine {

void RegisterTweenLibrary() { RegisterType<TweenPath, MonoBehaviour>("TweenPath"); }

}  // namespace engine
