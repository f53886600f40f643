/*
 * Builds planes satisfying dot(normal, p) + distance = 0, intersects them with rays, and prints
 * both types.
 */
#include "engine/core/Ray.h"

#include <ostream>

namespace engine {

Plane::Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()) {
  distance = -Vector3::Dot(normal, inPoint);
}

Plane::Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : normal(Vector3::Cross(b - a, c - a).normalized()) {
  distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::Dot(ray.direction, normal);
  float ndot = -Vector3::Dot(ray.origin, normal) - distance;
  if (Mathf::Approximately(vdot, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // With normal (0, 1, 0), distance 0, origin y 5 and direction y -1, ndot is -5 and enter is 5. A
  // plane behind the origin returns false but leaves enter negative.
  enter = ndot / vdot;
  return enter > 0.0f;
}

std::ostream& operator<<(std::ostream& os, const Ray& r) {
  return os << "Origin: " << r.origin << ", Dir: " << r.direction;
}

std::ostream& operator<<(std::ostream& os, const Plane& p) {
  return os << "(normal:" << p.normal << ", distance:" << p.distance << ')';
}

}  // namespace engine
