/*
 * Holds the 2-D vector operations that need a square root, an arc cosine or several steps. They
 * keep no state of their own; SmoothDamp relies on its caller to pass the same velocity back each
 * frame.
 */
#include "engine/core/Vector2.h"

#include <ostream>

namespace engine {

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  float toX = target.x - current.x;
  float toY = target.y - current.y;
  float sqdist = toX * toX + toY * toY;
  // Returning target itself makes arrival exact and keeps a zero distance out of the division
  // below. A negative maxDistanceDelta skips the second test and moves away from target.
  if (sqdist == 0.0f || (maxDistanceDelta >= 0.0f && sqdist <= maxDistanceDelta * maxDistanceDelta)) return target;
  float dist = std::sqrt(sqdist);
  return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta};
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float sqrmag = v.sqrMagnitude();
  if (sqrmag > maxLength * maxLength) {
    float mag = std::sqrt(sqrmag);
    return {v.x / mag * maxLength, v.y / mag * maxLength};
  }
  return v;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Same spring as Mathf::SmoothDamp, with the speed limit on the length of the change.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: smoothTime 0.5 and deltaTime 0.1 give x = 0.4 and a
  // factor of about 0.670.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector2 change = current - target;
  Vector2 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sqrmag = change.sqrMagnitude();
  if (sqrmag > maxChange * maxChange) change = change / std::sqrt(sqrmag) * maxChange;
  target = current - change;

  Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector2 output = target + (change + temp) * exp;

  // Never step past the target.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

}  // namespace engine
