// Internal state of the scene layer: the loaded scenes, the update list and the lifecycle
// cascades. Not for system code.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// The root objects of a scene in order. Removing one leaves a hole that iteration skips and that
// is closed once holes make up half the list, so destroying N roots costs O(N), not O(N^2).
class RootList {
 public:
  class iterator {
   public:
    using value_type = GameObject*;
    using difference_type = std::ptrdiff_t;
    iterator(GameObject* const* p, GameObject* const* end) : p_(p), end_(end) { Skip(); }
    GameObject* operator*() const { return *p_; }
    iterator& operator++() { ++p_; Skip(); return *this; }
    bool operator==(const iterator& o) const { return p_ == o.p_; }
   private:
    void Skip() { while (p_ != end_ && !*p_) ++p_; }
    GameObject* const* p_;
    GameObject* const* end_;
  };
  iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
  size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  // A snapshot, for walks during which roots may come and go.
  operator std::vector<GameObject*>() const {  // NOLINT: implicit, like the vector it replaced
    std::vector<GameObject*> out;
    out.reserve(size());
    for (GameObject* g : *this) out.push_back(g);
    return out;
  }

  void push_back(GameObject* go);
  void Remove(GameObject* go);
  // Position among the roots (the list's size if go is not in it).
  int IndexOf(const GameObject* go) const;
  void Insert(GameObject* go, int index);
  void clear() { items_.clear(); holes_ = 0; }

 private:
  void Compact();
  std::vector<GameObject*> items_;
  size_t holes_ = 0;
};

struct SceneData {
  int handle = 0;
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool loading = false;   // objects are being built: no hooks yet
  bool unloading = false;
  RootList roots;
};

struct SceneInternals {
  // Scenes in load order (without the keep-alive scene).
  static std::vector<std::unique_ptr<SceneData>>& Scenes();
  static SceneData& KeepAliveScene();
  static SceneData* Get(int handle);
  static SceneData* Active();
  static void SetActiveHandle(int handle);
  static int ActiveHandle();
  // The scene new objects are created in: the scene being built, else the active one (made if
  // there is none).
  static SceneData& CreationTarget();
  static void SetBuilding(SceneData* scene);
  static SceneData* Building();
  static SceneData* NewScene(const std::string& name, const std::string& path);
  // The name a scene had, also after it was unloaded ("" for a handle never used).
  static const std::string& FormerName(int handle);

  static void AddRoot(GameObject* go, SceneData& scene);
  static void RemoveRoot(GameObject* go);
  static int RootIndex(const GameObject* go);
  static void SetRootIndex(GameObject* go, int index);
  static void SetSceneHandle(GameObject* go, int handle) { go->sceneHandle_ = handle; }

  // Whether hooks may run for this object (its scene is not being built).
  static bool HooksAllowed(const GameObject* go);

  // The activation cascade after an object (subtree) became active in the hierarchy.
  static void ActivateTree(GameObject* go);
  // The deactivation cascade before/after an object (subtree) stopped being active.
  static void DeactivateTree(GameObject* go);
  // Awake and OnEnable of one component on an active object.
  static void ActivateComponent(Component* c);
  static void DeactivateComponent(Component* c, bool stopTasks);
  static void EnableBehaviour(Behaviour* b);
  static void DisableBehaviour(Behaviour* b);

  // Destroys a subtree now: OnDisable over it, OnDestroy over it, then kills and buries it.
  static void DestroyGameObjectNow(GameObject* go);
  static void DestroyComponentNow(Component* c);

  // Calls a hook with the boundary rule: exceptions are logged and swallowed.
  static void SafeHook(Behaviour* b, const char* hook, void (Behaviour::*fn)());
  // Calls OnBecameActive (active) or OnBecameInactive with the same rule.
  static void SafeNotify(Component* c, bool active);

  // The per-frame hooks. Each has its own list of the behaviours that are enabled and active and
  // whose type overrides the hook, in order of enabling, so a frame costs nothing for hooks a
  // type does not have.
  enum Hook { kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kOnGUI = 3 };
  static void RunStarts();
  static void RunHook(Hook hook);
  static size_t HookListSize(Hook hook);

  // Runs due async scene loads and unloads (the scene-load point of the frame).
  static void ProcessPendingScenes();
  // Destroys every scene and object (reset between tests, shutdown).
  static void ShutdownScenes();

  static void Reset();
};

}  // namespace engine
