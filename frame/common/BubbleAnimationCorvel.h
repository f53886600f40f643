// BubbleAnimationCorvel: pops a UI rectangle in and out.
//
// On its first frame the bubble remembers its rectangle's shown scale and anchored position,
// shrinks to nothing and makes every UI renderer below it transparent. Show flies it in from
// twice its anchored offset while it grows from its current scale to the shown one and fades in;
// Hide does the reverse over 0.7 x duration, shrinking to 1 % of the unit scale. Show and Hide are
// ignored while an animation runs (one that deactivation stopped half-way no longer counts).
// HideAction is raised when a hide starts, ShowAction when a show has completed; scene data can
// call Show and Hide.
//
// duration is 0.4 when the component is made and becomes 0 on its first frame, so both
// animations complete within two frames unless code sets a duration after that.
#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class CanvasRenderer;
class RectTransform;
}  // namespace engine

namespace globe {

class BubbleAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BubbleAnimationCorvel")
  static void Reflect(engine::TypeBuilder<BubbleAnimationCorvel>& t);

  engine::AnimationCurve curve;
  float duration = 0.4f;
  bool isVisible = false;
  bool isPlaying = false;
  engine::Event<BubbleAnimationCorvel*> ShowAction;
  engine::Event<BubbleAnimationCorvel*> HideAction;
  engine::Ref<engine::RectTransform> rect;
  engine::Vector2 showScale, startScale, endScale;
  engine::Vector2 showPos, startPos, endPos;
  float startAlpha = 0, endAlpha = 0;
  std::vector<engine::Ref<engine::CanvasRenderer>> renderers;

  void Show();
  void Hide();

  void Start() override;

 protected:
  virtual void BeforeShowPrepare();
  virtual void BeforeHidePrepare();

 private:
  // The renderers of the object and all its descendants, inactive ones included.
  void CollectRenderers();
  void SetAlpha(float alpha);
  void Animate(float seconds, std::function<void()> ending);
  // Whether the animation that set isPlaying still runs (deactivation stops it half-way).
  bool StillPlaying();

  engine::TaskHandle task_;
};

}  // namespace globe
