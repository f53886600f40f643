// Bounds: an axis-aligned box (renderer and collider bounds, culling, picking).
//
// Stored as center and extents (half the size), as in the original engine library. Contains and
// Intersects count the faces as inside; Encapsulate grows the box to include a point or another box.
#pragma once

#include <iosfwd>

#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // From a centre and a full size.
  constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(Vector3 s) { extents = s * 0.5f; }
  constexpr void SetMin(Vector3 v) { SetMinMax(v, max()); }
  constexpr void SetMax(Vector3 v) { SetMinMax(min(), v); }
  constexpr void SetMinMax(Vector3 newMin, Vector3 newMax) {
    extents = (newMax - newMin) * 0.5f;
    center = newMin + extents;
  }

  // Grows the box so that it contains point.
  constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  // Grows the box so that it contains b.
  constexpr void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size by amount along every axis (the extents by half of it).
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

  // Inside or on a face.
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // True when the boxes overlap or touch.
  constexpr bool Intersects(const Bounds& b) const {
    Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }
  // Whether the ray hits the box; distance is where it enters (negative when the origin is inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }
  // The point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const;
  // Squared distance from p to the box (0 when inside).
  float SqrDistance(Vector3 p) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

// "Center: (..), Extents: (..)" for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
