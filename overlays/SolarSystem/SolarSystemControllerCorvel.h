// The solar-system overlay (scene "SolarSystem"): a sun with its planets circling the globe, in
// 3-D mode in front of the camera or on the tracked globe, with looping music. A tapped body goes
// alone onto a viewing stage in front of the follower camera, spinning slowly, beside the item
// panel, and says its name and story in Chinese, then English; "UIClose" puts it back where it
// was on its orbit.
//
//   SolarSystemControllerCorvel  on the overlay canvas: the planet set, the globe, the panel, the
//                                buttons and the music;
//   SolarTouchHandlerCorvel      on the follower camera: the sun model with the planets, the pick,
//                                the stage and the orbits (SolarTouchHandlerCorvel.h).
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
// buttonController, m_ModelItemPanel).
// Main loop only.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace engine {
class Prefab;
}

namespace globe {

class ButtonControllerCorvel;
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

}  // namespace globe
