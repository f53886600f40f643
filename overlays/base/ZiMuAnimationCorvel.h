// ZiMuAnimationCorvel: slides the subtitle card (ZiMuManagerCorvel's "bg") between open and
// collapsed. The card is open when its anchored position along the sliding axis is exactly 0 (x
// in the right-side variant, y in the bottom variant); collapsed, only its top strip shows:
//   right variant   x = card height - 100     (the height, not the width)
//   bottom variant  y = 140 - card height
// The toggle "bg/ShowOrHideBtn" switches; scan mode of the AR view collapses it. Each slide is a
// tween of m_AnimationTime (0.141 s) handed to ProcAnimation, which starts it a frame later.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace globe {

class ButtonControllerCorvel;

class ZiMuAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ZiMuAnimationCorvel")
  static void Reflect(engine::TypeBuilder<ZiMuAnimationCorvel>& t);

  bool m_IsRight = false;
  engine::Ref<engine::RectTransform> m_BgRect;
  engine::Ref<engine::GameObject> m_ShowOrHideBtn;
  engine::Ref<engine::GameObject> m_JianTouHide;
  engine::Ref<engine::GameObject> m_JianTouShow;
  float m_TopHeight = 140;
  float m_AnimationTime = 0.141f;

  void Awake() override;

  void Init(bool isright);
  void Regist(ButtonControllerCorvel* btnctr);
  void ShowOrHideClick(engine::GameObject* sender);
  void Show();
  void Hide();
  void HideDirectly();
  void CheckShow();
  void SetAnchorPos();

  bool isOpen() const;
  // The collapsed position for the card's current size.
  engine::Vector2 CollapsedPosition() const;

 private:
  void SlideTo(engine::Vector2 position, float duration);
  engine::Task ProcAnimation(engine::Tween tween);
  void ShowArrows(bool open);
};

}  // namespace globe
