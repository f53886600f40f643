// The solar-system overlay (scene "SolarSystem"): a sun with its planets circling the globe, in
// 3-D mode in front of the camera or on the tracked globe, with looping music. A tapped body goes
// alone onto a viewing stage in front of the follower camera, spinning slowly, beside the item
// panel, and says its name and story in Chinese, then English; "UIClose" puts it back where it
// was on its orbit.
//
//   SolarSystemControllerCorvel  on the overlay canvas: the planet set, the globe, the panel, the
//                                buttons and the music;
//   SolarTouchHandlerCorvel      on the follower camera: the sun model with the planets, the pick,
//                                the stage and the orbits.
//
// Loading: the controller loads the globe "SolarSystemModels/TargetModels/Earth.prefab" and hands
// it to the trackable handler as its content; the touch handler loads the sun
// ("SolarSystemModels/TargetModels/sun.prefab", the planets on orbit pivots that are its direct
// children) into the scene object "GameObject", which follows the content from the moment the
// content is set, and hands the sun over as the handler's decoration. They arrive in either order;
// whichever arrives second switches the handler to 3-D mode, so that happens once, with both in
// place. A model that never arrives leaves the overlay waiting for the real globe.
//
// A pickable body carries a collider and a FrameSelectCorvel (its ID is the id of its item in
// "SolarSystemData/ConfigSolarSystemSet.xml"), a FaceCameraCorvel, a first child (its label, hidden
// on the stage) and a renderer. On the stage it stands at scale 90 when its ID is 1, else at the
// scale that makes its bounds' diagonal 10 world units; a body whose bounds have no size keeps its
// scale rather than be divided by zero. The body with ID 3 spins the other way.
//
// Music: the built-in "SolarVoice/tyx" starts on every found event of the handler (raised on the
// real found and on entering 3-D mode), stops when a body's narration starts and starts again on
// "UIClose" while the content is shown.
//
// Registered as "SolarSystemControllerCorvel" (sunObj, uIBar, uIModelMode, uIClose,
// buttonController, m_ModelItemPanel) and "SolarTouchHandlerCorvel" (the base's fields, solarCtrl).
// Main loop only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace engine {
class Prefab;
}

namespace globe {

class ButtonControllerCorvel;
class CorvelTrackableHandler;
class SolarTouchHandlerCorvel;

class SolarSystemControllerCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("SolarSystemControllerCorvel")
  static void Reflect(engine::TypeBuilder<SolarSystemControllerCorvel>& t);

  static constexpr const char* Category = "SolarSystem";
  static constexpr const char* ModelGroup = "SolarSystemModels/";
  static constexpr const char* Music = "SolarVoice/tyx";

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> earthObj;  // the globe instance, once it has arrived
  engine::Ref<engine::GameObject> sunObj;    // hidden while a body is on the stage
  engine::Ref<SolarTouchHandlerCorvel> touchHandler;
  engine::Ref<engine::GameObject> uIBar, uIModelMode, uIClose;
  engine::Ref<ButtonControllerCorvel> buttonController;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;
  std::optional<SolarSystemSetCorvel> weatherData;  // the planet set, once it has arrived

  void Awake() override;
  void Start() override;

  // The stage view on (panel and close button shown; bar, globe and sunObj hidden) or off.
  void enableUIPanel(bool enable);
  // Fills the panel with the item of that id (when the set has it) and narrates the shown item.
  void showModelByName(int id);
  void PlayBGM();

  // Button handlers (the pressed object).
  void GetChinese(engine::GameObject* button);
  void GetEnglish(engine::GameObject* button);
  void GetSummy(engine::GameObject* button);
  void GetBack(engine::GameObject* button);
  void GetClose(engine::GameObject* button);

  // The globe's arrival: placed under "ARCamera" as the handler's content and the follower's
  // target; 3-D mode starts when the sun is already in.
  void OnEarth(engine::Prefab* prefab);

 private:
  void Replay(const char* lang);
};

class SolarTouchHandlerCorvel : public TouchHandlerCorvel {
 public:
  ENGINE_TYPE_NAME("SolarTouchHandlerCorvel")
  static void Reflect(engine::TypeBuilder<SolarTouchHandlerCorvel>& t);

  // The view around the stage.
  static constexpr float ViewPitch = 13.4f;
  static constexpr float ViewHeight = -2.5f;
  static constexpr float ViewLength = 50;
  static constexpr float ViewLengthInLocalConfig = 40;
  static constexpr float ViewLengthMin = 40;
  static constexpr float ViewLengthMax = 50;
  // On the stage: the body of ID 1 at a fixed scale, the others sized to this diagonal.
  static constexpr int FixedScaleId = 1;
  static constexpr float FixedScale = 90;
  static constexpr float StageDiagonal = 10;
  // The body that spins the other way.
  static constexpr int LeftSpinId = 3;

  // --- fields (declaration order) ---
  engine::Ref<CorvelTrackableHandler> defaultTrackable;
  engine::Vector3 tempPosition;
  engine::Quaternion tempRotation;
  engine::Vector3 tempScale;
  engine::Ref<SolarSystemControllerCorvel> solarCtrl;
  bool isTracking = false;
  std::vector<engine::Ref<engine::GameObject>> rotateObjects;  // the sun's direct children
  engine::Ref<engine::Camera> followerCamera;

  void Awake() override;
  void Start() override;
  void ShowTarget(Action done) override;
  void HideTarget(Action done) override;
  void resetView() override;
  bool SelectGameObject(engine::Vector2 position, const std::string& tagName, Action func) override;

  // Follower camera on exactly when enable is false; the selected body's billboard and first
  // child on exactly when it is true.
  void SetSelectedObj(bool enable);
  // Enables or disables the orbit of every element that has one.
  static void SetRotateObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool enable);
  void OnTrakcerFound(const std::string& trackerName);
  bool GetisTrackingState() const { return isTracking; }
  void ConfigView();

  // The picked body's number (-1 before the first pick).
  int pickedId() const { return id; }

  // The uniform stage scale of a body of the marker's ID whose bounds' diagonal is diagonal;
  // nothing when it keeps its scale (bounds without a usable size).
  static std::optional<float> StageScale(int markerId, float diagonal);

  // The sun's arrival: put into "GameObject", made the handler's decoration, its children the
  // orbits; 3-D mode starts when the globe is already in.
  void OnSun(engine::Prefab* prefab);

 private:
  // The container "GameObject" follows the handler's content.
  void FollowContent();
};

}  // namespace globe
