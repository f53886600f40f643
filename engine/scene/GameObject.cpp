/*
 * Builds game objects, maintains their component lists and finds them by name, path or tag. A new
 * object is handed to ObjectRegistry first, then given its Transform, then listed as a root, so it
 * has an owner and a transform before a scene can reach it. Enable and disable work goes through
 * SceneInternals, and starts when an object's effective state flips or a component lands on an
 * active object. Name, path and tag lookups walk the roots of the loaded scenes and then the
 * keep-alive scene, returning active objects only.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/detail/SceneInternals.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
  // The constructor is private, so std::make_unique cannot call it; the new object is wrapped on
  // the same line instead.
  std::unique_ptr<GameObject> owned(new GameObject());
  owned->name_ = name;
  GameObject* go = ObjectRegistry::Adopt(std::move(owned));
  go->Attach(std::make_unique<Transform>());
  SceneInternals::AddRoot(go, SceneInternals::CreationTarget());
  return go;
}

Scene GameObject::scene() const { return Scene(sceneHandle_); }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || !alive()) return;
  // Hooks follow the effective state, so it is read on both sides of the flip. Switching on a
  // child under an inactive parent stores activeSelf_ = true, but was and now are both false and
  // no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  bool now = activeInHierarchy();
  if (was == now || destroying_ || !SceneInternals::HooksAllowed(this)) return;
  if (now) SceneInternals::ActivateTree(this);
  else SceneInternals::DeactivateTree(this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]", name());
    return;
  }
  layer_ = layer;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Only the first Transform claims transform_; a later swap has to go through ReplaceTransform.
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  components_.push_back(std::move(c));
  return raw;
}

Component* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  Transform* fresh = t.get();
  fresh->gameObject_ = this;
  // The pose and links are copied while old still has them, and old is unlinked only after its
  // parent and children point at fresh.
  fresh->CopyLocalFrom(*old);
  fresh->parent_ = old->parent_;
  fresh->children_ = old->children_;
  for (Transform* child : fresh->children_) child->parent_ = fresh;
  fresh->InvalidateChildren();  // their cached world values came through the old transform
  if (old->parent_) {
    for (auto& c : old->parent_->children_)
      if (c == old) c = fresh;
  }
  old->parent_ = nullptr;
  old->children_.clear();
  transform_ = fresh;
  for (auto& c : components_) {
    if (c.get() == old) {
      // The old transform is moved out before the slot is overwritten, because assigning straight
      // over it would delete it on the spot. Burying keeps its memory until the registry frees
      // buried objects, and reusing the slot keeps the component order.
      auto dead = std::move(c);
      c = std::move(t);
      dead->Kill();
      ObjectRegistry::Bury(std::move(dead));
      break;
    }
  }
  return fresh;
}

namespace detail {

Component* AddComponentByFactory(GameObject& go, std::unique_ptr<Component> c) {
  if (!go.alive()) throw NullReferenceError("AddComponent on a destroyed game object");
  Component* raw = go.Attach(std::move(c));
  // Attaching comes first, so hooks that run here already find the component in the list with its
  // gameObject_ set.
  if (go.activeInHierarchy() && SceneInternals::HooksAllowed(&go)) SceneInternals::ActivateComponent(raw);
  return raw;
}

Component* AddTransformByFactory(GameObject& go, std::unique_ptr<Transform> t) {
  if (!go.alive()) throw NullReferenceError("AddComponent on a destroyed game object");
  // Exact dynamic types are compared: asking for the type already present returns the existing
  // transform and discards t, while any other type replaces it.
  if (typeid(*go.transform()) == typeid(*t)) return go.transform();
  return go.ReplaceTransform(std::move(t));
}

}  // namespace detail

Component* GameObject::AddComponent(const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) {
    Log::Error("AddComponent: unknown component type '" + typeName + "'", name());
    return nullptr;
  }
  return AddComponent(*type);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.add) {
    Log::Error("AddComponent: type '" + type.name + "' cannot be added", name());
    return nullptr;
  }
  return type.add(*this);
}

Component* GameObject::GetComponent(const std::string& typeName) const {
  const TypeInfo* want = TypeRegistry::Find(typeName);
  if (!want) return nullptr;
  for (auto& c : components_) {
    if (!c->alive()) continue;
    // A component whose type is not registered gives null here and is passed over.
    const TypeInfo* t = TypeRegistry::Of(*c);
    if (t && t->IsA(*want)) return c.get();
  }
  return nullptr;
}

namespace {

std::vector<SceneData*> SearchOrder() {
  std::vector<SceneData*> out;
  // Scenes still loading are left out, so lookups do not return their half-built objects.
  for (auto& s : SceneInternals::Scenes())
    if (!s->loading) out.push_back(s.get());
  out.push_back(&SceneInternals::KeepAliveScene());
  return out;
}

GameObject* FindActiveByName(GameObject* go, const std::string& name) {
  // Testing activeSelf alone is enough, since the walk starts at a root and each ancestor has
  // already passed. An inactive object hides its whole subtree.
  if (!go->alive() || !go->activeSelf()) return nullptr;
  if (go->name() == name) return go;
  for (Transform* child : go->transform()->children())
    if (GameObject* hit = FindActiveByName(child->gameObject(), name)) return hit;
  return nullptr;
}

template <typename Fn>
void VisitActive(GameObject* go, Fn& fn) {
  // There is no early exit, so a callback that wants the first match must ignore later calls
  // itself.
  if (!go->alive() || !go->activeSelf()) return;
  fn(go);
  for (Transform* child : go->transform()->children()) VisitActive(child->gameObject(), fn);
}

}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  if (name.find('/') == std::string::npos) {
    for (SceneData* s : SearchOrder())
      for (GameObject* root : std::vector<GameObject*>(s->roots))
        if (GameObject* hit = FindActiveByName(root, name)) return hit;
    return nullptr;
  }
  // "/Canvas/Panel" gives anchored = true, first = "Canvas" and rest = "Panel". name[0] exists
  // because the name contains a slash.
  const bool anchored = name[0] == '/';
  std::string path = anchored ? name.substr(1) : name;
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  auto resolve = [&](GameObject* start) -> GameObject* {
    Transform* t = rest.empty() ? start->transform() : start->transform()->Find(rest);
    // activeInHierarchy covers every ancestor of the result, so an inactive object anywhere along
    // the path yields null.
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
  };
  GameObject* found = nullptr;
  // Unanchored, the path's first name may sit at any depth (depth-first, scene order).
  auto visit = [&](GameObject* go) {
    // A failed resolve leaves found null and the search goes on: with two objects named "Panel",
    // of which only the second has a "Button", "Panel/Button" still succeeds.
    if (!found && go->name() == first) found = resolve(go);
  };
  for (SceneData* s : SearchOrder()) {
    for (GameObject* root : std::vector<GameObject*>(s->roots)) {
      if (anchored) {
        if (!root->alive() || root->name() != first) continue;
        if (GameObject* hit = resolve(root)) return hit;
      } else {
        VisitActive(root, visit);
        if (found) return found;
      }
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  auto fn = [&](GameObject* go) { if (!found && go->CompareTag(tag)) found = go; };
  for (SceneData* s : SearchOrder())
    for (GameObject* root : std::vector<GameObject*>(s->roots)) VisitActive(root, fn);
  return found;
}

std::vector<GameObject*> detail::LoadedSceneRoots() {
  std::vector<GameObject*> out;
  for (SceneData* s : SearchOrder())
    for (GameObject* root : s->roots) out.push_back(root);
  return out;
}

}  // namespace engine
