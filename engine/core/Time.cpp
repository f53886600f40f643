/*
 * Keeps one process-wide set of frame clocks. BeginFrame adds each frame's clamped duration to an
 * unscaled and a scaled total, and the fixed clock then catches up with the scaled one step by
 * step: a loop asks FixedStepDue and calls AdvanceFixed after each yes. The realtime getters
 * bypass these totals and read the clock function directly.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Error.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct TimeState {
  Time::Clock clock = SteadySeconds;
  double origin = SteadySeconds();
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float delta = 0, unscaledDelta = 0;
  float scale = 1, fixedDelta = 0.02f, maxDelta = 1.0f / 3.0f;
  int64_t frame = 0;
};

TimeState& S() {
  static TimeState s;
  // Registered once, on first use. The default clock is put back first because Reset keeps
  // whichever clock is installed.
  static bool registered = [] {
    RegisterProcessReset([] { Time::SetClock(nullptr); Time::Reset(); });
    return true;
  }();
  (void)registered;
  return s;
}

}  // namespace

float Time::deltaTime() { return S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
float Time::time() { return static_cast<float>(S().time); }
double Time::timeAsDouble() { return S().time; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return S().clock() - S().origin; }
int64_t Time::frameCount() { return S().frame; }
float Time::timeScale() { return S().scale; }
void Time::SetTimeScale(float scale) {
  // The negated test refuses NaN as well as negative values.
  if (!(scale >= 0)) throw ArgumentError("Time.timeScale must be zero or positive");
  S().scale = scale;
}
float Time::fixedDeltaTime() { return S().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0)) throw ArgumentError("Time.fixedDeltaTime must be positive");
  S().fixedDelta = seconds;
}
float Time::maximumDeltaTime() { return S().maxDelta; }
// The floor keeps the upper bound of BeginFrame's clamp above its lower bound of 0.
void Time::SetMaximumDeltaTime(float seconds) { S().maxDelta = std::max(seconds, 1e-4f); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }

void Time::SetClock(Clock clock) {
  auto& s = S();
  s.clock = clock ? std::move(clock) : Clock(SteadySeconds);
  s.origin = s.clock();
}

void Time::BeginFrame(double unscaledDelta) {
  auto& s = S();
  // By default a 0.5 s hitch counts as 0.333 s; a negative duration counts as 0.
  double d = std::clamp(unscaledDelta, 0.0, static_cast<double>(s.maxDelta));
  s.frame += 1;
  s.unscaledDelta = static_cast<float>(d);
  s.delta = static_cast<float>(d * s.scale);
  s.unscaledTime += d;
  s.time += d * s.scale;
}

// With a 0.02 s step, a first frame of 0.05 s gives two steps, and the remaining 0.01 s carries
// over.
bool Time::FixedStepDue() {
  auto& s = S();
  // Small tolerance so that a frame of exactly one fixed step runs exactly one step.
  return s.fixedTime + s.fixedDelta <= s.time + 1e-6;
}

void Time::AdvanceFixed() { S().fixedTime += S().fixedDelta; }

void Time::Reset() {
  auto& s = S();
  Clock clock = s.clock;
  // Scale, fixed step and maximum delta also return to their defaults here.
  s = TimeState{};
  s.clock = clock;
  s.origin = s.clock();
}

}  // namespace engine
