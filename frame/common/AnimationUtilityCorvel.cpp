/*
 * Steps animations once per frame inside engine tasks: elapsed time becomes a 0-to-1 fraction, an
 * optional curve shapes it, and a callback applies it. The two interpolator tasks hold the timing
 * loops; AniRotation, AniPosition and AniScale supply a callback that blends a transform from its
 * value at the call to the target value. Those three run on this component, while the static tasks
 * run on whichever component starts them.
 */
#include "frame/common/AnimationUtilityCorvel.h"

#include <limits>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace globe {

namespace {

// The static bool registers the reset hook once, on the first call. The hook empties the
// reference, so a component from before a process reset is not handed out afterwards.
engine::Ref<AnimationUtilityCorvel>& LastCreated() {
  static engine::Ref<AnimationUtilityCorvel> instance;
  static const bool reset = [] {
    engine::RegisterProcessReset([] { instance.reset(); });
    return true;
  }();
  (void)reset;
  return instance;
}

// Elapsed time over duration; a duration of 0 (or less) is over at once.
float Ratio(float elapsed, float duration) {
  // Plain division would give NaN for 0 / 0, and a NaN never passes the end tests of the loops;
  // infinity clamps to 1 and passes both.
  if (duration > 0) return elapsed / duration;
  return std::numeric_limits<float>::infinity();
}

}  // namespace

AnimationUtilityCorvel* AnimationUtilityCorvel::Instance() { return LastCreated().get(); }

void AnimationUtilityCorvel::Awake() { LastCreated() = this; }

float AnimationUtilityCorvel::CurveClamp01(const engine::AnimationCurve& curve, float fraction) {
  return curve.length() > 0 ? curve.Evaluate(fraction) : fraction;
}

engine::Task AnimationUtilityCorvel::AnimateInterpolator(float duration, engine::AnimationCurve curve,
                                                         Progress callback, Completion completion) {
  float elapsed = 0;
  while (true) {
    // Time is added before the callback, so the first value already includes a frame. With
    // duration 0.5, frames of 0.25 and no curve, the callback gets 0.5 and 1, and completion runs
    // a frame later.
    elapsed += engine::Time::deltaTime();
    const float fraction = engine::Mathf::Clamp01(Ratio(elapsed, duration));
    if (callback) callback(CurveClamp01(curve, fraction));
    co_await engine::NextFrame();
    if (Ratio(elapsed, duration) >= 1) break;
  }
  if (completion) completion();
}

engine::Task AnimationUtilityCorvel::AnimateCuteInterpolator(float duration, engine::AnimationCurve curve,
                                                             Progress first, Progress second,
                                                             Completion completion) {
  float elapsed = 0;
  float reached = 0;
  while (true) {
    elapsed += engine::Time::deltaTime();
    const float value = CurveClamp01(curve, engine::Mathf::Clamp01(Ratio(elapsed, duration)));
    const Progress& step = reached <= 0.5f ? first : second;
    if (step) step(value);
    // Kept unclamped because the loop ends only above 1. With duration 1, frames of 0.25 and no
    // curve, first gets 0.25, 0.5 and 0.75, then second gets 1 twice, at 1 and at 1.25.
    reached = Ratio(elapsed, duration);
    co_await engine::NextFrame();
    if (reached > 1) break;
  }
  if (completion) completion();
}

engine::TaskHandle AnimationUtilityCorvel::AniRotation(engine::Transform* target, engine::Quaternion to,
                                                       float duration, Completion completion,
                                                       engine::AnimationCurve curve) {
  // Without a target the handle is empty and completion never runs.
  if (!target) return {};
  const engine::Quaternion from = target->localRotation();
  engine::Ref<engine::Transform> t(target);
  return StartCoroutine(AnimateInterpolator(
      duration, std::move(curve),
      [t, from, to](float v) {
        // The target may be destroyed midway: the remaining steps then do nothing, but completion
        // still runs. The clamp keeps a curve that overshoots from turning past either end.
        if (t) t->SetLocalRotation(engine::Quaternion::Slerp(from, to, engine::Mathf::Clamp01(v)));
      },
      std::move(completion)));
}

engine::TaskHandle AnimationUtilityCorvel::AniPosition(engine::Transform* target, engine::Vector3 to, float duration,
                                                       Completion completion, engine::AnimationCurve curve) {
  if (!target) return {};
  const engine::Vector3 from = target->localPosition();
  engine::Ref<engine::Transform> t(target);
  return StartCoroutine(AnimateInterpolator(
      duration, std::move(curve),
      [t, from, to](float v) {
        if (t) t->SetLocalPosition(from + (to - from) * engine::Mathf::Clamp01(v));
      },
      std::move(completion)));
}

engine::TaskHandle AnimationUtilityCorvel::AniScale(engine::Transform* target, engine::Vector3 to, float duration,
                                                    Completion completion, engine::AnimationCurve curve) {
  if (!target) return {};
  const engine::Vector3 from = target->localScale();
  engine::Ref<engine::Transform> t(target);
  return StartCoroutine(AnimateInterpolator(
      duration, std::move(curve),
      [t, from, to](float v) {
        if (t) t->SetLocalScale(from + (to - from) * engine::Mathf::Clamp01(v));
      },
      std::move(completion)));
}

engine::Vector2 AnimationUtilityCorvel::Vector2Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
  return a + (b - a) * t;
}

float AnimationUtilityCorvel::FloatLerp(float a, float b, float t) { return (b - a) * t + a; }

}  // namespace globe
