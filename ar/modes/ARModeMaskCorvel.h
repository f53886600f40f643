// ARModeMaskCorvel: the overlays' AR/3-D mode mask, on the canvas of the template
// "CorvelCommonPrefabs/ARModeMask.prefab", which the overlay controller base instantiates as
// "ARModeMask".
//
// A full-screen canvas with a plain-AR button (back to 3-D mode), a scan button, two side bars, a
// count-down text and the child "MaskBox" with its scanning panel "MaskBox/UI" (which the
// overlay hub hides whenever the content becomes shown).
//   created         the two click handlers join the buttons; the mask's object stays active only
//                   while CommonSceneUtil's enableVR allows it (the host may turn VR off, and the
//                   overlay then stays in 3-D mode)
//   plain-AR click  logs "------> 点击按钮了", puts the scene's CorvelTrackableHandler into 3-D
//                   mode and hides "MaskBox"
//   scan click      puts the handler into scan mode and shows "MaskBox" and "MaskBox/UI"
//   first frame     each side bar becomes ((mask width - 2048) / 2, 1536); in "Weather" the
//                   canvas renders in the camera space of "FollowerCamera" at plane distance 100;
//                   in "SunMoonSystem" the count-down text is hidden
//   TimerInvokeAction   one count-down step; at 0 it opens the entry dialog "Prefabs/ARModeEntry"
// The asset drives the count-down itself (RepeatInvokerCorvel, once a second from 10). Without a
// handler in the scene the buttons only change the mask's own children.
// The steps both masks share (set-up, side bars, count-down, "MaskBox") are in
// ar/shared/MaskSteps.h.
//
// Registered as "ARModeMaskCorvel" with the fields left, right, scanARBtn, plainARBtn, timer and
// time; callable by name: TimerInvokeAction. Main loop only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace globe {

class ARModeMaskCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ARModeMaskCorvel")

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
  static void Reflect(engine::TypeBuilder<ARModeMaskCorvel>& t);

 private:
  void OnPlainAR();
  void OnScanAR();
};

}  // namespace globe
