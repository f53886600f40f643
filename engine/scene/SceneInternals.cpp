/*
 * Keeps the scene runtime's shared state in one World and runs the lifecycle of the objects in it:
 * activation, enabling, Start, the per-frame hooks and destruction. Activating a tree awakens and
 * enables its behaviours, and enabling puts them in the per-hook arrays and the start queue.
 * RunStarts then marks those entries as started, which is what lets RunHook call them. Disabling
 * and destroying leave holes in the arrays, so the slots stored in other behaviours stay right
 * until a compaction rewrites them. Hooks can destroy or switch off objects, so the activation
 * steps check the state again after running them.
 */
#include "engine/scene/detail/SceneInternals.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Handles count up from 1, so 0 can stand for no active scene. The keep-alive scene has handle -1
// and sits outside scenes, so a walk over that list, such as the unloading in a Single load, does
// not reach it. building and activeHandle own nothing.
struct World {
  std::vector<std::unique_ptr<SceneData>> scenes;
  std::unique_ptr<SceneData> keepAlive;
  int activeHandle = 0;
  int nextHandle = 1;
  SceneData* building = nullptr;
  // An entry carries the behaviour's started flag, so the frame's pass reads one array and touches
  // each behaviour only through its call.
  struct HookEntry {
    Behaviour* b;
    bool started;
  };
  struct HookList {
    std::vector<HookEntry> items;
    size_t holes = 0;
  } hooks[4];
  std::deque<Ref<Behaviour>> startQueue;
  // Entries stay after their scene is gone, until Reset, so FormerName can still answer for an old
  // handle.
  std::map<int, std::string> names;
};

World& W() {
  static World w;
  return w;
}

// The order must match the Hook values, which index this table, World::hooks, Behaviour::slots_
// and the bits of hookMask_.
constexpr const char* kHookNames[4] = {"FixedUpdate", "Update", "LateUpdate", "OnGUI"};

// Parents come before their children in out, and siblings keep their order; destruction runs its
// hooks in this order.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

std::vector<std::unique_ptr<SceneData>>& SceneInternals::Scenes() { return W().scenes; }

SceneData& SceneInternals::KeepAliveScene() {
  auto& w = W();
  if (!w.keepAlive) {
    w.keepAlive = std::make_unique<SceneData>();
    w.keepAlive->handle = -1;
    w.keepAlive->name = "DontDestroyOnLoad";
  }
  return *w.keepAlive;
}

// Asking for -1 creates the keep-alive scene if it does not exist yet. Handle 0 gives null, since
// NewScene never hands it out.
SceneData* SceneInternals::Get(int handle) {
  auto& w = W();
  if (handle == -1) return &KeepAliveScene();
  for (auto& s : w.scenes)
    if (s->handle == handle) return s.get();
  return nullptr;
}

SceneData* SceneInternals::Active() { return Get(W().activeHandle); }
void SceneInternals::SetActiveHandle(int handle) { W().activeHandle = handle; }
int SceneInternals::ActiveHandle() { return W().activeHandle; }

// The data sits behind a unique_ptr, so the returned pointer survives growth of the vector. The
// new scene is neither active nor the building target until the caller makes it so.
SceneData* SceneInternals::NewScene(const std::string& name, const std::string& path) {
  auto& w = W();
  auto s = std::make_unique<SceneData>();
  s->handle = w.nextHandle++;
  s->name = name;
  s->path = path;
  SceneData* raw = s.get();
  w.names[raw->handle] = name;
  w.scenes.push_back(std::move(s));
  return raw;
}

const std::string& SceneInternals::FormerName(int handle) {
  static const std::string empty;
  auto& w = W();
  auto it = w.names.find(handle);
  return it == w.names.end() ? empty : it->second;
}

// A scene under construction wins over the active one, so what a builder creates lands in its own
// scene even while another is active.
SceneData& SceneInternals::CreationTarget() {
  auto& w = W();
  if (w.building) return *w.building;
  if (SceneData* a = Active()) return *a;
  // Objects made before any scene load land in an empty scene, as on the original platform.
  SceneData* s = NewScene("Untitled", "");
  w.activeHandle = s->handle;
  return *s;
}

void SceneInternals::SetBuilding(SceneData* scene) { W().building = scene; }
SceneData* SceneInternals::Building() { return W().building; }

// Stamps the scene handle on the whole subtree. An object that is still a root elsewhere must go
// through RemoveRoot first, because that finds the old list by the handle overwritten here.
void SceneInternals::AddRoot(GameObject* go, SceneData& scene) {
  go->sceneHandle_ = scene.handle;
  for (Transform* c : go->transform()->children()) {
    std::vector<GameObject*> sub;
    CollectSubtree(c->gameObject(), sub);
    for (GameObject* g : sub) g->sceneHandle_ = scene.handle;
  }
  scene.roots.push_back(go);
}

void SceneInternals::RemoveRoot(GameObject* go) {
  if (SceneData* s = Get(go->sceneHandle_)) s->roots.Remove(go);
}

int SceneInternals::RootIndex(const GameObject* go) {
  SceneData* s = Get(go->sceneHandle_);
  return s ? s->roots.IndexOf(go) : 0;
}

// The index counts the list without the object itself: with roots A, B, C, moving A to 2 first
// leaves B, C and then gives B, C, A.
void SceneInternals::SetRootIndex(GameObject* go, int index) {
  SceneData* s = Get(go->sceneHandle_);
  if (!s) return;
  s->roots.Remove(go);
  s->roots.Insert(go, index);
}

void RootList::push_back(GameObject* go) {
  go->rootSlot_ = static_cast<int>(items_.size());
  items_.push_back(go);
}

// rootSlot_ finds the entry without a search, and the comparison with go makes a second removal or
// a stale slot do nothing. A middle entry becomes a hole so the other slots stay right. From A, B,
// C, removing B leaves A, hole, C; removing C then pops both C and the hole.
void RootList::Remove(GameObject* go) {
  int slot = go->rootSlot_;
  if (slot < 0 || slot >= static_cast<int>(items_.size()) || items_[static_cast<size_t>(slot)] != go) return;
  go->rootSlot_ = -1;
  if (static_cast<size_t>(slot) + 1 == items_.size()) {
    items_.pop_back();
  } else {
    items_[static_cast<size_t>(slot)] = nullptr;
    ++holes_;
  }
  while (!items_.empty() && !items_.back()) {  // a hole at the end is no hole
    items_.pop_back();
    --holes_;
  }
  // Compacting waits until holes outnumber live entries, which keeps the cost per removal low: 17
  // holes in 33 entries compact, 17 in 34 do not.
  if (holes_ > 16 && holes_ * 2 > items_.size()) Compact();
}

int RootList::IndexOf(const GameObject* go) const {
  int index = 0;
  for (GameObject* g : *this) {
    if (g == go) return index;
    ++index;
  }
  return index;
}

// Holes go first so that index counts live roots. It is then clamped, so 9 on a list of two
// appends, and the slots from the insertion point on are renumbered.
void RootList::Insert(GameObject* go, int index) {
  Compact();
  index = std::clamp(index, 0, static_cast<int>(items_.size()));
  items_.insert(items_.begin() + index, go);
  for (size_t i = static_cast<size_t>(index); i < items_.size(); ++i) items_[i]->rootSlot_ = static_cast<int>(i);
}

void RootList::Compact() {
  if (!holes_) return;
  std::erase(items_, nullptr);
  holes_ = 0;
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->rootSlot_ = static_cast<int>(i);
}

// False while the object's scene is being built, which holds hooks back until LoadNow clears the
// flag. An object whose handle matches no scene is allowed its hooks.
bool SceneInternals::HooksAllowed(const GameObject* go) {
  SceneData* s = Get(go->sceneHandle_);
  return !s || !s->loading;
}

// The label and the object name are passed as callables, so no strings are built here. The name is
// read only if the behaviour is alive, since the hook may have destroyed it.
void SceneInternals::SafeHook(Behaviour* b, const char* hook, void (Behaviour::*fn)()) {
  Guard([b, hook] { return b->TypeName() + "." + hook; }, [b] { return b->alive() ? b->name() : std::string(); },
        [b, fn] { (b->*fn)(); });
}

void SceneInternals::SafeNotify(Component* c, bool active) {
  Guard([c, active] { return c->TypeName() + (active ? ".OnBecameActive" : ".OnBecameInactive"); },
        [c] { return c->alive() ? c->name() : std::string(); },
        [c, active] { active ? c->OnBecameActive() : c->OnBecameInactive(); });
}

// A disabled behaviour on an active object still gets Awake and the active notice, but no
// OnEnable.
void SceneInternals::ActivateComponent(Component* c) {
  if (!c->alive()) return;
  GameObject* go = c->gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (!b->awoken_) {
      // Set before the call so that activation triggered from inside Awake cannot run it a second
      // time.
      b->awoken_ = true;
      SafeHook(b, "Awake", &Behaviour::Awake);
      if (!b->alive() || !go->alive() || !go->activeInHierarchy()) return;
    }
    if (b->enabled_ && !b->enableCalled_) EnableBehaviour(b);
    if (!b->alive() || !go->activeInHierarchy()) return;
  }
  SafeNotify(c, true);
}

void SceneInternals::DeactivateComponent(Component* c, bool stopTasks) {
  if (!c->alive()) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    DisableBehaviour(b);
    if (stopTasks) Tasks::StopOwner(b);
  }
  SafeNotify(c, false);
}

// enableCalled_ pairs OnEnable with OnDisable: a repeated enable, or a disable without an enable,
// does nothing.
void SceneInternals::EnableBehaviour(Behaviour* b) {
  if (b->enableCalled_) return;
  b->enableCalled_ = true;
  auto& w = W();
  for (int i = 0; i < 4; ++i) {
    if (!(b->hookMask_ & (1u << i))) continue;
    b->slots_[i] = static_cast<int>(w.hooks[i].items.size());
    // The entry copies started_, so a re-enabled behaviour joins the passes at once, while a new
    // one is skipped until RunStarts flips the flag.
    w.hooks[i].items.push_back({b, b->started_});
  }
  // startQueued_ prevents a second queue entry when a behaviour is disabled and enabled again
  // before its Start.
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    w.startQueue.emplace_back(b);
  }
  SafeHook(b, "OnEnable", &Behaviour::OnEnable);
}

void SceneInternals::DisableBehaviour(Behaviour* b) {
  if (!b->enableCalled_) return;
  b->enableCalled_ = false;
  auto& w = W();
  for (int i = 0; i < 4; ++i) {
    int slot = b->slots_[i];
    auto& list = w.hooks[i];
    if (slot >= 0 && slot < static_cast<int>(list.items.size()) && list.items[static_cast<size_t>(slot)].b == b) {
      // Blanking the entry instead of erasing it keeps the other behaviours' slots right and lets
      // a running pass go on by index.
      list.items[static_cast<size_t>(slot)] = {nullptr, false};
      list.holes++;
    }
    b->slots_[i] = -1;
  }
  SafeHook(b, "OnDisable", &Behaviour::OnDisable);
}


void SceneInternals::ActivateTree(GameObject* go) {
  if (!go->alive() || !go->activeInHierarchy()) return;
  for (Component* c : go->components()) {
    if (!go->alive() || !go->activeInHierarchy()) return;
    ActivateComponent(c);
  }
  // Walks a copy, because hooks may add, remove or reparent children during the loop.
  for (Transform* child : std::vector<Transform*>(go->transform()->children())) {
    if (!go->alive() || !go->activeInHierarchy()) return;
    if (child->alive()) ActivateTree(child->gameObject());
  }
}

void SceneInternals::DeactivateTree(GameObject* go) {
  // Runs after the switch flipped: every node below whose own switch is on was active before.
  if (!go->alive()) return;
  for (Component* c : go->components()) DeactivateComponent(c, true);
  for (Transform* child : std::vector<Transform*>(go->transform()->children())) {
    if (child->alive() && child->gameObject()->activeSelf()) DeactivateTree(child->gameObject());
  }
}

// Works in phases over the whole subtree: disable and stop, then OnDestroy, then kill, then
// release. OnDestroy therefore runs before this call has killed any object of the tree.
// destroying_ turns a nested call for an object in the tree into a no-op.
void SceneInternals::DestroyGameObjectNow(GameObject* go) {
  if (!go->alive() || go->destroying_) return;
  std::vector<GameObject*> tree;
  CollectSubtree(go, tree);
  // Recorded before the detach and the hooks, which can change activeInHierarchy; it decides who
  // gets the inactive notice later.
  std::vector<bool> wasActive;
  for (GameObject* g : tree) {
    wasActive.push_back(g->activeInHierarchy());
    g->destroying_ = true;
  }
  // Detach first so that lookups during the hooks no longer find the subtree.
  if (Transform* p = go->transform()->parent()) {
    std::erase(p->children_, go->transform());
    go->transform()->parent_ = nullptr;
    go->transform()->InvalidateWorld();
    p->OnChildrenChanged();
  } else {
    RemoveRoot(go);
  }
  for (size_t i = 0; i < tree.size(); ++i) {
    for (Component* c : tree[i]->components()) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DisableBehaviour(b);
        Tasks::StopOwner(b);
        b->CancelInvoke();
      }
      if (wasActive[i]) {
        SafeNotify(c, false);
      }
    }
  }
  for (GameObject* g : tree) {
    for (Component* c : g->components()) {
      // A behaviour that never had Awake gets no OnDestroy.
      if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) SafeHook(b, "OnDestroy", &Behaviour::OnDestroy);
    }
  }
  for (GameObject* g : tree) {
    for (auto& c : g->components_) {
      if (!c->alive()) continue;
      c->Kill();
      c->OnObjectDestroyed();
    }
    g->Kill();
    g->OnObjectDestroyed();
  }
  for (GameObject* g : tree)
    if (auto owned = ObjectRegistry::Release(g)) ObjectRegistry::Bury(std::move(owned));
}

void SceneInternals::DestroyComponentNow(Component* c) {
  if (!c->alive()) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.", c->name());
    return;
  }
  GameObject* go = c->gameObject();
  bool active = go && go->activeInHierarchy();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    DisableBehaviour(b);
    Tasks::StopOwner(b);
    b->CancelInvoke();
    if (b->awoken_) SafeHook(b, "OnDestroy", &Behaviour::OnDestroy);
  }
  if (active) {
    SafeNotify(c, false);
  }
  // The hooks above may already have destroyed this component, in which case the rest has been
  // done.
  if (!c->alive()) return;
  c->Kill();
  c->OnObjectDestroyed();
  if (!go) return;
  for (auto& slot : go->components_) {
    if (slot.get() == c) {
      // Moving the pointer out leaves a null slot, which the erase below removes.
      ObjectRegistry::Bury(std::move(slot));
      break;
    }
  }
  std::erase_if(go->components_, [](const std::unique_ptr<Component>& p) { return !p; });
}

size_t SceneInternals::HookListSize(Hook hook) { return W().hooks[hook].items.size() - W().hooks[hook].holes; }

// Runs until the queue is empty, so a behaviour enabled by another's Start gets its own Start in
// the same call.
void SceneInternals::RunStarts() {
  auto& w = W();
  while (!w.startQueue.empty()) {
    Ref<Behaviour> ref = w.startQueue.front();
    w.startQueue.pop_front();
    Behaviour* b = ref.get();
    if (!b) continue;
    b->startQueued_ = false;
    // One disabled while waiting is dropped here. As startQueued_ is already cleared, enabling it
    // later queues it again.
    if (b->started_ || !b->enableCalled_) continue;
    b->started_ = true;
    for (int i = 0; i < 4; ++i) {
      if (b->slots_[i] >= 0) w.hooks[i].items[static_cast<size_t>(b->slots_[i])].started = true;
    }
    SafeHook(b, "Start", &Behaviour::Start);
  }
}

namespace {
// One pass over a hook list; the hook is a template argument so each call is a plain virtual call.
template <SceneInternals::Hook H>
void RunHookList(World::HookList& list) {
  // Index loop bounded by the size at the start: behaviours enabled during the pass wait for
  // the next frame, and the vector may grow (reallocate) while we walk it.
  size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, since the call may grow the vector and leave a reference dangling.
    const World::HookEntry e = list.items[i];
    if (!e.started) continue;  // also a hole (null behaviour, never started)
    Behaviour* b = e.b;
    Guard([b] { return b->TypeName() + "." + kHookNames[H]; }, [b] { return b->alive() ? b->name() : std::string(); },
          [b] {
            if constexpr (H == SceneInternals::kFixedUpdate) b->FixedUpdate();
            else if constexpr (H == SceneInternals::kUpdate) b->Update();
            else if constexpr (H == SceneInternals::kLateUpdate) b->LateUpdate();
            else b->OnGUI();
          });
  }
}
}  // namespace

void SceneInternals::RunHook(Hook hook) {
  auto& list = W().hooks[hook];
  switch (hook) {
    case kFixedUpdate: RunHookList<kFixedUpdate>(list); break;
    case kUpdate: RunHookList<kUpdate>(list); break;
    case kLateUpdate: RunHookList<kLateUpdate>(list); break;
    case kOnGUI: RunHookList<kOnGUI>(list); break;
  }
  // Done after the pass, because compacting moves entries and rewrites slots_. With 17 holes, a
  // list of 60 is compacted (68 > 60) and one of 80 is not.
  if (list.holes > 16 && list.holes * 4 > list.items.size()) {
    std::vector<World::HookEntry> out;
    out.reserve(list.items.size() - list.holes);
    for (const World::HookEntry& e : list.items) {
      if (!e.b) continue;
      e.b->slots_[hook] = static_cast<int>(out.size());
      out.push_back(e);
    }
    list.items = std::move(out);
    list.holes = 0;
  }
}

// nextHandle is left alone, so a handle kept from before the reset cannot match a scene made
// afterwards.
void SceneInternals::Reset() {
  auto& w = W();
  w.scenes.clear();
  w.keepAlive.reset();
  w.activeHandle = 0;
  w.building = nullptr;
  for (auto& h : w.hooks) {
    h.items.clear();
    h.holes = 0;
  }
  w.startQueue.clear();
  w.names.clear();
}

}  // namespace engine
