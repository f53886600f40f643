// Frame time of the engine.
//
// The player advances the clock once per frame (BeginFrame) by the frame's real duration: the
// measured one in a window, a fixed step when headless or under test. Scaled time follows
// timeScale; unscaled time and realtimeSinceStartup do not. realtimeSinceStartup reads the
// injectable real clock, so tests that install a manual clock control it exactly.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  // Seconds the current frame advanced scaled time (deltaTime = unscaledDeltaTime * timeScale).
  static float deltaTime();
  // Seconds the current frame took in real time.
  static float unscaledDeltaTime();
  // Scaled seconds since start, at the start of this frame.
  static float time();
  static double timeAsDouble();
  // Unscaled seconds since start, at the start of this frame.
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  // Seconds since start read from the real clock now (changes within a frame).
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  // Frames begun since start (the first frame is 1 while it runs; 0 before any frame).
  static int64_t frameCount();
  // Scale of game time; 0 pauses scaled time. Negative values are refused (argument error).
  static float timeScale();
  static void SetTimeScale(float scale);
  // Step of FixedUpdate (default 0.02 s) and the most real time one frame may count (0.3333 s).
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Scaled time of the FixedUpdate step being run.
  static float fixedTime();

  // --- for the player and tests -------------------------------------------------------------
  // The real clock in seconds since an arbitrary origin; the default is the steady clock.
  using Clock = std::function<double()>;
  static void SetClock(Clock clock);
  // Starts frame n+1, counting unscaledDelta real seconds (clamped to maximumDeltaTime).
  static void BeginFrame(double unscaledDelta);
  // Advances fixedTime by one fixed step; used by the player's FixedUpdate loop.
  static void AdvanceFixed();
  // Whether a fixed step is due for the current frame's time.
  static bool FixedStepDue();
  // Back to the start state (frame 0, time 0, scale 1) with the real clock's origin now.
  static void Reset();
};

}  // namespace engine
