/*
 * Loads, unloads and switches scenes, and raises the events that report it. Immediate loads go
 * straight to LoadNow, while asynchronous requests wait in a pending list until
 * ProcessPendingScenes runs them in a later frame through the same LoadNow and UnloadNow. A load
 * builds the objects with their hooks held back, then sets the active scene if needed, activates
 * the roots and raises sceneLoaded. Scene itself is just a handle, looked up on each call, so it
 * can outlive the scene it names.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/detail/SceneInternals.h"

namespace engine {
namespace {

// kind decides which fields count: a load uses name, path, builder and mode, an unload uses
// handle, and an unused-assets request needs neither set.
struct Pending {
  enum class Kind { Load, Unload, UnusedAssets } kind = Kind::Load;
  std::shared_ptr<AsyncOperation> op;
  std::string name, path;
  SceneManager::Builder builder;
  LoadSceneMode mode = LoadSceneMode::Single;
  int handle = 0;
  int64_t frame = 0;  // requested in this frame: runs in a later one
};

struct ManagerState {
  std::map<std::string, SceneManager::Builder> registered;
  std::function<SceneManager::Builder(const std::string&)> resolver;
  std::vector<Pending> pending;
  std::vector<std::function<void()>> unusedAssetHandlers;
};

// The first use also registers the shutdown with the process reset; the static flag makes that
// happen once.
ManagerState& M() {
  static ManagerState m;
  static bool registered = [] {
    RegisterProcessReset([] { SceneInternals::ShutdownScenes(); });
    return true;
  }();
  (void)registered;
  return m;
}

// A registered builder takes precedence over the resolver. The result may be empty, which callers
// treat as an unknown scene.
SceneManager::Builder Resolve(const std::string& name) {
  auto& m = M();
  auto it = m.registered.find(name);
  if (it != m.registered.end()) return it->second;
  if (m.resolver) return m.resolver(name);
  return nullptr;
}

// Destroys the roots while the scene is still listed, because RemoveRoot finds its list through
// the handle. By the time the events are raised the scene is out of the list, so isLoaded gives
// false and the name comes from FormerName.
void UnloadNow(SceneData* s) {
  int handle = s->handle;
  s->unloading = true;
  // A copy, since destroying a root changes the list being walked.
  for (GameObject* root : std::vector<GameObject*>(s->roots))
    if (root->alive()) SceneInternals::DestroyGameObjectNow(root);
  auto& scenes = SceneInternals::Scenes();
  Scene gone(handle);
  // Keep the data until the event has been raised so handlers can read the name.
  std::unique_ptr<SceneData> keep;
  for (auto it = scenes.begin(); it != scenes.end(); ++it) {
    if (it->get() == s) {
      keep = std::move(*it);
      scenes.erase(it);
      break;
    }
  }
  // The first remaining scene becomes active. With none left the handle becomes 0 and no
  // activeSceneChanged is raised here.
  if (SceneInternals::ActiveHandle() == handle) {
    Scene before(handle);
    int next = scenes.empty() ? 0 : scenes.front()->handle;
    SceneInternals::SetActiveHandle(next);
    if (next) {
      Guard("activeSceneChanged", "", [&] { SceneManager::activeSceneChanged(before, Scene(next)); });
    }
  }
  Guard("sceneUnloaded", "", [&] { SceneManager::sceneUnloaded(gone); });
  // The scene's name stays readable by handle for late readers; data freed now.
  (void)keep;
}

// For a Single load over scenes A and B with A active, unloading A raises activeSceneChanged from
// A to B, unloading B sets the active handle to 0, and the new scene then raises a change from
// handle 0 to its own.
Scene LoadNow(const std::string& name, const SceneManager::Builder& builder, LoadSceneMode mode,
              const std::string& path) {
  if (mode == LoadSceneMode::Single) {
    // Pointers are collected first because UnloadNow erases from the list.
    std::vector<SceneData*> old;
    for (auto& s : SceneInternals::Scenes()) old.push_back(s.get());
    for (SceneData* s : old) UnloadNow(s);
  }
  SceneData* s = SceneInternals::NewScene(name, path);
  s->loading = true;
  // Saved and restored so that a load started inside another scene's builder hands the building
  // target back to the outer scene.
  SceneData* outer = SceneInternals::Building();
  SceneInternals::SetBuilding(s);
  try {
    builder();
  } catch (...) {
    // The load still goes on after an exception: what the builder made so far is activated, and
    // sceneLoaded is raised.
    Log::Error("Loading scene '" + name + "' failed: " + CurrentExceptionText());
  }
  SceneInternals::SetBuilding(outer);
  // Must be cleared before the activation below, since HooksAllowed refuses hooks while it is set.
  s->loading = false;
  int handle = s->handle;
  // An additive load takes over as active only when there is no active scene. This comes before
  // the activation, so Awake in a Single load already sees the new scene as active and creates
  // objects in it.
  if (mode == LoadSceneMode::Single || SceneInternals::ActiveHandle() == 0 || !SceneInternals::Active()) {
    Scene before(SceneInternals::ActiveHandle());
    SceneInternals::SetActiveHandle(handle);
    Guard("activeSceneChanged", "", [&] { SceneManager::activeSceneChanged(before, Scene(handle)); });
  }
  // Runs Awake and OnEnable; Start is merely queued here and comes with RunStarts. sceneLoaded
  // handlers therefore see awakened objects that may not have started.
  for (GameObject* root : std::vector<GameObject*>(s->roots))
    if (root->alive() && root->activeSelf()) SceneInternals::ActivateTree(root);
  Guard("sceneLoaded", "", [&] { SceneManager::sceneLoaded(Scene(handle), mode); });
  return Scene(handle);
}

}  // namespace

Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

void SceneManager::RegisterScene(const std::string& name, Builder builder) { M().registered[name] = std::move(builder); }

void SceneManager::SetSceneResolver(std::function<Builder(const std::string&)> resolver) {
  M().resolver = std::move(resolver);
}

// Goes through the resolver for an unregistered name, so the answer costs whatever the resolver
// does.
bool SceneManager::HasScene(const std::string& name) { return static_cast<bool>(Resolve(name)); }

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Builder b = Resolve(name);
  if (!b) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
    return Scene();
  }
  // The path is made from the name: "Menu" gets "Scenes/Menu".
  return LoadNow(name, b, mode, "Scenes/" + name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  Builder b = Resolve(name);
  if (!b) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
    return nullptr;
  }
  return LoadSceneWithAsync(name, std::move(b), mode, "Scenes/" + name);
}

Scene SceneManager::LoadSceneWith(const std::string& name, Builder builder, LoadSceneMode mode, const std::string& path) {
  return LoadNow(name, builder, mode, path);
}

// The builder is stored now and run later, so changing a registration in the meantime does not
// affect this request.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneWithAsync(const std::string& name, Builder builder,
                                                                 LoadSceneMode mode, const std::string& path) {
  Pending p;
  p.kind = Pending::Kind::Load;
  p.op = std::make_shared<AsyncOperation>();
  p.name = name;
  p.path = path;
  p.builder = std::move(builder);
  p.mode = mode;
  p.frame = Time::frameCount();
  auto op = p.op;
  M().pending.push_back(std::move(p));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  Scene s = GetSceneByName(name);
  if (!s.IsValid()) {
    Log::Error("Scene to unload is invalid: '" + name + "'");
    return nullptr;
  }
  return UnloadSceneAsync(s);
}

// Handle -1 needs its own test because Get returns the keep-alive scene for it, which may not be
// unloaded. The request keeps the handle, not the pointer, as the scene may be gone when its turn
// comes.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  SceneData* s = SceneInternals::Get(scene.handle());
  if (!s || scene.handle() == -1) {
    Log::Error("Scene to unload is invalid");
    return nullptr;
  }
  Pending p;
  p.kind = Pending::Kind::Unload;
  p.op = std::make_shared<AsyncOperation>();
  p.handle = scene.handle();
  p.frame = Time::frameCount();
  auto op = p.op;
  M().pending.push_back(std::move(p));
  return op;
}

// Runs due requests in the order they were made. A load whose allowSceneActivation is off reports
// 0.9 progress and holds back the requests behind it, unloads included, until a later call finds
// it switched on.
void SceneInternals::ProcessPendingScenes() {
  auto& m = M();
  if (m.pending.empty()) return;
  int64_t frame = Time::frameCount();
  std::vector<Pending> later;
  // The list is taken out first, so handlers that queue new requests during the loop do not
  // disturb the iteration.
  auto items = std::move(m.pending);
  m.pending.clear();
  bool blocked = false;
  for (auto& p : items) {
    // A request made in frame 10 is kept while the frame count is 10 and can run from 11 on.
    if (blocked || p.frame >= frame) {
      later.push_back(std::move(p));
      continue;
    }
    switch (p.kind) {
      case Pending::Kind::Load:
        if (!p.op->allowSceneActivation) {
          p.op->SetProgress(0.9f);
          blocked = true;  // later loads queue behind one that may not activate yet
          later.push_back(std::move(p));
          continue;
        }
        LoadNow(p.name, p.builder, p.mode, p.path);
        p.op->Complete();
        break;
      case Pending::Kind::Unload: {
        // The scene may have been unloaded since the request, for example by a Single load ahead
        // of it in the list; the operation then fails.
        SceneData* s = SceneInternals::Get(p.handle);
        if (!s) {
          p.op->Fail("the scene is no longer loaded");
        } else if (SceneInternals::Scenes().size() <= 1) {
          Log::Error("Unloading the last loaded scene " + s->name + " is not supported");
          p.op->Fail("unloading the last loaded scene is not supported");
        } else {
          UnloadNow(s);
          p.op->Complete();
        }
        break;
      }
      case Pending::Kind::UnusedAssets:
        p.op->Complete();
        break;
    }
  }
  for (auto& p : m.pending) later.push_back(std::move(p));  // queued by handlers just now
  m.pending = std::move(later);
}

// An additive load with an empty builder, so sceneLoaded is raised for it too, and it becomes
// active if no scene was.
Scene SceneManager::CreateScene(const std::string& name) {
  return LoadNow(name, [] {}, LoadSceneMode::Additive, "");
}

Scene SceneManager::GetActiveScene() { return Scene(SceneInternals::ActiveHandle()); }

// Choosing the scene that is already active returns true without an event. Unknown handles and the
// keep-alive scene are refused.
bool SceneManager::SetActiveScene(Scene scene) {
  SceneData* s = SceneInternals::Get(scene.handle());
  if (!s || scene.handle() == -1) return false;
  Scene before = GetActiveScene();
  SceneInternals::SetActiveHandle(scene.handle());
  if (!(before == scene)) activeSceneChanged(before, scene);
  return true;
}

// With several scenes of the same name, the one loaded first is returned. The keep-alive scene is
// not searched.
Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : SceneInternals::Scenes())
    if (s->name == name) return Scene(s->handle);
  return Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(SceneInternals::Scenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& scenes = SceneInternals::Scenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) throw OutOfRangeError("scene index out of range");
  return Scene(scenes[static_cast<size_t>(index)]->handle);
}

bool SceneManager::IsSceneLoaded(const std::string& name) { return GetSceneByName(name).isLoaded(); }

// The handlers run at once, over a copy in case one of them adds another. The operation itself
// completes in a later frame.
std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
  for (auto& fn : std::vector<std::function<void()>>(M().unusedAssetHandlers)) fn();
  Pending p;
  p.kind = Pending::Kind::UnusedAssets;
  p.op = std::make_shared<AsyncOperation>();
  p.frame = Time::frameCount();
  auto op = p.op;
  M().pending.push_back(std::move(p));
  return op;
}

void SceneManager::AddUnusedAssetsHandler(std::function<void()> fn) { M().unusedAssetHandlers.push_back(std::move(fn)); }

// Destroys objects through DestroyGameObjectNow and not UnloadNow, so OnDisable and OnDestroy run
// but no scene events are raised.
void SceneInternals::ShutdownScenes() {
  auto& m = M();
  for (auto& p : m.pending)
    if (p.op) p.op->Fail("shut down");
  m.pending.clear();
  std::vector<SceneData*> all;
  for (auto& s : SceneInternals::Scenes()) all.push_back(s.get());
  for (SceneData* s : all)
    for (GameObject* root : std::vector<GameObject*>(s->roots))
      if (root->alive()) SceneInternals::DestroyGameObjectNow(root);
  SceneData& keep = SceneInternals::KeepAliveScene();
  for (GameObject* root : std::vector<GameObject*>(keep.roots))
    if (root->alive()) SceneInternals::DestroyGameObjectNow(root);
  // Has to follow the destruction, which still needs the scene data and hook lists that this
  // clears.
  SceneInternals::Reset();
  m.registered.clear();
  // The resolver is installed once at start-up (scene files), like the type registrations.
  m.unusedAssetHandlers.clear();
  SceneManager::sceneLoaded.Clear();
  SceneManager::sceneUnloaded.Clear();
  SceneManager::activeSceneChanged.Clear();
}

// --- Scene -----------------------------------------------------------------------------------------

bool Scene::IsValid() const { return SceneInternals::Get(handle_) != nullptr && handle_ != 0; }
// False while the builder runs and from the start of unloading. It is already true during Awake,
// since LoadNow clears loading before it activates the roots.
bool Scene::isLoaded() const {
  SceneData* s = SceneInternals::Get(handle_);
  return s && handle_ != 0 && !s->loading && !s->unloading;
}
// Still gives the name after the scene is unloaded, whereas path becomes empty, as just the names
// are kept by handle.
const std::string& Scene::name() const {
  SceneData* s = SceneInternals::Get(handle_);
  return s ? s->name : SceneInternals::FormerName(handle_);
}
const std::string& Scene::path() const {
  static const std::string empty;
  SceneData* s = SceneInternals::Get(handle_);
  return s ? s->path : empty;
}
int Scene::buildIndex() const {
  SceneData* s = SceneInternals::Get(handle_);
  return s ? s->buildIndex : -1;
}
int Scene::rootCount() const {
  SceneData* s = SceneInternals::Get(handle_);
  return s ? static_cast<int>(s->roots.size()) : 0;
}
// Returns a copy without dead objects, so the caller may destroy or move roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  SceneData* s = SceneInternals::Get(handle_);
  std::vector<GameObject*> out;
  if (!s) return out;
  for (GameObject* g : s->roots)
    if (g->alive()) out.push_back(g);
  return out;
}

}  // namespace engine
