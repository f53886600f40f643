// Internals: the value plugins behind Tweener (how each kind of value is read, interpolated and
// written) and the factories the public creation calls use. Not for use outside engine/tween.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

// Gives a new tweener its duration, adds it to the library and wraps it in a handle.
Tweener Register(std::shared_ptr<TweenerCore> core, float duration);

// start + change * eased fraction, for float, double, int (rounded), Vector2/3/4 and Color.
template <typename T>
std::shared_ptr<TweenerCore> MakeLerp(std::function<T()> getter, std::function<void(T)> setter, T endValue);

// How a rotation tween reads and writes its target; the Euler accessors are optional (when set,
// Fast/FastBeyond360 write Euler angles, so the target remembers them as set).
struct RotationAccess {
  std::function<Quaternion()> getRotation;
  std::function<void(Quaternion)> setRotation;
  std::function<Vector3()> getEuler;
  std::function<void(Vector3)> setEuler;
};
std::shared_ptr<TweenerCore> MakeEuler(RotationAccess access, Vector3 endEuler, RotateMode mode);
// Spherical interpolation to endValue, or to the rotation endAtStartup returns when the tween
// starts (look-at tweens).
std::shared_ptr<TweenerCore> MakeQuaternion(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                            Quaternion endValue, std::function<Quaternion()> endAtStartup);

// A run through offsets from the start value, each reached after its share of the duration
// (fractions summing to 1), each leg eased on its own: punches and shakes.
std::shared_ptr<TweenerCore> MakeOffsets(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                         std::vector<Vector3> offsets, std::vector<float> fractions);
std::pair<std::vector<Vector3>, std::vector<float>> PunchOffsets(Vector3 direction, float duration, int vibrato,
                                                                 float elasticity);
std::pair<std::vector<Vector3>, std::vector<float>> ShakeOffsets(float duration, Vector3 strength, int vibrato,
                                                                 float randomness, bool fadeOut);

// A path through waypoints from the start position, at constant speed along its length.
struct PathAccess {
  std::function<Vector3()> getPosition;
  std::function<void(Vector3)> setPosition;
  std::function<Quaternion()> getRotation;      // optional: needed for SetLookAt
  std::function<void(Quaternion)> setRotation;  // optional
};
std::shared_ptr<TweenerCore> MakePath(PathAccess access, std::vector<Vector3> waypoints, PathType type,
                                      PathMode mode, int resolution);

}  // namespace engine::detail
