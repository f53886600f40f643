// SunMoonSystemSwitcherCorvel: the sun-moon overlay's tracking-mode switcher, inside its globe
// model ("SunMoonSystemModels/TargetModels/Earth.prefab").
//
// The globe model gives it SunObject and MoonObject (the pickable sun and moon beside the globe)
// and surface (the globe surface, two materials: north and south). The controller gives it the
// overlay's UI root and the camera's mask (SetUIMask), then starts its two loads:
//   LoadSun                     "SunMoonSystemModels/TargetModels/sun.prefab" as "sun" under
//                               "SunPivot" (the scene root without one), with a new directional
//                               light as its child that keeps looking at the surface, so the light
//                               falls on the globe from the sun and the surface's day-and-night
//                               shading shows the day side; the sun becomes the hub's decoration.
//                               It subscribes: SendTrackableState -> ShouldInLostTrackingStatus,
//                               OnFound -> SetModeEnable(true), OnLost -> SetModeEnable(false) and
//                               the sun hidden.
//   LoadLostTrackingAnimation   "CorvelCommonPrefabs/LostTrackingAnimations.prefab", hidden; it
//                               hides on scan mode and on found, and shows on lost once the hub
//                               has published a true state.
// Found (OnModeEnable): the night textures (LoadMapImage, only for a named tracker), the UI root
// and the mask shown; with the controller, unless a tip is open, the sun and moon objects, the
// eclipse buttons and the music; the lost-tracking animation hidden. Lost (OnModeDisable): the
// mask hidden when it draws, the music stopped, the eclipse buttons shown (unless a tip is open),
// the sun and moon objects hidden unless a tip is open, the lost-tracking animation shown.
//
// The controller is looked for on the UI root and, when the root has none, on its parents: the
// controller that runs the start-up must stay active while its loads run, and the UI root starts
// hidden, so the scene keeps the controller on the canvas above the root.
//
// LoadMapImage keeps each night texture in nightmap under the tracker's name + "0" / "1", taking
// the built-in "texture/night/mapn" / "texture/night/maps" the first time; a texture already
// cached is used again. When destroyed it clears the cache and ShouldInLostTrackingStatus.
//
// Registered as "SunMoonSystemSwitcherCorvel" with the scene fields SunObject, MoonObject and
// surface. Main loop only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "overlays/SunMoon/ModeSwitcherCorvel.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace globe {

class CorvelTrackableHandler;
class SunMoonSystemUICorvel;

class SunMoonSystemSwitcherCorvel : public ModeSwitcherCorvel {
 public:
  ENGINE_TYPE_NAME("SunMoonSystemSwitcherCorvel")
  static void Reflect(engine::TypeBuilder<SunMoonSystemSwitcherCorvel>& t);

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> SunObject;
  engine::Ref<engine::GameObject> MoonObject;
  engine::Ref<engine::GameObject> surface;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::GameObject> Mask;
  std::vector<engine::Ref<engine::Material>> materials;  // the surface's own material instances
  std::map<std::string, engine::Ref<engine::Texture>> nightmap;
  engine::Ref<engine::GameObject> lightGO;
  engine::Ref<engine::GameObject> lostTrackingGO;
  engine::Ref<engine::GameObject> sun;  // the sun model's instance

  // The last state the hub published; while true, a lost shows the lost-tracking animation.
  static bool ShouldInLostTrackingStatus;

  // The built-in night textures of the surface's two materials.
  static constexpr const char* kNightNorth = "texture/night/mapn";
  static constexpr const char* kNightSouth = "texture/night/maps";

  void SetUIMask(engine::GameObject* ui, engine::GameObject* mask);
  // The controller found on UI (or above it); null without one.
  SunMoonSystemUICorvel* Controller() const;

  engine::Task LoadSun(engine::Ref<CorvelTrackableHandler> hub);
  engine::Task LoadLostTrackingAnimation(engine::Ref<CorvelTrackableHandler> hub);

  void OnModeEnable(const std::string& trackableName) override;
  void OnModeDisable() override;
  void LoadMapImage(const std::string& trackableName);
  void ShowLostTrackingAnimation();
  void HideLostTrackingAnimation();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaceSun(engine::GameObject* instance, CorvelTrackableHandler* hub);
  void PlaceLostTrackingAnimation(engine::GameObject* instance, CorvelTrackableHandler* hub);
  engine::Texture* NightTexture(const std::string& key, const char* builtIn);

  engine::Ref<SunMoonSystemUICorvel> controller_;
};

}  // namespace globe
