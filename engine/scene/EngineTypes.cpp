// Registration of the scene layer's own component types.
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_TYPE(engine::Component, engine::Object, "Component")
ENGINE_REGISTER_TYPE(engine::Behaviour, engine::Component, "Behaviour")
ENGINE_REGISTER_TYPE(engine::Transform, engine::Component, "Transform")

namespace engine {
// Scene objects are not components, but bindings in scene data call their methods.
struct GameObjectReflection {
  static void Reflect(TypeBuilder<GameObject>& t) { t.Method("SetActive", &GameObject::SetActive); }
};
}  // namespace engine
namespace {
const bool kGameObjectType = [] {
  engine::TypeInfo info;
  info.name = "GameObject";
  info.cpp = typeid(engine::GameObject);
  info.baseCpp = typeid(engine::Object);
  engine::TypeInfo& stored = engine::TypeRegistry::Add(std::move(info));
  engine::TypeBuilder<engine::GameObject> b(stored);
  engine::GameObjectReflection::Reflect(b);
  return true;
}();
}  // namespace
