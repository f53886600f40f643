#include "frame/common/DelayExecutorCorvel.h"

#include "engine/core/Time.h"

namespace globe {

namespace {

enum class Clock { Game, Real };

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// The real-time wait of WaitForRealSeconds, awaited in place rather than as a nested task: the
// scheduler resumes a task for one more step when it is stopped while awaiting a nested task,
// which would run a stopped delay's action.
engine::WaitUntil RealTimeReached(double end) {
  return engine::WaitUntil([end] { return Now() >= end; });
}

engine::Task DelayTask(Clock clock, float seconds, DelayExecutorCorvel::Action action) {
  if (clock == Clock::Real) {
    const double end = Now() + seconds;
    if (Now() < end) co_await RealTimeReached(end);
  } else {
    co_await engine::WaitForSeconds(seconds);
  }
  if (action) action();
}

// One task for every repetition, so that its handle stops them all. A real-time wait of 0 is
// over at once, so such a repetition waits a frame instead of spinning within one.
engine::Task RepeatTask(Clock clock, float interval, DelayExecutorCorvel::Action action) {
  while (true) {
    if (action) action();
    if (clock == Clock::Real) {
      const double end = Now() + interval;
      if (Now() < end) {
        co_await RealTimeReached(end);
      } else {
        co_await engine::NextFrame();
      }
    } else {
      co_await engine::WaitForSeconds(interval);
    }
  }
}

engine::TaskHandle StartOn(engine::MonoBehaviour* runner, engine::Task task) {
  if (!runner) return {};
  return runner->StartCoroutine(std::move(task));
}

}  // namespace

engine::Task DelayExecutorCorvel::WaitForRealSeconds(float delay) {
  const double end = Now() + delay;
  if (Now() < end) co_await RealTimeReached(end);
}

engine::TaskHandle DelayExecutorCorvel::Delay(engine::MonoBehaviour* runner, float delayInSeconds, Action action) {
  return StartOn(runner, DelayTask(Clock::Game, delayInSeconds, std::move(action)));
}

engine::TaskHandle DelayExecutorCorvel::DelayInRealTime(engine::MonoBehaviour* runner, float delayInSeconds,
                                                        Action action) {
  return StartOn(runner, DelayTask(Clock::Real, delayInSeconds, std::move(action)));
}

engine::TaskHandle DelayExecutorCorvel::Repeat(engine::MonoBehaviour* runner, float intervalInSeconds, Action action) {
  return StartOn(runner, RepeatTask(Clock::Game, intervalInSeconds, std::move(action)));
}

engine::TaskHandle DelayExecutorCorvel::RepeatInRealTime(engine::MonoBehaviour* runner, float intervalInSeconds,
                                                         Action action) {
  return StartOn(runner, RepeatTask(Clock::Real, intervalInSeconds, std::move(action)));
}

engine::TaskHandle DelayExecutorCorvel::Delay(float delayInSeconds, Action action) {
  return Delay(this, delayInSeconds, std::move(action));
}

engine::TaskHandle DelayExecutorCorvel::DelayInRealTime(float delayInSeconds, Action action) {
  return DelayInRealTime(this, delayInSeconds, std::move(action));
}

engine::TaskHandle DelayExecutorCorvel::Repeat(float intervalInSeconds, Action action) {
  return Repeat(this, intervalInSeconds, std::move(action));
}

engine::TaskHandle DelayExecutorCorvel::RepeatInRealTime(float intervalInSeconds, Action action) {
  return RepeatInRealTime(this, intervalInSeconds, std::move(action));
}

}  // namespace globe
