// Vector2: a 2-D point or direction (screen positions, UI sizes, texture coordinates).
//
// Plain value type with the original engine library's names and semantics: == is approximate (the
// squared length of the difference is below 1e-10), normalising a vector shorter than 1e-5 gives
// zero, Angle is unsigned degrees, and * / between two Vector2 values work component by component.
// Vector3 converts to and from Vector2 with explicit constructors (see Vector3.h).
#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/core/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 0.00001f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

  // Component 0 (x) or 1 (y).
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // This vector with length 1, or zero if it is too short to have a direction.
  Vector2 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Multiplies component by component in place.
  constexpr void Scale(Vector2 s) {
    x *= s.x;
    y *= s.y;
  }

  static Vector2 Normalize(Vector2 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static float Magnitude(Vector2 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector2 v) { return v.sqrMagnitude(); }
  // The vector rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  // Unsigned angle between the two directions in degrees, [0, 180]; 0 if either is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Angle with the sign of the 2-D cross product: positive when to lies counter-clockwise of from.
  static float SignedAngle(Vector2 from, Vector2 to);
  // Moves current towards target by at most maxDistanceDelta.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // The vector shortened to maxLength if it is longer.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // Vector form of Mathf::SmoothDamp (the speed limit applies to the vector's length).
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float d) {
    x *= d;
    y *= d;
    return *this;
  }
  constexpr Vector2& operator/=(float d) {
    x /= d;
    y /= d;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Approximate: true when the difference is shorter than 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) {
  float dx = a.x - b.x;
  float dy = a.y - b.y;
  return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

// "(x, y)" for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace engine
