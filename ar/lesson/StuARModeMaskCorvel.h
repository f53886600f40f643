// StuARModeMaskCorvel: the AR lessons' mode mask, on the canvas of the template
// "CorvelCommonPrefabs/StuARModeMask.prefab", which each AR lesson instantiates as "ARModeMask".
//
// The lesson twin of the overlay mask (ar/modes/ARModeMaskCorvel.h): a full-screen canvas with a
// plain-AR button, a scan button, two side bars, a count-down text and the child "MaskBox" with
// its scanning panel "MaskBox/UI".
//   created         the two click handlers join the buttons; the mask's object stays active only
//                   while CommonSceneUtil's enableVR allows it (the host may turn VR off)
//   plain-AR click  logs "------> 点击按钮了" and hides "MaskBox"; the lesson binds the same button
//                   to its own 3-D-mode event, which calls the hub's SetToLostMode
//   scan click      initialises the AR engine when it is not, switches the AR camera behaviour
//                   on, puts the scene's LumavoModelTrackableHandler into scan mode and shows
//                   "MaskBox" and "MaskBox/UI"
//   first frame     at the end of it, each side bar becomes ((mask width - 2048) / 2, 1536); the
//                   canvas's render mode is left alone and the count-down stays visible
//   TimerInvokeAction   one count-down step; at 0 it opens the entry dialog "Prefabs/ARModeEntry"
//                   (whose OK finds no overlay hub in a lesson and only closes it)
// The asset drives the count-down itself (RepeatInvokerCorvel, once a second from 10).
// The steps both masks share (set-up, side bars, count-down, "MaskBox") are in
// ar/shared/MaskSteps.h.
//
// Registered as "StuARModeMaskCorvel" with the fields left, right, scanARBtn, plainARBtn, timer
// and time; callable by name: TimerInvokeAction. Main loop only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace globe {

class StuARModeMaskCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("StuARModeMaskCorvel")

  // --- fields (declaration order), set in the mask asset ---
  engine::Ref<engine::RectTransform> left;
  engine::Ref<engine::RectTransform> right;
  engine::Ref<engine::ui::Button> scanARBtn;
  engine::Ref<engine::ui::Button> plainARBtn;
  engine::Ref<engine::ui::Text> timer;
  int time = 0;  // the count-down's current value

  // One count-down step.
  void TimerInvokeAction();

  void Awake() override;
  void Start() override;
  static void Reflect(engine::TypeBuilder<StuARModeMaskCorvel>& t);

 private:
  void OnPlainAR();
  void OnScanAR();
  engine::Task SizeBarsAfterFirstFrame();
};

}  // namespace globe
