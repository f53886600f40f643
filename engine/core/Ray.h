// Ray, Ray2D and Plane: the lines and planes that picking, physics queries and placement use.
//
// A ray's direction is normalised when the ray is constructed (assign `direction` directly only
// with a unit vector). A plane is the set of points p with Dot(normal, p) + distance == 0; its normal
// is normalised on construction, and the side the normal points to is the positive side.
#pragma once

#include <iosfwd>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

  // The point distance units along the ray.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction;

  constexpr Ray2D() = default;
  Ray2D(Vector2 origin, Vector2 direction) : origin(origin), direction(direction.normalized()) {}

  constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through inPoint, facing inNormal.
  Plane(Vector3 inNormal, Vector3 inPoint);
  // Facing inNormal, at signed distance d from the origin along -normal (Dot(normal, p) + d == 0).
  Plane(Vector3 inNormal, float d);
  // Through a, b and c; the normal faces the side from which they run clockwise (left-handed).
  Plane(Vector3 a, Vector3 b, Vector3 c);

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
  void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
  // The same plane facing the other way.
  constexpr Plane flipped() const {
    Plane p;
    p.normal = -normal;
    p.distance = -distance;
    return p;
  }
  constexpr void Flip() { *this = flipped(); }
  // Moves the plane by translation.
  constexpr void Translate(Vector3 translation) { distance += Vector3::Dot(normal, translation); }

  // Signed distance: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  // True when p is on the positive side.
  constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  constexpr bool SameSide(Vector3 a, Vector3 b) const {
    float da = GetDistanceToPoint(a);
    float db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
  }
  constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  // Distance along the ray to the plane in enter. False if the ray is parallel (enter = 0) or the
  // plane lies behind the origin (enter is then the negative distance).
  bool Raycast(const Ray& ray, float& enter) const;
};

// For logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Ray& r);
std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace engine
