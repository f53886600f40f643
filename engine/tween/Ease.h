// Ease: the shapes a tween's progress can follow.
//
// The standard set (Robert Penner's equations) plus Flash, with the numbering of the original
// tweening library because scene data stores eases as numbers. Ease::Unset stands for the
// library's default (Tweening::defaultEaseType, OutQuad unless changed).
//
// Evaluate takes the time into the tween and its duration, not a 0..1 fraction, because two
// parameters are in seconds: the period of the elastic eases (0 = 0.3 of the duration, 0.45 for
// InOutElastic) and nothing else. overshootOrAmplitude is the overshoot of the Back eases
// (1.70158 by default), the amplitude of the elastic eases (values below 1 count as 1), and the
// number of flashes of the Flash eases; for Flash, period is the flash weighting: 0 balanced,
// above 0 the flashes fade towards the end, below 0 towards the start.
//
// Flash: the value flashes overshootOrAmplitude times between start and end; an odd count ends
// on the end value, an even count back on the start value. InFlash/OutFlash/InOutFlash shape each
// flash with a quadratic ease.
#pragma once

#include <functional>

namespace engine {

enum class Ease {
  Unset = 0,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};

// A custom ease on the same terms as Evaluate (time, duration, overshootOrAmplitude, period).
using EaseFunction = std::function<float(float time, float duration, float overshootOrAmplitude, float period)>;

namespace EaseManager {

inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction (0 at the start, 1 at the end, beyond for overshooting eases) at `time` of
// `duration` seconds. Ease::Unset evaluates as OutQuad; a duration of 0 or less gives 1.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = 0.0f);
// The same on a 0..1 fraction (a duration of 1).
inline float Evaluate01(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
  return Evaluate(ease, t, 1.0f, overshootOrAmplitude, period);
}
// The name of an ease as written in code ("OutQuad"); "Unknown" for a bad value.
const char* Name(Ease ease);

}  // namespace EaseManager
}  // namespace engine
