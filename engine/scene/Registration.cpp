// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterSceneLibrary() {
  RegisterType<Component, Object>("Component");
  RegisterType<Behaviour, Component>("Behaviour");
  RegisterType<Transform, Component>("Transform");
  // Scene objects are not components, but bindings in scene data call their methods.
  TypeBuilder<GameObject>(RegisterType<GameObject, Object>("GameObject")).Method("SetActive", &GameObject::SetActive);
}

}  // namespace engine
