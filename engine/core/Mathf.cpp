#include "engine/core/Mathf.h"

#include <array>
#include <utility>

namespace engine::Mathf {

float Round(float f) {
  // Not std::nearbyint: that follows the thread's rounding mode, and this must not.
  float r = std::round(f);  // halves away from zero
  if (Abs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
  return r;
}

float Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v < m ? v : m;
  return m;
}

int Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) m = v < m ? v : m;
  return m;
}

float Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v > m ? v : m;
  return m;
}

int Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) m = v > m ? v : m;
  return m;
}

bool Approximately(float a, float b) {
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // Critically damped spring with the exponential replaced by its Padé-like approximation, exactly as
  // the original computes it (numbers downstream depend on this form).
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;

  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;

  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;

  // Never step past the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

namespace {

// Improved gradient noise (fade 6t^5 - 15t^4 + 10t^3, 12 edge gradients) evaluated on the z = 0 plane.
// The permutation is a fixed shuffle so results are the same in every run and on every machine.
struct NoiseTable {
  std::array<std::uint8_t, 512> p{};
  NoiseTable() {
    std::array<std::uint8_t, 256> perm{};
    for (int i = 0; i < 256; ++i) perm[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
      std::swap(perm[i], perm[j]);
    }
    for (int i = 0; i < 512; ++i) p[i] = perm[i & 255];
  }
};

const NoiseTable& Noise() {
  static const NoiseTable table;
  return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Grad(int hash, float x, float y) {
  // The 3-D edge gradients with z = 0.
  int h = hash & 15;
  float u = h < 8 ? x : y;
  float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

}  // namespace

float PerlinNoise(float x, float y) {
  const auto& p = Noise().p;
  float fx = std::floor(x);
  float fy = std::floor(y);
  int xi = static_cast<int>(fx) & 255;
  int yi = static_cast<int>(fy) & 255;
  x -= fx;
  y -= fy;
  float u = Fade(x);
  float v = Fade(y);
  int a = p[xi] + yi;
  int b = p[xi + 1] + yi;
  float n = LerpUnclamped(LerpUnclamped(Grad(p[p[a]], x, y), Grad(p[p[b]], x - 1.0f, y), u),
                          LerpUnclamped(Grad(p[p[a + 1]], x, y - 1.0f), Grad(p[p[b + 1]], x - 1.0f, y - 1.0f), u),
                          v);
  return (n + 1.0f) * 0.5f;
}

float GammaToLinearSpace(float value) {
  if (value <= 0.04045f) return value / 12.92f;
  if (value < 1.0f) return std::pow((value + 0.055f) / 1.055f, 2.4f);
  return std::pow(value, 2.2f);
}

float LinearToGammaSpace(float value) {
  if (value <= 0.0f) return 0.0f;
  if (value <= 0.0031308f) return 12.92f * value;
  if (value < 1.0f) return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
  return std::pow(value, 1.0f / 2.2f);
}

}  // namespace engine::Mathf
