// DetailBtnControll: a group of toggles, each of which moves the main camera to a viewpoint,
// shows a text in a sliding panel, plays narration and shows a set of objects.
//
// Entries (details) match toggles by the name of their btn object. At start: with a popupPanel,
// its size and anchored y (the shown position) are recorded, the Arrow's button slides the panel
// (Popup) and audioBtn's button replays the narration; with a ClickAudio, a click source is added
// to the own object; every active toggle on the own object and below is bound to ToggleSelected;
// with isClick, the first child's toggle is switched on and selected.
//
// Selecting (ToggleSelected(toggle, true)): the main camera goes to the entry's cameraPoint with
// no rotation, the click plays, running narration stops, and an entry with a text (given a panel)
// shows the text, takes the entry's clip and slides the panel into view, which starts the
// narration. The entry's showObj follow the toggle's state. Selecting never changes isClosing or
// isAn. Popup: click; ignored while a slide runs (isAn); else flips isClosing and slides out of
// view (to moveDistance - panel height) or back in (to the recorded y, replaying the narration)
// in animationDuration seconds; at the end the Arrow turns to 180 degrees about z when out of view,
// 0 when shown.
//
// OpenVR, for a scene button: logs "eee"; with camera permission it asks the AR engine to start
// (through initializeAREngine, which the AR layer installs); without it, it logs the error
// "未获取相机权限，请退出应用重新获取".
//
// Registered as "DetailBtnControll"; callable by name: Popup, handleAn(bool), OpenVR.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/lessonkit/DetailContent.h"

namespace globe {

class DetailBtnControll : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DetailBtnControll")

  // --- fields (declaration order) ---
  std::vector<DetailContent> details;
  engine::Ref<engine::ui::Text> text;              // text of the sliding panel
  engine::Ref<engine::Transform> audioBtn;         // replays the narration (carries a button)
  engine::Ref<engine::RectTransform> Arrow;        // slides the panel (carries a button)
  engine::Ref<engine::RectTransform> popupPanel;   // the sliding panel; none: no panel, text or narration
  bool isClosing = false;                          // the arrow last slid the panel out of view
  bool isAn = false;                               // an arrow slide is running
  bool isClick = true;                             // select the first toggle at start
  engine::Ref<engine::AudioSource> audioSource;    // plays the narration
  engine::Ref<engine::AudioClip> ClickAudio;
  float animationDuration = 0.5f;
  float moveDistance = 100;
  engine::Vector2 originalPanelSizeDelta;          // panel size at start
  float originalY = 0;                             // panel's anchored y at start (shown)
  engine::Ref<engine::AudioSource> click;          // plays ClickAudio, added at start

  // Applies (isOn) or withdraws one entry; bound to every child toggle's change.
  void ToggleSelected(engine::ui::Toggle* toggle, bool isOn);
  // The arrow button's handler.
  void Popup();
  // Slides the panel out of view (close) or into view.
  void handleAn(bool close);
  // Starts the AR engine when the camera may be used.
  void OpenVR();

  // How OpenVR starts the AR engine; installed by the AR layer. Wiring: a process reset keeps it.
  static std::function<void()> initializeAREngine;

  void Start() override;

  static void Reflect(engine::TypeBuilder<DetailBtnControll>& t);

 private:
  void PlayClick();
};

}  // namespace globe
