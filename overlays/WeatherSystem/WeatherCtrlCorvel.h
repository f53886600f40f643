// The weather phenomena overlay (scene "WeatherSystem"): small models of weather phenomena stand
// on the globe; a tapped one moves onto the detail stage in front of the follower camera beside
// the item panel, and its narration plays: Chinese, then English, then a longer explanation.
//
//   WeatherCtrlCorvel          on the overlay canvas: the phenomenon set, the globe, the panel, the
//                              buttons and the narration;
//   WeatherTouchHandlerCorvel  on the follower camera: the pick, the stage and the way back.
//   WeatherObjectTypeCorvel    marks a phenomenon model with its kind (nothing reads it).
//
// Start-up: the root start-up (scan effect, mode mask, photo mode), the phenomenon set
// "WeatherSystemData/" + "ConfigWeatherSet.xml" and the globe
// "WeatherSystemModels/TargetModels/Earth.prefab", handed to the trackable handler so that the
// overlay opens in 3-D mode; the 3-D texts already in the scene take the built-in text template's
// font ("Prefabs/MeshTextTemplate", when there is one).
//
// A phenomenon on the globe is an item whose first child is the model that goes to the stage; the
// collider a tap hits is on a direct child of the item and carries a FrameSelectCorvel whose ID is
// the item's id in the set; its billboard (FaceCameraCorvel) is on the item or below it.
//
// Narration ("WeatherSystemAudios/<lang>/" + the shown item's AssetName): on opening "cn" .ogg,
// then "en" .wav, then "voice" .ogg, each when the one before has played to its end; the buttons
// replay "cn", "en" (.wav) and "ps" (the summary) after stopping every clip. A pick of an id the
// set does not have (or before the set has arrived) leaves the panel and the name as they were.
// "UIClose" puts the model back and stops the clips; "GetBack" returns to the overlay catalogue.
//
// Registered as "WeatherCtrlCorvel" (uIBar, uIModelMode, uIClose, buttonController,
// m_ModelItemPanel). Main loop only.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "frame/config/OverlaySetsCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class ButtonControllerCorvel;
class WeatherTouchHandlerCorvel;

class WeatherCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("WeatherCtrlCorvel")
  static void Reflect(engine::TypeBuilder<WeatherCtrlCorvel>& t);

  static constexpr const char* Category = "WeatherSystem";
  static constexpr const char* ModelGroup = "WeatherSystemModels/";

  // --- fields (declaration order) ---
  engine::Ref<engine::GameObject> earthObj;  // the globe instance
  engine::Ref<WeatherTouchHandlerCorvel> touchHandler;
  engine::Ref<engine::GameObject> uIBar;
  engine::Ref<engine::GameObject> uIModelMode;
  engine::Ref<engine::GameObject> uIClose;
  engine::Ref<ButtonControllerCorvel> buttonController;
  engine::Ref<ModeItemPanelCorvel> m_ModelItemPanel;
  std::optional<WeatherSetCorvel> weatherData;

  void Awake() override;
  void Start() override;

  // Item panel and close button shown exactly when enable; bar and globe exactly when not.
  void enableUIPanel(bool enable);
  // Fills the panel for the phenomenon of id and starts the narration chain.
  void showModelByName(int id);
  // The scene's 3-D texts take the built-in template's font.
  static void FixFontMissingIssue();

  void GetChinese(engine::GameObject* button);
  void GetEnglish(engine::GameObject* button);
  void GetSummy(engine::GameObject* button);
  void GetBack(engine::GameObject* button);
  void GetClose(engine::GameObject* button);

 private:
  void Replay(const char* lang, const char* extension);
};

}  // namespace globe
