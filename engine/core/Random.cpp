/*
 * Draws the engine's random integers, floats and points from 128-bit xoshiro states. Random shares
 * one state behind a mutex, while each SystemRandom owns its words and takes no lock. Seeding for
 * both goes through Seeded, raw words come from NextWord, and bounded integers go through Below.
 * First use of the shared state fills it from entropy and registers its reset, so a sequence
 * started by InitState lasts only until the next ResetProcessState.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

#include "engine/core/Error.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

using Words = std::array<uint32_t, 4>;

// k must stay in 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// xoshiro128**: small, fast and statistically sound for games; never all-zero after seeding.
uint32_t NextWord(Words& s) {
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] changes below. The XOR steps feed on each other's updated words, so
  // reordering them changes the sequence.
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

// Advances x by a fixed step and scrambles a copy, so repeated calls on the same x give different
// words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Words Seeded(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  Words s{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
          static_cast<uint32_t>(b >> 32)};
  // All zeros is a fixed point of NextWord, which would then return 0 forever.
  if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0) s[0] = 1;
  return s;
}

// std::random_device may be deterministic on some platforms, so the clock is mixed in to vary the
// seed between runs.
uint64_t EntropySeed() {
  std::random_device device;
  uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<uint64_t>(device()) << 32 ^ device()) ^ clock;
}

// A uniform integer in [0, range) without modulo bias (Lemire's multiply-and-reject).
template <class Next>
uint32_t Below(uint32_t range, Next next) {
  uint64_t m = static_cast<uint64_t>(next()) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    // Equals 2^32 mod range, the count of low values to reject. For range 6 it is 4, so products
    // whose low half is 0 to 3 are redrawn. The outer test skips this division for most small
    // ranges.
    uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = static_cast<uint64_t>(next()) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

struct Shared {
  std::mutex mutex;
  Words words = Seeded(EntropySeed());
};

Shared& SharedState() {
  static Shared shared;
  // Initialised once, after shared, so the reset finds a constructed object; being static, shared
  // needs no capture.
  static const bool registered = [] {
    RegisterProcessReset([] {
      std::lock_guard lock(shared.mutex);
      shared.words = Seeded(EntropySeed());
    });
    return true;
  }();
  (void)registered;
  return shared;
}

// Locks for one word at a time, so draws from other threads can fall between the words of a
// multi-word result.
uint32_t SharedWord() {
  Shared& st = SharedState();
  std::lock_guard lock(st.mutex);
  return NextWord(st.words);
}

// 24 random bits over 2^24 - 1, so both 0 and 1 are reachable and every step is exact in float.
float UnitInclusive() { return static_cast<float>(SharedWord() >> 8) * (1.0f / 16777215.0f); }

}  // namespace

void Random::InitState(int seed) {
  Shared& st = SharedState();
  std::lock_guard lock(st.mutex);
  // Sign extension keeps negative seeds distinct from positive ones: -1 becomes 64 set bits.
  st.words = Seeded(static_cast<uint64_t>(static_cast<int64_t>(seed)));
}

Random::State Random::state() {
  Shared& st = SharedState();
  std::lock_guard lock(st.mutex);
  return State{st.words[0], st.words[1], st.words[2], st.words[3]};
}

void Random::SetState(const State& state) {
  Shared& st = SharedState();
  std::lock_guard lock(st.mutex);
  st.words = {state.s0, state.s1, state.s2, state.s3};
  if (st.words == Words{}) st.words[0] = 1;  // the all-zero state would repeat zeros forever
}

float Random::value() { return UnitInclusive(); }

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns without drawing, so the shared sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracting in 64 bits avoids int overflow; the widest span, 4294967295, still fits uint32_t.
  uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(range, SharedWord));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // std::clamp needs ordered bounds, and the arguments may come reversed.
  float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
  float v = minInclusive + (maxInclusive - minInclusive) * UnitInclusive();
  return std::clamp(v, lo, hi);  // rounding must never step outside the ends
}

// Redraws points from the square until one lands in the circle, so the number of words used varies
// per call.
std::array<float, 2> Random::PointInsideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

std::array<float, 3> Random::PointInsideUnitSphere() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
  }
}

std::array<float, 3> Random::PointOnUnitSphere() {
  for (;;) {
    auto p = PointInsideUnitSphere();
    float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // Dividing by a tiny length would magnify rounding error, so points close to the centre are
    // redrawn.
    if (len > 1e-4f) return {p[0] / len, p[1] / len, p[2] / len};
  }
}

// --- SystemRandom ----------------------------------------------------------------------------------

SystemRandom::SystemRandom() {
  Words w = Seeded(EntropySeed());
  std::copy(w.begin(), w.end(), s_.begin());
}

SystemRandom::SystemRandom(int seed) {
  // The XOR gives this generator a different sequence from Random::InitState with the same seed.
  Words w = Seeded(static_cast<uint64_t>(static_cast<int64_t>(seed)) ^ 0x5DEECE66Dull);
  std::copy(w.begin(), w.end(), s_.begin());
}

uint32_t SystemRandom::NextUInt() { return NextWord(s_); }

int SystemRandom::Next() { return static_cast<int>(Below(0x7FFFFFFFu, [this] { return NextUInt(); })); }

int SystemRandom::Next(int maxExclusive) {
  if (maxExclusive < 0) throw OutOfRangeError("Next: maxValue must be non-negative, got " + std::to_string(maxExclusive));
  if (maxExclusive == 0) return 0;
  return static_cast<int>(Below(static_cast<uint32_t>(maxExclusive), [this] { return NextUInt(); }));
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
  if (minInclusive > maxExclusive) {
    throw OutOfRangeError("Next: minValue " + std::to_string(minInclusive) + " is greater than maxValue " +
                          std::to_string(maxExclusive));
  }
  if (minInclusive == maxExclusive) return minInclusive;
  uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(range, [this] { return NextUInt(); }));
}

double SystemRandom::NextDouble() {
  // 53 random bits over 2^53: [0, 1) with every value exact.
  uint64_t bits = (static_cast<uint64_t>(NextUInt()) << 21) ^ (NextUInt() >> 11);
  return static_cast<double>(bits & ((uint64_t{1} << 53) - 1)) * (1.0 / 9007199254740992.0);
}

// Takes each word lowest byte first and drops what is left of the last one. Filling 5 bytes uses
// two words, so filling 2 and then 3 gives different bytes.
void SystemRandom::NextBytes(std::span<uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); i += 4) {
    uint32_t w = NextUInt();
    for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k) bytes[i + k] = static_cast<uint8_t>(w >> (8 * k));
  }
}

}  // namespace engine
