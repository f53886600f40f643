// Object: the base of everything the engine owns (scene objects, components, assets).
//
// The engine owns every Object; code holds engine::Ref<T> (engine/scene/Ref.h), a weak handle
// that reads as empty once the object is destroyed, the way the original platform's destroyed
// objects compare equal to null. Raw pointers are only for the span of one call.
//
// Destroy(obj) takes effect at the end of the frame; DestroyImmediate(obj) at once. "At once"
// means the object is dead for every Ref and every lookup right away and its OnDisable/OnDestroy
// hooks run; its memory is reclaimed at the end of the frame, so a hook that destroys the
// object it runs on (or its parent) never pulls the ground from under its own feet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared with every Ref to the object; cleared when the object dies.
struct Anchor {
  Object* object = nullptr;
};
}  // namespace detail

// How an object was created: owned by the scene graph, or a free-standing asset.
enum class HideFlags { None = 0, DontSave = 1 };

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique per run, never reused; negative for objects created at run time, as in the original.
  int GetInstanceID() const { return instanceId_; }
  // The object's name (for components: their scene object's name).
  virtual const std::string& name() const { return name_; }
  virtual void SetName(const std::string& n) { name_ = n; }
  // The registered type name ("Transform", "AudioControllerCorvel", ...).
  virtual std::string TypeName() const;
  // The runtime's ToString: "name (TypeName)".
  virtual std::string ToString() const;

  // False once the object has been destroyed (immediately or at the end of its frame).
  bool alive() const { return anchor_->object != nullptr; }

  // Destroys obj at the end of the frame (after t seconds of scaled time if t > 0).
  static void Destroy(Object* obj, float t = 0);
  // Destroys obj now.
  static void DestroyImmediate(Object* obj);
  // Keeps obj's scene object (its root) alive across single scene loads.
  static void DontDestroyOnLoad(Object* obj);

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 protected:
  // Called once when the object dies; the object then reads as dead. Subclasses release here.
  virtual void OnObjectDestroyed() {}
  // Marks the object dead (Refs read empty) without freeing it.
  void Kill();
  friend class GameObject;
  friend struct ObjectRegistry;

  std::string name_;

 private:
  int instanceId_;
  std::shared_ptr<detail::Anchor> anchor_;
};

// The registry of free-standing objects (assets, and every GameObject's memory), end-of-frame
// destruction and deferred reclamation. Used by the engine, not by system code.
struct ObjectRegistry {
  // Takes ownership of an object that is not a component.
  static Object* Adopt(std::unique_ptr<Object> obj);
  template <typename T>
  static T* Adopt(std::unique_ptr<T> obj) { return static_cast<T*>(Adopt(std::unique_ptr<Object>(std::move(obj)))); }
  // Hands memory over for reclamation at the end of the frame.
  static void Bury(std::unique_ptr<Object> obj);
  // Releases ownership of a registered object (the caller takes over); null if not registered.
  static std::unique_ptr<Object> Release(Object* obj);
  // Runs the destroys that are due (end of frame or elapsed delay) and frees buried memory.
  static void EndOfFrame();
  // Frees buried memory only.
  static void FreeBuried();
  // Destroys every object (shutdown and test reset).
  static void DestroyAll();
  // Number of live registered objects.
  static size_t LiveCount();
  // Visits every live registered object (assets and scene objects).
  template <typename Fn>
  static void ForEach(Fn&& fn);
  static std::vector<Object*> Snapshot();
};

template <typename Fn>
void ObjectRegistry::ForEach(Fn&& fn) {
  for (Object* o : Snapshot())
    if (o->alive()) fn(o);
}

}  // namespace engine
