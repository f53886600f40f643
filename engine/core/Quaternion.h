// Quaternion: rotations in the engine's left-handed, y-up, z-forward space.
//
// Conventions, as in the original engine library (code elsewhere compares numbers against it):
//  - Euler(x, y, z) in degrees means Ry * Rx * Rz: z is applied first, then x, then y. Positive x
//    pitches forward down, positive y turns forward to the right, positive z turns right to up.
//  - eulerAngles() reads back each component in [0, 360) (a value within float noise of 0 can come
//    back as a tiny negative, as the original's does). x comes back in [0, 90] or [270, 360); at
//    gimbal lock (x = +-90) z reads 0 and y carries the combined turn.
//  - a * b applied to v is a * (b * v): the right operand acts first.
//  - == is approximate: Dot(a, b) > 1 - 1e-6. Note that q and -q, the same rotation, compare unequal
//    under it, exactly as in the original; compare rotations with Angle() when the sign may differ.
#pragma once

#include <iosfwd>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 0.000001f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation from Euler angles in degrees (z, then x, then y).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Rotation of angle degrees about axis (need not be normalised; a zero axis gives identity).
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose forward (z) is forward and whose up (y) is as close to upwards as possible.
  // A zero forward gives identity; upwards parallel to forward gives the shortest turn from z.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  // Shortest rotation that turns direction from into direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Component-wise interpolation along the shorter arc, then normalised; t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta degrees.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Angle in degrees between two rotations, [0, 180].
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The opposite rotation (conjugate over squared norm).
  static Quaternion Inverse(Quaternion q);
  // q with length 1; identity if q is (nearly) zero.
  static Quaternion Normalize(Quaternion q);

  // The Euler angles in degrees that Euler() would turn back into this rotation.
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees [0, 360] and unit axis; the axis is (1, 0, 0) when there is no rotation.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void SetLookRotation(Vector3 view, Vector3 up = Vector3::up()) { *this = LookRotation(view, up); }
  void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }
};

// Composition: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The point rotated by q (q assumed normalised).
constexpr Vector3 operator*(Quaternion q, Vector3 p) {
  float x = q.x * 2.0f;
  float y = q.y * 2.0f;
  float z = q.z * 2.0f;
  float xx = q.x * x;
  float yy = q.y * y;
  float zz = q.z * z;
  float xy = q.x * y;
  float xz = q.x * z;
  float yz = q.y * z;
  float wx = q.w * x;
  float wy = q.w * y;
  float wz = q.w * z;
  return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
          (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
          (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

// "(x, y, z, w)" for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine
