#include "engine/core/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test. A zero direction component gives +-infinity for that slab, which the min/max below
  // handle, except for 0 * inf when the origin lies exactly on a face: treat that slab as "inside
  // or not" directly.
  Vector3 lo = min(), hi = max();
  float tNear = Mathf::NegativeInfinity;
  float tFar = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i];
    float d = ray.direction[i];
    if (d == 0.0f) {
      if (o < lo[i] || o > hi[i]) {
        distance = 0.0f;
        return false;
      }
      continue;
    }
    float inv = 1.0f / d;
    float t0 = (lo[i] - o) * inv;
    float t1 = (hi[i] - o) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
  }
  if (tNear > tFar || tFar < 0.0f) {
    distance = 0.0f;
    return false;
  }
  distance = std::isinf(tNear) ? 0.0f : tNear;  // only a zero direction leaves tNear unset
  return true;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
