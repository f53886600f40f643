// SunMoonSystemUICorvel: the controller of the sun-moon overlay (scene "SunMoonSystem",
// category "SunMoonSystem"), on the overlay's canvas.
//
// Its creation runs the root start-up, hides the UI root "Canvas/SunModeSystemUI" and the mask
// "ARCamera/mask", loads the item set ("SunMoonSystemData/ConfigEarthMoonSet.xml") and the globe
// model ("SunMoonSystemModels/TargetModels/Earth.prefab", placed as "Earth" under "ARCamera" and
// handed to the hub, which disables every renderer under "Earth" on each lost). LoadModel then
// loads the switcher's sun and lost-tracking animation, both before the hub enters 3-D mode, so
// their subscriptions see its first events (3-D mode: no globe, no sun, no music; the UI and the
// lost-tracking animation).
//
// The eclipse buttons "solar" and "lunar" open a tip (ShowTip): the tip layout, then the eclipse
// animation "SunMoonSystemModels/LoadModels/moonSun.prefab" under the follower camera, which
// turns orthographic (size 0.76), its clip "sun" or "moon", and the facts and narration of
// "solareclipse" or "lunareclipse" ("cn" .ogg, then "en" .wav). "UIClose" (Close) ends any tip,
// an eclipse or a picked sun or moon (through onWikiTipClose): the animation destroyed, clips
// stopped, the camera perspective again, the normal layout, and the music again while tracked.
// An animation that arrives after its tip has closed is not placed, so a closed tip never
// reopens by itself. The follower camera draws only while the tip layout shows (the eclipse or
// the picked body beside the panel); the rest of the time the globe view has the whole screen.
//
// Registered as "SunMoonSystemUICorvel" with the scene fields FollowCamera, SolarButton,
// LunlarButton, CloseButton, Bar, SunObejct, ContentUIPanel and buttonController.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "frame/common/ButtonControllerCorvel.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace engine {
class Prefab;
}

namespace globe {

class CorvelTrackableHandler;
class SunMoonSystemSwitcherCorvel;

class SunMoonSystemUICorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("SunMoonSystemUICorvel")
  static void Reflect(engine::TypeBuilder<SunMoonSystemUICorvel>& t);

  static constexpr const char* kModelGroup = "SunMoonSystemModels/";
  static constexpr float kOrthographicSize = 0.76f;

  // --- scene fields (declaration order) ---
  engine::Ref<engine::GameObject> FollowCamera;
  engine::Ref<engine::GameObject> SolarButton;
  engine::Ref<engine::GameObject> LunlarButton;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::GameObject> Bar;
  engine::Ref<engine::GameObject> SunObejct;
  engine::Ref<engine::GameObject> ContentUIPanel;
  engine::Ref<ButtonControllerCorvel> buttonController;

  // --- run-time ---
  engine::Ref<SunMoonSystemSwitcherCorvel> switcher;
  engine::Ref<engine::GameObject> moonSunAnimationObject;
  bool isSolar = false;
  bool IsShowingTip = false;
  Action onWikiTipClose;
  int CurrentId = -1;
  std::optional<EarthMoonSetCorvel> SunMoonData;

  void Awake() override;
  void Start() override;

  void SolarTip(engine::GameObject* obj);
  void LunarTip(engine::GameObject* obj);
  void ShowTip();
  void Close(engine::GameObject* obj);
  void LoadWiki(const std::string& assetName);
  void LoadWikiForEclipse();
  void SetWiki(const ModeItemCorvel& modeitem);
  void ShowPlay();
  // Unless a tip is open, shows or hides the eclipse buttons.
  void EnableTipUI(bool enable);
  // The tip layout: eclipse buttons, the UI's sun and the bar hidden; close button and panel shown.
  void EnableTipUI();
  void PlayBGM();
  void PlayChinese(engine::GameObject* obj);
  void PlayEnglish(engine::GameObject* obj);
  void PlayVoice(engine::GameObject* obj);
  void Back(engine::GameObject* obj);
  void SetFlowCameraToOrthogrphic();
  void SetFlowCameraToPerspective();
  void PlayAnimationOnMoonSunAnimationObject(const std::string& animaitionName);
  static engine::GameObject* GetGameObjByName(const std::string& objectPath, bool active);
  static engine::GameObject* GetChildByName(engine::GameObject* pGameObj, const std::string& objectPath, bool active);
  // The frame-stepped start-up of the switcher's loads; 3-D mode once both have finished.
  engine::Task LoadModel(engine::Ref<SunMoonSystemSwitcherCorvel> sw, engine::Ref<CorvelTrackableHandler> hub);

 private:
  void OnGlobe(engine::Prefab* prefab, engine::GameObject* ui, engine::GameObject* mask);
  void OnEclipseAnimation(engine::Prefab* prefab, int tip);
  void RegisterButtons();
  // The follower camera draws (beside the panel) only while the tip layout shows.
  void SetFollowCameraDrawing(bool on);

  int tips_ = 0;  // counts the tips opened; an animation names the one it was loaded for
};

}  // namespace globe
