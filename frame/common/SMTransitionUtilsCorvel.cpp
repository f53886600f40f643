/*
 * Maps a time to linear or eased progress, and a fraction or absolute value to a whole size.
 */
#include "frame/common/SMTransitionUtilsCorvel.h"

#include <algorithm>
#include <cmath>

namespace globe {

float SMTransitionUtilsCorvel::Progress(float startOffset, float duration, float time) {
  float elapsed = time - startOffset;
  // The negated test also sends a NaN duration here, away from the division.
  if (!(duration > 0)) return elapsed >= 0 ? 1.0f : 0.0f;
  return std::clamp(elapsed, 0.0f, duration) / duration;
}

float SMTransitionUtilsCorvel::SmoothProgress(float startOffset, float duration, float time) {
  float p = std::clamp(Progress(startOffset, duration, time), 0.0f, 1.0f);
  // For example, p = 0.25 gives 0.0625 * 2.5 = 0.15625.
  return p * p * (3.0f - 2.0f * p);
}

int SMTransitionUtilsCorvel::ToAbsoluteSize(float value, int maxSize) {
  // Exactly 1 is still a fraction: with maxSize 800, 1.0 gives 800 but 1.5 gives 1.
  double size = value <= 1.0f ? std::floor(static_cast<double>(maxSize) * value) : std::floor(static_cast<double>(value));
  if (!(size > 0)) return 0;  // negative values and NaN
  if (size > maxSize) return std::max(maxSize, 0);
  return static_cast<int>(size);
}

}  // namespace globe
