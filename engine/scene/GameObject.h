// GameObject: a node of a scene, with a Transform and an ordered list of components.
//
// Objects are created active in the active scene (GameObject::Create) or by a scene load or
// Instantiate; the engine owns them. activeSelf is the object's own switch; activeInHierarchy
// is true when it and every ancestor are active. Switching either runs the enable/disable
// cascade over the subtree in hierarchy order (pre-order, components in list order).
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Transform;
class GameObject;
namespace detail {
Component* AddComponentByFactory(GameObject& go, std::unique_ptr<Component> c);
Component* AddTransformByFactory(GameObject& go, std::unique_ptr<Transform> t);
}  // namespace detail

// The live components of an object in order, read in place (no copy). Components added while
// it is being walked are not part of it; components destroyed meanwhile are skipped.
class ComponentView {
 public:
  using List = std::vector<std::unique_ptr<Component>>;
  class iterator {
   public:
    using value_type = Component*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const List* list, size_t at, size_t end) : list_(list), at_(at), end_(end) { Skip(); }
    Component* operator*() const { return (*list_)[at_].get(); }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    void Skip() {
      while (at_ < end_ && !((*list_)[at_] && (*list_)[at_]->alive())) ++at_;
    }
    const List* list_ = nullptr;
    size_t at_ = 0, end_ = 0;
  };
  explicit ComponentView(const List& list) : list_(&list), end_(list.size()) {}
  iterator begin() const { return iterator(list_, 0, end_); }
  iterator end() const { return iterator(list_, end_, end_); }
  bool empty() const { return begin() == end(); }

 private:
  const List* list_;
  size_t end_;
};

class GameObject final : public Object {
 public:
  // Creates an active object with a Transform at the root of the active scene (or of the scene
  // being loaded, while a scene load builds its objects).
  static GameObject* Create(const std::string& name = "New Game Object");
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  // Layers by number 0..31 (see LayerMask for names); tags by name ("Untagged" by default).
  int layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  // Adds a component. A Transform subtype (RectTransform) replaces the Transform, keeping its
  // local pose and children. Awake/OnEnable run at once when the object is active.
  template <typename T> T* AddComponent();
  // Adds a component of a registered type; null (and an error logged) for an unknown or
  // abstract type.
  Component* AddComponent(const std::string& typeName);
  Component* AddComponent(const TypeInfo& type);

  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  // A component of a registered type name (or a subtype), or null.
  Component* GetComponent(const std::string& typeName) const;

  // Live components in order (Transform first), as a view of the object's list.
  ComponentView components() const { return ComponentView(components_); }

  // The first active object of this name in the loaded scenes (depth-first, scene order). A name
  // with '/' is a path ("Panel/Button"): its first name is matched at any depth, the rest below
  // it; a leading '/' anchors the first name at a root ("/Canvas/Panel").
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);

  std::string TypeName() const override { return "GameObject"; }
  std::string ToString() const override { return name() + " (GameObject)"; }

 private:
  template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  friend struct SceneInternals;
  friend class RootList;
  friend class Transform;
  friend Component* detail::AddComponentByFactory(GameObject&, std::unique_ptr<Component>);
  friend Component* detail::AddTransformByFactory(GameObject&, std::unique_ptr<Transform>);
  GameObject();
  Component* Attach(std::unique_ptr<Component> c);
  Component* ReplaceTransform(std::unique_ptr<Transform> t);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  int sceneHandle_ = 0;
  int rootSlot_ = -1;  // index in its scene's RootList while a root
  bool destroying_ = false;
};

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
  if constexpr (std::is_base_of_v<Transform, T>) {
    return static_cast<T*>(detail::AddTransformByFactory(*this, detail::MakeComponent<T>()));
  } else {
    return static_cast<T*>(detail::AddComponentByFactory(*this, detail::MakeComponent<T>()));
  }
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (T* c : go->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

template <typename T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{}; }
template <typename T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_ ? gameObject_->GetComponentInChildren<T>(inc) : nullptr; }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_ ? gameObject_->GetComponentsInChildren<T>(inc) : std::vector<T*>{}; }
template <typename T> T* Component::GetComponentInParent(bool inc) const { return gameObject_ ? gameObject_->GetComponentInParent<T>(inc) : nullptr; }

}  // namespace engine
