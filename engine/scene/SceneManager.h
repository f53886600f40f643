// SceneManager: built-in scenes by name, single and additive loads (at once or as an async
// operation), unloads, the active scene and the load/unload events.
//
// A scene is made by a builder: a function that creates the scene's objects. Scenes built into
// the application are registered by name (from code, or found by the scene-file resolver that
// the resources layer installs); the content store loads scenes through LoadSceneWith. Only a
// name the build knows can be loaded: anything else is logged and refused.
//
// A single load destroys every object of the loaded scenes except those kept alive with
// DontDestroyOnLoad (which live in their own scene, "DontDestroyOnLoad"), then builds the new
// scene and makes it active. While a scene builds, no hook runs; when it is complete, Awake and
// OnEnable run over its objects in hierarchy order, then sceneLoaded is raised. Start follows
// before the first Update. Async loads and unloads happen at the scene-load point of a later
// frame (after the main-loop queue, before FixedUpdate) and complete their operation there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers a built-in scene. A second registration under a name replaces the first.
  static void RegisterScene(const std::string& name, Builder builder);
  // Installs the fallback that finds built-in scenes not registered from code (scene files).
  static void SetSceneResolver(std::function<Builder(const std::string& name)> resolver);
  // Whether a built-in scene of this name exists (registered or resolvable).
  static bool HasScene(const std::string& name);

  // Loads a built-in scene now. An unknown name logs an error and returns an invalid Scene.
  static Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads a built-in scene in a later frame. An unknown name logs an error and returns null.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Loads a scene made by the given builder (the content store's scenes), now or later.
  static Scene LoadSceneWith(const std::string& name, Builder builder, LoadSceneMode mode,
                             const std::string& path = {});
  static std::shared_ptr<AsyncOperation> LoadSceneWithAsync(const std::string& name, Builder builder,
                                                            LoadSceneMode mode, const std::string& path = {});
  // Unloads a loaded scene in a later frame. Null (and an error logged) if no such scene is
  // loaded; the operation fails if it is the last loaded scene.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

  // Creates an empty scene and loads it additively.
  static Scene CreateScene(const std::string& name);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(const std::string& name);
  // Loaded scenes, without the DontDestroyOnLoad scene.
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static bool IsSceneLoaded(const std::string& name);

  // Releases what the engine holds for assets nothing references any more (resource caches).
  // Completes in the next frame.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  // Called by the caches that UnloadUnusedAssets clears.
  static void AddUnusedAssetsHandler(std::function<void()> fn);

  static Event<Scene, LoadSceneMode> sceneLoaded;
  static Event<Scene> sceneUnloaded;
  static Event<Scene, Scene> activeSceneChanged;
};

}  // namespace engine
