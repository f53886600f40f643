/*
 * Turns a time within a duration into an eased fraction, using closed formulas and no stored
 * state. Evaluate() picks the formula by ease and hands the bounce, elastic and flash shapes to
 * the helpers above it. The flash eases take two steps: FlashEase() shapes the current flash, then
 * WeightedFlash() damps it by its place in the sequence. Name() maps the same enum to text through
 * a table that has to follow the enum's order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::EaseManager {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas over t / d. As 7.5625 is 2.75 squared, neighbouring arcs meet at exactly 1: at t
// / d = 2 / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t, float d) {
  if ((t /= d) < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
// OutBounce mirrored in both time and value.
float InBounce(float t, float d) { return 1.0f - OutBounce(d - t, d); }

// Phase shift of an elastic wave: amplitudes below 1 are raised to 1 (shift of a quarter period).
float ElasticShift(float& amplitude, float period) {
  // The amplitude is a reference, so the caller's wave uses the raised value too. asin below needs
  // an argument of at most 1, which this guarantees.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

// Flash weighting: period 0 leaves the flashes balanced; otherwise later (period > 0) or earlier
// (period < 0) flashes are damped.
float WeightedFlash(float count, float period, int stepIndex, float dir, float res) {
  float eased = 0.0f;
  float finalDecimals = 0.0f;
  // Gives the rising and falling step of a pair the same weight. With count 4, steps 1 to 4 become
  // 2, 2, 4, 4; with count 5, steps 1 to 5 become 1, 3, 3, 5, 5.
  if (dir > 0 && static_cast<int>(count) % 2 == 0) ++stepIndex;
  else if (dir < 0 && static_cast<int>(count) % 2 != 0) ++stepIndex;
  if (period > 0) {
    float truncated = std::trunc(count);
    finalDecimals = count - truncated;
    // An odd whole count gets a ramp up to 1, so damping doesn't pull its end value down: count 5,
    // step 5, period 1 and res 1 give 1 + (0 - 1) + 1 = 1.
    if (std::fmod(truncated, 2.0f) > 0) finalDecimals = 1.0f - finalDecimals;
    finalDecimals = finalDecimals * static_cast<float>(stepIndex) / count;
    eased = res * (count - static_cast<float>(stepIndex)) / count;
  } else if (period < 0) {
    period = -period;
    eased = res * static_cast<float>(stepIndex) / count;
  }
  // Period is the blend between the plain and the damped flash; at 0 both added terms vanish and
  // res stays as it was.
  res += (eased - res) * period + finalDecimals;
  return res > 1.0f ? 1.0f : res;
}

enum class FlashShape { Linear, In, Out, InOut };

float FlashEase(FlashShape shape, float t, float d, float count, float period) {
  if (count < 1.0f) count = 1.0f;
  // Steps count from 1, but t = 0 gives step 0, which the code below treats as a falling step at
  // its end, so res starts at 0.
  int stepIndex = static_cast<int>(std::ceil(t / d * count));
  float stepDuration = d / count;
  t -= stepDuration * static_cast<float>(stepIndex - 1);
  float dir = stepIndex % 2 != 0 ? 1.0f : -1.0f;
  // Even steps run backwards. With d = 1, count 4 and t = 0.3, step 2 has 0.05 elapsed, which
  // becomes 0.2 of 0.25, so a linear flash is at 0.8 on its way down.
  if (dir < 0) t -= stepDuration;
  t *= dir;
  float res = 0.0f;
  switch (shape) {
    case FlashShape::Linear: res = t / stepDuration; break;
    case FlashShape::In: t /= stepDuration; res = t * t; break;
    case FlashShape::Out: t /= stepDuration; res = -t * (t - 2.0f); break;
    case FlashShape::InOut:
      t /= stepDuration * 0.5f;
      if (t < 1.0f) res = 0.5f * t * t;
      else { t -= 1.0f; res = -0.5f * (t * (t - 2.0f) - 1.0f); }
      break;
  }
  return WeightedFlash(count, period, stepIndex, dir, res);
}

}  // namespace

float Evaluate(Ease ease, float t, float d, float s, float period) {
  if (d <= 0.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t / d;
    case Ease::InSine: return -std::cos(t / d * kHalfPi) + 1.0f;
    case Ease::OutSine: return std::sin(t / d * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t / d) - 1.0f);
    case Ease::InQuad: t /= d; return t * t;
    case Ease::Unset:
    case Ease::OutQuad: t /= d; return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // The InOut eases scale time to 0..2 and join two halves at 1. For t / d = 0.75, t is 1.5,
      // then 0.5, and the result is 0.875.
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic: t /= d; return t * t * t;
    case Ease::OutCubic: t = t / d - 1.0f; return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart: t /= d; return t * t * t * t;
    case Ease::OutQuart: t = t / d - 1.0f; return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint: t /= d; return t * t * t * t * t;
    case Ease::OutQuint: t = t / d - 1.0f; return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    // The power alone would start at 2^-10, about 0.001, so the start is returned as an exact 0;
    // OutExpo does the same for its end.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t / d - 1.0f));
    case Ease::OutExpo: return t == d ? 1.0f : -std::pow(2.0f, -10.0f * t / d) + 1.0f;
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == d) return 1.0f;
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      t -= 1.0f;
      return 0.5f * (-std::pow(2.0f, -10.0f * t) + 2.0f);
    // Needs t within 0..d, or the square root gets a negative argument and yields NaN.
    case Ease::InCirc: t /= d; return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc: t = t / d - 1.0f; return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      t /= d * 0.5f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
      if (t == 0.0f) return 0.0f;
      t /= d;
      if (t == 1.0f) return 1.0f;
      if (period == 0.0f) period = d * 0.3f;
      float shift = ElasticShift(s, period);
      t -= 1.0f;
      // The period is in seconds, so t * d turns the fraction back into seconds for the sine.
      return -(s * std::pow(2.0f, 10.0f * t) * std::sin((t * d - shift) * kTwoPi / period));
    }
    case Ease::OutElastic: {
      if (t == 0.0f) return 0.0f;
      t /= d;
      if (t == 1.0f) return 1.0f;
      if (period == 0.0f) period = d * 0.3f;
      float shift = ElasticShift(s, period);
      return s * std::pow(2.0f, -10.0f * t) * std::sin((t * d - shift) * kTwoPi / period) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f) return 0.0f;
      t /= d * 0.5f;
      if (t == 2.0f) return 1.0f;
      if (period == 0.0f) period = d * (0.3f * 1.5f);
      float shift = ElasticShift(s, period);
      t -= 1.0f;
      if (t < 0.0f) return -0.5f * (s * std::pow(2.0f, 10.0f * t) * std::sin((t * d - shift) * kTwoPi / period));
      return s * std::pow(2.0f, -10.0f * t) * std::sin((t * d - shift) * kTwoPi / period) * 0.5f + 1.0f;
    }
    // Negative until t reaches s / (s + 1), about 0.63 for the default s; with s = 0 this is
    // InCubic.
    case Ease::InBack: t /= d; return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: t = t / d - 1.0f; return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack:
      // Halving each part would also halve the pull-back, so s is raised first: 1.70158 becomes
      // about 2.595.
      s *= 1.525f;
      t /= d * 0.5f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    case Ease::InBounce: return InBounce(t, d);
    case Ease::OutBounce: return OutBounce(t, d);
    case Ease::InOutBounce:
      if (t < d * 0.5f) return InBounce(t * 2.0f, d) * 0.5f;
      return OutBounce(t * 2.0f - d, d) * 0.5f + 0.5f;
    case Ease::Flash: return FlashEase(FlashShape::Linear, t, d, s, period);
    case Ease::InFlash: return FlashEase(FlashShape::In, t, d, s, period);
    case Ease::OutFlash: return FlashEase(FlashShape::Out, t, d, s, period);
    case Ease::InOutFlash: return FlashEase(FlashShape::InOut, t, d, s, period);
  }
  // Reached by a number outside the enum, which eases as OutQuad.
  t /= d;
  return -t * (t - 2.0f);
}

const char* Name(Ease ease) {
  static const char* const kNames[] = {
      "Unset",     "Linear",    "InSine",      "OutSine",    "InOutSine",    "InQuad",     "OutQuad",
      "InOutQuad", "InCubic",   "OutCubic",    "InOutCubic", "InQuart",      "OutQuart",   "InOutQuart",
      "InQuint",   "OutQuint",  "InOutQuint",  "InExpo",     "OutExpo",      "InOutExpo",  "InCirc",
      "OutCirc",   "InOutCirc", "InElastic",   "OutElastic", "InOutElastic", "InBack",     "OutBack",
      "InOutBack", "InBounce",  "OutBounce",   "InOutBounce", "Flash",       "InFlash",    "OutFlash",
      "InOutFlash"};
  auto i = static_cast<int>(ease);
  // The limit comes from the table itself, so a number read from data can't index past it.
  if (i < 0 || i >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "Unknown";
  return kNames[i];
}

}  // namespace engine::EaseManager
