// UICtrlCorvel: the root of the overlay controllers, one per overlay scene on its canvas.
//
//   class DinosaurCtrlCorvel : public UICtrlCorvel {
//     void Awake() override { UICtrlStartup(); moduleCateogry = "Dinosaur"; ... }
//   };
//
// The engine runs only the most-derived creation hook, so a controller that declares its own
// Awake runs the root start-up (UICtrlStartup) itself, first thing. The start-up finds the scene's
// CorvelTrackableHandler; when there is one it loads, from "CorvelCommonPrefabs/", the scan effect
// "scaneffect.prefab" (instance "scanEffect", replayed on the globe surface at every found), the
// mode mask "ARModeMask.prefab" (instance "ARModeMask") and, in the photo scenes only (PhotoScenes,
// compared ignoring case), the photo mode "ARPhotoTaker.prefab" (instance "ARPhotoTaker"). The
// three loads run at once and land in any order; one that fails leaves its object out.
//
// The globe hand-over (HandOverGlobe) is the step every overlay controller shares: the globe model
// "TargetModels/Earth.prefab" of the overlay's model group is placed as "Earth" under "ARCamera",
// its surface "Earth002/polySurface4" and the instance go to the handler, and the overlay opens in
// 3-D mode. PlayAudio plays a narration clip of "{moduleCateogry}Audios/{lang}/" without stopping
// other clips (callers stop them first).
//
// Registered as "UICtrlCorvel". Main loop only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class MeshRenderer;
class Prefab;
}  // namespace engine

namespace globe {

class CorvelTrackableHandler;

class UICtrlCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("UICtrlCorvel")
  static void Reflect(engine::TypeBuilder<UICtrlCorvel>& t);
  using Action = std::function<void()>;

  // The scenes whose controllers also place the photo mode.
  static constexpr std::array<const char*, 7> PhotoScenes = {
      "Dinosaur", "PlantAndAnimalSystem", "Buildings", "SolarSystem", "WeatherSystem", "Aerospace", "SeaAnimals"};

  // --- fields (declaration order) ---
  std::string currentTargetName;  // asset name of the item whose detail is shown
  std::string moduleCateogry;     // the overlay's category, prefix of its narration groups

  // Switches between the globe view and the detail view. The root does nothing.
  virtual void EnableUIPanel(bool enable);
  // Fills the detail view for the item named name. The root only stores the name.
  virtual void ShowModelByName(const std::string& name);

  // Whether the scene named sceneName places the photo mode (ordinal, ignoring case).
  static bool IsPhotoScene(const std::string& sceneName);

  void Awake() override;

 protected:
  // The root start-up: scan effect, mode mask and photo mode (see the file comment).
  void UICtrlStartup();
  // Plays clip of the group "{moduleCateogry}Audios/{category}/"; callback when it has played.
  void PlayAudio(const std::string& category, const std::string& clipName, Action callback);
  // The globe hand-over from modelGroup ("DinosaurModels/"): placed calls the overlay's own set-up
  // with the instance before the handler enters 3-D mode.
  void HandOverGlobe(const std::string& modelGroup, std::function<void(engine::GameObject*)> placed);
  // Writes "---------------------{step}: {ms}豪秒 {start}" and restarts the clock.
  static void DebugLog(const std::string& step, double& startTime);

 private:
  void PlaceScanEffect(engine::Prefab* prefab, CorvelTrackableHandler* handler);
};

}  // namespace globe
