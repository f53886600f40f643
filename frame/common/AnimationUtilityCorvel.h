// AnimationUtilityCorvel: small frame-stepped animations without the tweening library.
//
// AnimateInterpolator is a task that feeds a 0-to-1 progress, shaped by an optional curve, to a
// callback once per frame and runs a completion one frame after the last value (1). Start it on
// the component that owns the animation, so that it stops with it:
//
//   owner->StartCoroutine(AnimationUtilityCorvel::AnimateInterpolator(0.3f, curve,
//       [rt = engine::Ref<RectTransform>(rt)](float v) { if (rt) rt->SetAnchoredPosition(...); }, {}));
//
// AniRotation, AniPosition and AniScale animate a transform's local values on this component.
// An empty curve (no keys) means linear progress.
#pragma once

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

class AnimationUtilityCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("AnimationUtilityCorvel")

  using Progress = std::function<void(float)>;
  using Completion = std::function<void()>;

  // The component last created (empty before any).
  static AnimationUtilityCorvel* Instance();

  // Each frame: elapsed += deltaTime, callback(CurveClamp01(curve, elapsed / duration clamped to
  // [0, 1])), wait a frame; ends after the step that reached 1, running completion. A duration of
  // 0 gives one step with 1.
  static engine::Task AnimateInterpolator(float duration, engine::AnimationCurve curve, Progress callback,
                                          Completion completion);
  // The same steps, calling `first` while the progress reached before the step is at most 0.5
  // (always for the first step) and `second` from then on; ends once the progress exceeds 1.
  static engine::Task AnimateCuteInterpolator(float duration, engine::AnimationCurve curve, Progress first,
                                              Progress second, Completion completion);
  // The curve's value at fraction, or fraction itself for a curve without keys.
  static float CurveClamp01(const engine::AnimationCurve& curve, float fraction);

  // Local rotation (spherical), position and scale of target from their values now to `to`.
  engine::TaskHandle AniRotation(engine::Transform* target, engine::Quaternion to, float duration,
                                 Completion completion = {}, engine::AnimationCurve curve = {});
  engine::TaskHandle AniPosition(engine::Transform* target, engine::Vector3 to, float duration,
                                 Completion completion = {}, engine::AnimationCurve curve = {});
  engine::TaskHandle AniScale(engine::Transform* target, engine::Vector3 to, float duration,
                              Completion completion = {}, engine::AnimationCurve curve = {});

  // a + (b - a) * t and (b - a) * t + a, not clamped.
  static engine::Vector2 Vector2Lerp(engine::Vector2 a, engine::Vector2 b, float t);
  static float FloatLerp(float a, float b, float t);

  void Awake() override;
};

}  // namespace globe
