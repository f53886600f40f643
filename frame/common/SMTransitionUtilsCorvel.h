// SMTransitionUtilsCorvel: the progress curves of the fade transitions and a size helper.
//
//   SmoothProgress(0, 1, t)   smoothstep of the linear progress: 0 → 1 with flat ends
//   Progress(0, 1, t)         the linear progress itself
//   ToAbsoluteSize(0.5f, 800) == 400, ToAbsoluteSize(120.7f, 800) == 120
//
// A span of zero (or negative) duration counts as already complete once time reaches
// startOffset, so a zero-length fade lands on its end value instead of dividing by zero.
#pragma once

namespace globe {

class SMTransitionUtilsCorvel {
 public:
  // p = clamp(time − startOffset, 0, duration) / duration, clamped to 0..1; returns 3p² − 2p³.
  static float SmoothProgress(float startOffset, float duration, float time);
  // clamp(time − startOffset, 0, duration) / duration.
  static float Progress(float startOffset, float duration, float time);
  // A value of at most 1 is a fraction of maxSize (floored), a larger one an absolute size
  // (floored); the result is clamped to 0..maxSize.
  static int ToAbsoluteSize(float value, int maxSize);
};

}  // namespace globe
