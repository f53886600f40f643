/*
 * Implements the 3-D vector operations too long for inline code: angles, projections, limited
 * moves, spherical interpolation and smoothing. Slerp and RotateTowards treat direction and length
 * separately, turning a unit direction with RotateAbout and then scaling it. Where a cross product
 * would be too short to give an axis, they fall back to a straight-line move or to
 * AnyPerpendicular, which also rescues OrthoNormalize from a degenerate tangent.
 */
#include "engine/core/Vector3.h"

#include <ostream>

namespace engine {

namespace {

// Some unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(Vector3 n) {
  constexpr float kOneOverSqrt2 = 0.70710678f;
  // Picks the pair of components whose squares sum to at least about 0.5, so the root is never
  // near zero. For n = (0, 0, 1) the result is (0, -1, 0).
  if (std::fabs(n.z) > kOneOverSqrt2) {
    float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
    return {0.0f, -n.z * k, n.y * k};
  }
  float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
  return {-n.y * k, n.x * k, 0.0f};
}

// v turned by angle radians about the unit axis (Rodrigues). With axis = cross(a, b) this turns a
// towards b.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle) {
  float c = std::cos(angle);
  float s = std::sin(angle);
  // The last term keeps the part of v along the axis. Callers here pass an axis at right angles to
  // v, so the length of v is preserved.
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// a moved towards b by at most maxDelta.
float ClampedMove(float a, float b, float maxDelta) {
  float delta = b - a;
  // Moving 5 towards 2 by at most 1 gives 4; Min stops the move at b.
  return delta > 0.0f ? a + Mathf::Min(delta, maxDelta) : a - Mathf::Min(-delta, maxDelta);
}

}  // namespace

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The axis decides which side counts as positive: negating it flips the sign of the result.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives a
  // dot of 6, then (12, 0, 0) / 4 = (3, 0, 0).
  return onNormal * Dot(vector, onNormal) / sqrMag;
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  float sqrMag = Dot(planeNormal, planeNormal);
  // No usable normal means nothing to remove, which matches Project returning zero for the same
  // input.
  if (sqrMag < Mathf::Epsilon) return vector;
  return vector - planeNormal * Dot(vector, planeNormal) / sqrMag;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 to = target - current;
  float sqdist = to.sqrMagnitude();
  if (sqdist == 0.0f || (maxDistanceDelta >= 0.0f && sqdist <= maxDistanceDelta * maxDistanceDelta)) return target;
  float dist = std::sqrt(sqdist);
  return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta,
          current.z + to.z / dist * maxDistanceDelta};
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqrmag = v.sqrMagnitude();
  if (sqrmag > maxLength * maxLength) {
    float mag = std::sqrt(sqrmag);
    return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
  }
  return v;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float aMag = a.magnitude();
  float bMag = b.magnitude();
  // A vector this short has no dependable direction to turn, so the ends are blended in a straight
  // line.
  if (aMag < kEpsilon || bMag < kEpsilon) return LerpUnclamped(a, b, t);
  // Length is blended apart from direction: halfway from (2, 0, 0) to (0, 4, 0) is length 3 at 45
  // degrees, about (2.12, 2.12, 0).
  float length = Mathf::LerpUnclamped(aMag, bMag, t);
  Vector3 aDir = a / aMag;
  float dot = Dot(a, b) / (aMag * bMag);
  // Nearly parallel vectors have a cross product close to zero, which gives no reliable axis.
  if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
  if (dot < -1.0f + kEpsilon) {
    // Opposite directions: any great circle will do.
    return RotateAbout(aDir, AnyPerpendicular(aDir), Mathf::PI * t) * length;
  }
  Vector3 axis = Normalize(Cross(a, b));
  // The two tests above leave dot strictly between -1 and 1, so acos needs no clamp.
  return RotateAbout(aDir, axis, std::acos(dot) * t) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  float aMag = current.magnitude();
  float bMag = target.magnitude();
  if (aMag > kEpsilon && bMag > kEpsilon) {
    Vector3 aDir = current / aMag;
    Vector3 bDir = target / bMag;
    float dot = Dot(aDir, bDir);
    // The directions already agree, so in effect only the length is left to change.
    if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    float length = ClampedMove(aMag, bMag, maxMagnitudeDelta);
    if (dot < -1.0f + kEpsilon) return RotateAbout(aDir, AnyPerpendicular(aDir), maxRadiansDelta) * length;
    float angle = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
    Vector3 axis = Normalize(Cross(aDir, bDir));
    // Capping at the full angle stops the turn at target's direction; a negative maxRadiansDelta
    // turns away from it.
    return RotateAbout(aDir, axis, Mathf::Min(maxRadiansDelta, angle)) * length;
  }
  return MoveTowards(current, target, maxMagnitudeDelta);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal = Normalize(normal);
  // The normal must already have unit length, or this would subtract the wrong amount. Normal (0,
  // 2, 0) with tangent (1, 1, 0) ends as (0, 1, 0) and (1, 0, 0).
  tangent -= normal * Dot(normal, tangent);
  float mag = tangent.magnitude();
  tangent = mag > kEpsilon ? tangent / mag : AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  OrthoNormalize(normal, tangent);
  binormal -= normal * Dot(normal, binormal) + tangent * Dot(tangent, binormal);
  float mag = binormal.magnitude();
  // A binormal lying in the plane of the other two has nothing left after the subtraction; the
  // cross product of two perpendicular unit vectors already has length 1.
  binormal = mag > kEpsilon ? binormal / mag : Cross(normal, tangent);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Same spring as Mathf::SmoothDamp, with the speed limit on the length of the change.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 change = current - target;
  Vector3 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sqrmag = change.sqrMagnitude();
  // With maxSpeed 10 and smoothTime 0.5, a gap of 20 is treated as 5.
  if (sqrmag > maxChange * maxChange) change = change / std::sqrt(sqrmag) * maxChange;
  target = current - change;

  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  // The new velocity must be computed from the old one before output is tested, since the
  // overshoot branch overwrites it.
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;

  // Never step past the target.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    // output now equals originalTo, so the velocity becomes zero and the next call starts from
    // rest.
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
