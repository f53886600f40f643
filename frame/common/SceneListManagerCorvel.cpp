/*
 * Switches scenes by placing a transition object in the current scene and handing it the target;
 * the transition then does the loading by itself. Both SceneTo overloads follow the same order:
 * stop the clips, create the transition, fill in its target, record it. GoBack looks up the active
 * scene in backDict and feeds the stored target to one of the two overloads, with a colon deciding
 * which.
 */
#include "frame/common/SceneListManagerCorvel.h"

#include "engine/content/Resources.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Strings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "frame/common/AudioManagerCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/SMFadeTransitionABCorvel.h"
#include "frame/common/SMTransitionCorvel.h"
#include "frame/common/detail/Registration.h"

namespace globe {

std::map<std::string, std::string> SceneListManagerCorvel::backDict;

const std::vector<std::string> SceneListManagerCorvel::INGORE_LIST = {
    "AboutUS", "AntiAddiction", "DownloadManager", "Help", "ARDataDownloader", "SkuSelection"};

void detail::RegisterSceneListManagerReset() {
  engine::RegisterProcessReset([] { SceneListManagerCorvel::backDict.clear(); });
}

namespace {

// A copy of the transition template at `path` in the current scene, and its transition of type T.
template <typename T>
T* PutTransition(const std::string& path) {
  // T must match the component on the template: the plain fade asks for the abstract base and so
  // accepts a subclass of it, while the content fade needs the type that has assetBundleName.
  engine::Prefab* prefab = engine::Resources::Load<engine::Prefab>(path);
  if (!prefab) throw engine::ArgumentError("no transition prefab found at path Resources/Transitions/");
  engine::GameObject* copy = engine::Instantiate(prefab);
  T* transition = copy->GetComponent<T>();
  if (!transition) {
    // A cover without a transition would never go away again.
    engine::Object::DestroyImmediate(copy);
    throw engine::ArgumentError("no transition found at prefab SMFadeTransition");
  }
  return transition;
}

}  // namespace

void SceneListManagerCorvel::SceneTo(const std::string& SceneName) {
  std::string name = engine::Trim(SceneName);
  Debuger::Log("switch scene to >> : " + name);
  AudioManagerCorvel::StopAllClips();  // the music plays on
  SMTransitionCorvel* transition = PutTransition<SMTransitionCorvel>("Transitions/SMFadeTransition");
  // Setting the target after instantiation is early enough, because the transition reads screenId
  // in its load step, which comes after Start and the cover phase.
  transition->screenId = name;
  // Recorded when the switch begins, not when the scene has loaded; if PutTransition throws, the
  // earlier value stays.
  RecordLastScene(name);
  engine::SceneManager::UnloadUnusedAssets();
}

void SceneListManagerCorvel::SceneTo(const std::string& assetBundleName, const std::string& sceneName) {
  Debuger::Log("switch scene to >> : " + assetBundleName + ":" + sceneName);
  AudioManagerCorvel::StopAllClips();  // the music plays on
  SMFadeTransitionABCorvel* transition = PutTransition<SMFadeTransitionABCorvel>("Transitions/SMFadeTransitionAB");
  transition->screenId = sceneName;
  transition->assetBundleName = assetBundleName;
  // The same colon form that GoBack splits, although this value goes to the preferences and not to
  // backDict.
  RecordLastScene(engine::Format("{0}:{1}", assetBundleName, sceneName));
  engine::SceneManager::UnloadUnusedAssets();
}

void SceneListManagerCorvel::SceneToAdditive(const std::string& scene) {
  engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
  RecordLastScene(scene);
}

void SceneListManagerCorvel::UnloadSceneAsync(const std::string& name) { engine::SceneManager::UnloadSceneAsync(name); }

std::string SceneListManagerCorvel::GetCurrentSeceneName() { return engine::SceneManager::GetActiveScene().name(); }

void SceneListManagerCorvel::SceneToOtherScene(const std::string& sceneName) {
  // The comparison is exact and untrimmed, so a name with stray spaces or different case counts as
  // another scene and starts a switch.
  if (GetCurrentSeceneName() != sceneName) SceneTo(sceneName);
}

void SceneListManagerCorvel::AddBackFor(const std::string& scene, const std::string& from) {
  // Trimmed here and again in GetBackFor, so that both sides build the same key.
  backDict[engine::Trim(scene)] = engine::Trim(from);
}

std::optional<std::string> SceneListManagerCorvel::GetBackFor(const std::string& scene) {
  auto it = backDict.find(engine::Trim(scene));
  if (it == backDict.end()) return std::nullopt;
  return it->second;
}

void SceneListManagerCorvel::GoBack() {
  std::optional<std::string> target = GetBackFor(GetCurrentSeceneName());
  if (!target) return;
  Debuger::Log(engine::Format("Back to: {0}", *target));
  if (target->find(':') != std::string::npos) {
    // "testoverlay:TestOverlay" gives two parts and switches; "a:b:c" gives three and ":Help" only
    // one, since empty parts are dropped, and both end without a switch.
    std::vector<std::string> parts = engine::Split(*target, U':', engine::SplitOptions::RemoveEmptyEntries);
    if (parts.size() == 2) SceneTo(engine::Trim(parts[0]), engine::Trim(parts[1]));
    return;
  }
  SceneTo(*target);
}

void SceneListManagerCorvel::RecordLastScene(const std::string& value) {
  // The whole value is compared, so "help" is skipped but a content-store target such as
  // "label:Help" is still stored.
  for (const std::string& ignored : INGORE_LIST)
    if (engine::EqualsOrdinalIgnoreCase(value, ignored)) return;
  engine::PlayerPrefs::SetString(kLastSceneKey, value);
}

}  // namespace globe
