// Vector4: four floats, for homogeneous points, matrix columns and rows, and shader parameters.
//
// Same conventions as Vector3 (approximate ==, zero when normalising a tiny vector). Converts
// explicitly from Vector3 (w = 0) and Vector2 (z = w = 0), and back by dropping components.
#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// No operation here performs a perspective divide: lengths, arithmetic and comparisons treat w as
// an ordinary fourth component.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // A length. Normalize compares it with a magnitude, while operator== squares it to compare with
  // a squared length.
  static constexpr float kEpsilon = 0.00001f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
  // Pass w = 1 for a point, so that a matrix translation applies to it; the default 0 suits a
  // direction.
  constexpr explicit Vector4(Vector3 v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
  constexpr explicit Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
  // Drops w without dividing by it, so a projected point has to be divided by w before this
  // conversion.
  constexpr explicit operator Vector3() const { return {x, y, z}; }
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Vector4 positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  }
  static constexpr Vector4 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  // Component 0 (x) to 3 (w).
  constexpr float& operator[](int i) {
    // Precondition: 0 <= i < 4. The returned reference lets callers write the component in place.
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  constexpr void Scale(Vector4 s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
    w *= s.w;
  }

  // The test is strictly greater, so a length of exactly kEpsilon gives zero, and so does a NaN
  // length. For example (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
  static Vector4 Normalize(Vector4 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? Vector4(v.x / mag, v.y / mag, v.z / mag, v.w / mag) : zero();
  }
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  // Clamping t keeps the result between a and b. From 0 to 10 with t = 1.5, a component gives 10
  // here and 15 in LerpUnclamped.
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static float Distance(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude(); }
  static float Magnitude(Vector4 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector4 v) { return v.sqrMagnitude(); }
  // Scales b by dot(a, b) / dot(b, b), so b need not be normalised. For a = (3, 4, 0, 0) and b =
  // (2, 0, 0, 0), s = 6 / 4 = 1.5 and the result is (3, 0, 0, 0). A zero b gives zero.
  static constexpr Vector4 Project(Vector4 a, Vector4 b) {
    float d = Dot(b, b);
    float s = d != 0.0f ? Dot(a, b) / d : 0.0f;
    return {b.x * s, b.y * s, b.z * s, b.w * s};
  }
  // Moves current towards target by at most maxDistanceDelta.
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 to(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    float sqdist = to.sqrMagnitude();
    // Returning target itself makes the arrival exact and prevents overshoot, and the zero test
    // keeps the division below away from a zero distance. A negative maxDistanceDelta has to skip
    // the reach test, because its square is positive; s then turns negative and the point moves
    // away from target.
    if (sqdist == 0.0f || (maxDistanceDelta >= 0.0f && sqdist <= maxDistanceDelta * maxDistanceDelta)) return target;
    // The fraction of the way to go: a step of 4 over a distance of 10 gives 0.4.
    float s = maxDistanceDelta / std::sqrt(sqdist);
    return {current.x + to.x * s, current.y + to.y * s, current.z + to.z * s, current.w + to.w * s};
  }

  constexpr Vector4& operator+=(Vector4 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(Vector4 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float d) {
    x *= d;
    y *= d;
    z *= d;
    w *= d;
    return *this;
  }
  constexpr Vector4& operator/=(float d) {
    x /= d;
    y /= d;
    z /= d;
    w /= d;
    return *this;
  }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Approximate: true when the difference is shorter than 1e-5.
constexpr bool operator==(Vector4 a, Vector4 b) {
  // The tolerance means that a == b and b == c do not imply a == c. A NaN difference compares
  // unequal, which includes subtracting two equal infinities.
  return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

// "(x, y, z, w)" for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace engine
