// Mathf: the scalar maths every other engine area builds on.
//
// Same names and the same definitions as the game-engine maths library the system's code was written
// against: angles in degrees, 32-bit floats, Round rounding half to even, Sign(0) == 1, the
// critically damped SmoothDamp, Repeat/PingPong/DeltaAngle on the wrapped line. Callers compare
// numbers produced here against numbers the original produced, so the formulas below are kept
// exactly as that library defines them, even where another form would be "nicer".
//
// Nothing here reads engine time: SmoothDamp and SmoothDampAngle take deltaTime as their last
// argument; the scene layer adds overloads that pass the frame's delta time.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
// Smallest positive float (a denormal), as the original defines it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// --- Plain functions of one or two values --------------------------------------------------------
inline float Sin(float f) { return std::sin(f); }
inline float Cos(float f) { return std::cos(f); }
inline float Tan(float f) { return std::tan(f); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float p) { return std::exp(p); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Ceil(float f) { return std::ceil(f); }
inline float Floor(float f) { return std::floor(f); }
// Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float f);
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int RoundToInt(float f) { return static_cast<int>(Round(f)); }

constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
constexpr int Abs(int v) { return v < 0 ? -v : v; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }
// Smallest/largest of a list; 0 for an empty list, as in the original.
float Min(std::initializer_list<float> values);
int Min(std::initializer_list<int> values);
float Max(std::initializer_list<float> values);
int Max(std::initializer_list<int> values);

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// --- Interpolation --------------------------------------------------------------------------------
// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Hermite smoothing of t in [0, 1] between from and to.
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
constexpr float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// True when a and b differ by less than a millionth of the larger, or by a few denormals.
bool Approximately(float a, float b);

// --- Wrapping and angles ----------------------------------------------------------------------
// t wrapped into [0, length].
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}
// Shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Lerp for angles in degrees that goes the short way round.
inline float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}
// MoveTowards for angles in degrees that goes the short way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float deltaAngle = DeltaAngle(current, target);
  if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
  target = current + deltaAngle;
  return MoveTowards(current, target, maxDelta);
}

// --- Damping --------------------------------------------------------------------------------------
// Critically damped spring towards target; reaches it in roughly smoothTime seconds and never
// overshoots. currentVelocity is the caller's state between calls. Pass Infinity as maxSpeed for no
// speed limit.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// SmoothDamp for angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);

// --- Powers of two --------------------------------------------------------------------------------
constexpr bool IsPowerOfTwo(int value) { return (value & (value - 1)) == 0; }
// Smallest power of two >= value (0 for 0).
constexpr int NextPowerOfTwo(int value) {
  auto v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 16;
  v |= v >> 8;
  v |= v >> 4;
  v |= v >> 2;
  v |= v >> 1;
  return static_cast<int>(v + 1u);
}
// The power of two nearest to value (the larger one on a tie).
constexpr int ClosestPowerOfTwo(int value) {
  int next = NextPowerOfTwo(value);
  int prev = next >> 1;
  return (value - prev < next - value) ? prev : next;
}

// --- Noise and colour space -----------------------------------------------------------------------
// Smooth 2-D gradient noise, roughly in [0, 1] (it may stray slightly outside). Deterministic.
float PerlinNoise(float x, float y);
// sRGB transfer curve: gamma-encoded component to linear, and back.
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

}  // namespace engine::Mathf
