// Random: the engine's process-wide random source, and a seedable runtime-style generator.
//
// Random has the game-engine library's static interface: Range(int, int) with an exclusive
// maximum, Range(float, float) with both ends inclusive, value in [0, 1], InitState(seed) to make
// a sequence repeatable, and state()/SetState() to save and restore a position in it. All callers
// share one generator; it is main-thread state like the rest of the engine, guarded by a mutex only
// so that a stray call from a worker cannot corrupt it.
//
// The generator is xoshiro128** (four 32-bit words of state, seeded through splitmix64). Sequences
// are repeatable for a given seed on every machine, but they are not the original library's
// sequences: nothing may depend on particular values, only on ranges and repeatability.
//
// At start-up, and on every ResetProcessState(), the shared state is seeded from the clock and the
// system's entropy source, as the original seeds itself per run. Tests that need fixed values call
// InitState first.
//
// The unit circle and sphere helpers return plain arrays so that this header stays free of the
// vector types; the library's vector-typed insideUnitCircle/insideUnitSphere/onUnitSphere are thin
// wrappers over them, to be added where the vector types are available.
//
// SystemRandom mirrors the runtime's System.Random class: an object with its own seed, Next()
// in [0, int max), Next(max), Next(min, max) with an exclusive max, NextDouble() in [0, 1).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {

class Random {
 public:
  // A saved position of the shared sequence.
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  // Restarts the shared sequence from seed: the same seed gives the same values afterwards.
  static void InitState(int seed);
  // The current position of the shared sequence, and a way back to it.
  static State state();
  static void SetState(const State& state);

  // A float in [0, 1], both ends included.
  static float value();
  // An int in [minInclusive, maxExclusive); minInclusive itself when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max], both ends included (the order of the two does not matter).
  static float Range(float minInclusive, float maxInclusive);

  // A uniform point inside (or on) the unit circle, as {x, y}.
  static std::array<float, 2> PointInsideUnitCircle();
  // A uniform point inside (or on) the unit sphere, as {x, y, z}.
  static std::array<float, 3> PointInsideUnitSphere();
  // A uniform point on the unit sphere's surface, as {x, y, z}.
  static std::array<float, 3> PointOnUnitSphere();
};

class SystemRandom {
 public:
  // Seeded from the clock and the system's entropy source.
  SystemRandom();
  // Seeded: the same seed gives the same sequence.
  explicit SystemRandom(int seed);

  // An int in [0, 2147483647).
  int Next();
  // An int in [0, maxExclusive); 0 when maxExclusive is 0; throws OutOfRangeError when negative.
  int Next(int maxExclusive);
  // An int in [minInclusive, maxExclusive); minInclusive when they are equal; throws
  // OutOfRangeError when minInclusive > maxExclusive.
  int Next(int minInclusive, int maxExclusive);
  // A double in [0, 1).
  double NextDouble();
  // Fills the bytes with random values.
  void NextBytes(std::span<uint8_t> bytes);

 private:
  uint32_t NextUInt();
  std::array<uint32_t, 4> s_{};
};

}  // namespace engine
