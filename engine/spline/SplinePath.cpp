/*
 * Turns a fraction of the run into a point or direction. Locate picks a segment and the parameter
 * u inside it, Point supplies the four surrounding control points, and a cubic in u, or its
 * derivative for tangents, blends them in local space before the transform takes the result to
 * world space.
 */
#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/scene/Transform.h"

namespace engine {

void SplinePath::Reflect(TypeBuilder<SplinePath>& t) {
  t.Field("points", &SplinePath::points).Field("closed", &SplinePath::closed);
}

Vector3 SplinePath::Point(int i) const {
  const int n = static_cast<int>(points.size());
  // C++ % keeps the sign, hence the second step: with n = 4, i = -1 gives -1, then 3, the last
  // point.
  if (closed) return points[static_cast<size_t>(((i % n) + n) % n)];
  return points[static_cast<size_t>(std::clamp(i, 0, n - 1))];
}

void SplinePath::Locate(float t, int& segment, float& u) const {
  const int n = static_cast<int>(points.size());
  const int segments = closed ? n : n - 1;
  if (closed) t = t - std::floor(t);
  else t = std::clamp(t, 0.0f, 1.0f);
  const float x = t * static_cast<float>(segments);
  // At t = 1 an open path of four points has x = 3; the limit keeps segment 2 with u = 1, its end.
  segment = std::min(static_cast<int>(std::floor(x)), segments - 1);
  u = x - static_cast<float>(segment);
}

Vector3 SplinePath::EvaluateLocal(float t) const {
  if (points.empty()) return Vector3::zero();
  if (points.size() == 1) return points.front();
  int i = 0;
  float u = 0;
  Locate(t, i, u);
  const Vector3 p0 = Point(i - 1), p1 = Point(i), p2 = Point(i + 1), p3 = Point(i + 2);
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

Vector3 SplinePath::LocalTangent(float t) const {
  if (points.size() < 2) return Vector3::zero();
  int i = 0;
  float u = 0;
  Locate(t, i, u);
  const Vector3 p0 = Point(i - 1), p1 = Point(i), p2 = Point(i + 1), p3 = Point(i + 2);
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) * 0.5f;
}

Vector3 SplinePath::EvaluatePosition(float t) const {
  const Vector3 local = points.empty() ? Vector3::zero() : EvaluateLocal(t);
  return transform()->TransformPoint(local);
}

Vector3 SplinePath::EvaluateTangent(float t) const {
  const Vector3 d = transform()->TransformDirection(LocalTangent(t));
  // Coinciding points can give a near-zero derivative, which has no usable direction.
  return d.magnitude() < 1e-6f ? Vector3::zero() : d.normalized();
}

}  // namespace engine
