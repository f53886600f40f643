// SceneListManagerCorvel: every scene change of the application goes through here.
//
//   SceneListManagerCorvel::SceneTo("DownloadManager");          // built-in scene, plain fade
//   SceneListManagerCorvel::SceneTo("testoverlay", "TestOverlay"); // content-store scene of a label
//   SceneListManagerCorvel::SceneToAdditive("SkuSelection");      // over the current scene, no fade
//
// A switch stops all narration (background music plays on), puts a copy of a transition template
// into the current scene ("Transitions/SMFadeTransition" for built-in scenes,
// "Transitions/SMFadeTransitionAB" for content-store scenes) and returns at once: the transition
// covers the screen, loads the scene and uncovers it on its own (SMTransitionCorvel.h). The
// target is remembered under the preference key "Last_scene_key" ("label:scene" for a
// content-store scene) unless it is one of the screens of INGORE_LIST; nothing reads it back.
//
// The back table maps a scene to the target GoBack switches to: a built-in scene name, or
// "label:scene" for a content-store scene.
//
// A missing template, or one without the transition component, raises engine::ArgumentError
// from SceneTo (the narration has been stopped by then).
//
// Main thread only. The back table is process-wide state, cleared by engine::ResetProcessState().
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace globe {

class SceneListManagerCorvel {
 public:
  // Back targets by scene name.
  static std::map<std::string, std::string> backDict;
  // Scenes never recorded as the last scene (compared ordinally, ignoring case).
  static const std::vector<std::string> INGORE_LIST;
  // The preference key of the last switch target.
  static constexpr const char* kLastSceneKey = "Last_scene_key";

  // Switches to a built-in scene (name trimmed) with the plain fade.
  static void SceneTo(const std::string& SceneName);
  // Switches to the scene `sceneName` of the content label `assetBundleName` with the content fade.
  static void SceneTo(const std::string& assetBundleName, const std::string& sceneName);
  // Loads a built-in scene additively at once (no fade, narration untouched) and records it.
  static void SceneToAdditive(const std::string& scene);
  // Starts unloading a loaded scene.
  static void UnloadSceneAsync(const std::string& name);
  // The active scene's name.
  static std::string GetCurrentSeceneName();
  // SceneTo(sceneName) unless the active scene already has exactly that name.
  static void SceneToOtherScene(const std::string& sceneName);
  // Sets the back target of `scene` (both trimmed), replacing an earlier one.
  static void AddBackFor(const std::string& scene, const std::string& from);
  // The back target of `scene` (trimmed), if one is recorded.
  static std::optional<std::string> GetBackFor(const std::string& scene);
  // Switches to the back target of the active scene; nothing when none is recorded, or when a
  // "label:scene" target does not have exactly two parts.
  static void GoBack();

 private:
  // Stores the value under "Last_scene_key" unless INGORE_LIST holds it.
  static void RecordLastScene(const std::string& value);
};

}  // namespace globe
