#include "engine/core/Quaternion.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Row-major 3x3 rotation matrix, only for building quaternions here.
struct Rot3 {
  double m[3][3];
};

// Shoemake's method. Taking the largest of w, x, y, z as the pivot keeps it exact to float precision;
// the pivot comes out positive, which fixes the sign of the result the way the original does.
Quaternion FromRotationMatrix(const Rot3& r) {
  double q[4];  // x, y, z, w
  double trace = r.m[0][0] + r.m[1][1] + r.m[2][2];
  if (trace > 0.0) {
    double root = std::sqrt(trace + 1.0);
    q[3] = 0.5 * root;
    root = 0.5 / root;
    q[0] = (r.m[2][1] - r.m[1][2]) * root;
    q[1] = (r.m[0][2] - r.m[2][0]) * root;
    q[2] = (r.m[1][0] - r.m[0][1]) * root;
  } else {
    constexpr int kNext[3] = {1, 2, 0};
    int i = 0;
    if (r.m[1][1] > r.m[0][0]) i = 1;
    if (r.m[2][2] > r.m[i][i]) i = 2;
    int j = kNext[i];
    int k = kNext[j];
    double root = std::sqrt(r.m[i][i] - r.m[j][j] - r.m[k][k] + 1.0);
    q[i] = 0.5 * root;
    root = 0.5 / root;
    q[3] = (r.m[k][j] - r.m[j][k]) * root;
    q[j] = (r.m[j][i] + r.m[i][j]) * root;
    q[k] = (r.m[k][i] + r.m[i][k]) * root;
  }
  double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  return {static_cast<float>(q[0] / n), static_cast<float>(q[1] / n), static_cast<float>(q[2] / n),
          static_cast<float>(q[3] / n)};
}

// Wraps degrees into [0, 360), except that values a hair below 0 (or 360) come out as tiny
// negatives rather than as 359.99..., which is what the original does.
float MakePositive(double degrees) {
  constexpr double kNegativeFlip = -0.0001 * kRad2DegD;
  constexpr double kPositiveFlip = 360.0 + kNegativeFlip;
  degrees = std::fmod(degrees, 360.0);
  if (degrees < kNegativeFlip) degrees += 360.0;
  else if (degrees > kPositiveFlip) degrees -= 360.0;
  return static_cast<float>(degrees);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // q = qy * qx * qz, multiplied out.
  double hx = x * kDeg2RadD * 0.5;
  double hy = y * kDeg2RadD * 0.5;
  double hz = z * kDeg2RadD * 0.5;
  double cx = std::cos(hx), sx = std::sin(hx);
  double cy = std::cos(hy), sy = std::sin(hy);
  double cz = std::cos(hz), sz = std::sin(hz);
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  // With half angles X, Y, Z of q = qy * qx * qz:
  //   w + x = (cX + sX) cos(Y - Z)   y - z = (cX + sX) sin(Y - Z)
  //   w - x = (cX - sX) cos(Y + Z)   y + z = (cX - sX) sin(Y + Z)
  // and X in [-45, 45] degrees makes both factors non-negative. Working from the components directly
  // (not from a matrix) keeps the result accurate right up to the gimbal lock.
  double qx = x, qy = y, qz = z, qw = w;
  double a = std::hypot(qw + qx, qy - qz);  // cX + sX
  double b = std::hypot(qw - qx, qy + qz);  // cX - sX
  double halfX = std::atan2(a - b, a + b);
  double sum = std::atan2(qy + qz, qw - qx);   // Y + Z
  double diff = std::atan2(qy - qz, qw + qx);  // Y - Z
  constexpr double kLock = 1e-6;
  double ex, ey, ez;
  if (b <= kLock * (a + b)) {
    // x = +90: only y - z is defined; z reads 0.
    ex = 90.0;
    ey = 2.0 * diff * kRad2DegD;
    ez = 0.0;
  } else if (a <= kLock * (a + b)) {
    // x = -90: only y + z is defined; z reads 0.
    ex = -90.0;
    ey = 2.0 * sum * kRad2DegD;
    ez = 0.0;
  } else {
    ex = 2.0 * halfX * kRad2DegD;
    ey = (sum + diff) * kRad2DegD;
    ez = (sum - diff) * kRad2DegD;
  }
  return {MakePositive(ex), MakePositive(ey), MakePositive(ez)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  double mag = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                         static_cast<double>(axis.z) * axis.z);
  if (mag < kEpsilon) return identity();
  double half = angle * kDeg2RadD * 0.5;
  double s = std::sin(half) / mag;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  float mag = forward.magnitude();
  if (mag < Vector3::kEpsilon) return identity();
  Vector3 zAxis = forward / mag;
  Vector3 xAxis = Vector3::Cross(upwards, zAxis);
  float xMag = xAxis.magnitude();
  if (xMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward(), zAxis);
  xAxis /= xMag;
  Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
  Rot3 r{{{xAxis.x, yAxis.x, zAxis.x}, {xAxis.y, yAxis.y, zAxis.y}, {xAxis.z, yAxis.z, zAxis.z}}};
  return FromRotationMatrix(r);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  float fromMag = from.magnitude();
  float toMag = to.magnitude();
  if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) return identity();
  double f[3] = {from.x / fromMag, from.y / fromMag, from.z / fromMag};
  double t[3] = {to.x / toMag, to.y / toMag, to.z / toMag};
  double e = f[0] * t[0] + f[1] * t[1] + f[2] * t[2];
  Rot3 r{};
  if (std::fabs(e) > 1.0 - 1e-6) {
    // (Anti)parallel: two reflections through a helper axis chosen as the one most perpendicular to
    // from (Möller and Hughes). For opposite directions this turns 180 degrees about cross(from, p).
    double p[3] = {0.0, 0.0, 0.0};
    if (std::fabs(f[0]) < std::fabs(f[1])) {
      p[std::fabs(f[0]) < std::fabs(f[2]) ? 0 : 2] = 1.0;
    } else {
      p[std::fabs(f[1]) < std::fabs(f[2]) ? 1 : 2] = 1.0;
    }
    double u[3] = {p[0] - f[0], p[1] - f[1], p[2] - f[2]};
    double v[3] = {p[0] - t[0], p[1] - t[1], p[2] - t[2]};
    double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    double vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    double uv = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    double c1 = 2.0 / uu, c2 = 2.0 / vv, c3 = c1 * c2 * uv;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) r.m[i][j] = -c1 * u[i] * u[j] - c2 * v[i] * v[j] + c3 * v[i] * u[j];
      r.m[i][i] += 1.0;
    }
  } else {
    double c[3] = {f[1] * t[2] - f[2] * t[1], f[2] * t[0] - f[0] * t[2], f[0] * t[1] - f[1] * t[0]};
    double h = 1.0 / (1.0 + e);
    r.m[0][0] = e + h * c[0] * c[0];
    r.m[0][1] = h * c[0] * c[1] - c[2];
    r.m[0][2] = h * c[0] * c[2] + c[1];
    r.m[1][0] = h * c[0] * c[1] + c[2];
    r.m[1][1] = e + h * c[1] * c[1];
    r.m[1][2] = h * c[1] * c[2] - c[0];
    r.m[2][0] = h * c[0] * c[2] - c[1];
    r.m[2][1] = h * c[1] * c[2] + c[0];
    r.m[2][2] = e + h * c[2] * c[2];
  }
  return FromRotationMatrix(r);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double dot = Dot(a, b);
  double sign = 1.0;
  if (dot < 0.0) {  // take the shorter arc
    dot = -dot;
    sign = -1.0;
  }
  double wa, wb;
  if (dot < 1.0 - 1e-6) {
    double angle = std::acos(dot);
    double s = std::sin(angle);
    wa = std::sin((1.0 - t) * angle) / s;
    wb = std::sin(t * angle) / s * sign;
  } else {
    wa = 1.0 - t;
    wb = t * sign;
  }
  Quaternion r(static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
               static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb));
  return Normalize(r);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  float wb = Dot(a, b) < 0.0f ? -t : t;
  float wa = 1.0f - t;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < Mathf::Epsilon) return {-q.x, -q.y, -q.z, q.w};
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float mag = std::sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  double qw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = static_cast<float>(2.0 * std::acos(qw) * kRad2DegD);
  double s = std::sqrt(1.0 - qw * qw);
  if (s < 1e-6) {
    axis = Vector3::right();
    return;
  }
  axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
