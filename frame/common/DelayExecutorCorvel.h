// DelayExecutorCorvel: runs an action after a delay, or at once and then after every interval.
//
// The work runs as a frame-stepped task on a runner component and ends when the runner or its
// object is destroyed or the object is deactivated. Game-time forms wait scaled time (they stand
// still while the game is paused); the real-time forms wait real time. Each operation returns the
// handle of its task: stopping the handle of a Repeat stops the whole repetition, because one
// task runs every repetition.
//
//   DelayExecutorCorvel::Delay(this, 2.0f, [] { ... });               // on any component
//   DelayExecutorCorvel::Instance()->Repeat(1.0f, [] { ... });        // on the scene's executor
//
// The executor itself is a singleton that exists once a scene carries it (SingletonCorvel).
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/common/MonoSingleton.h"

namespace globe {

class DelayExecutorCorvel : public SingletonCorvel<DelayExecutorCorvel> {
 public:
  ENGINE_TYPE_NAME("DelayExecutorCorvel")
  using Action = std::function<void()>;

  // After delayInSeconds of game time (or real time), run the action if there is one.
  static engine::TaskHandle Delay(engine::MonoBehaviour* runner, float delayInSeconds, Action action);
  static engine::TaskHandle DelayInRealTime(engine::MonoBehaviour* runner, float delayInSeconds, Action action);
  // Run the action at once and then after every interval, for as long as the task runs.
  static engine::TaskHandle Repeat(engine::MonoBehaviour* runner, float intervalInSeconds, Action action);
  static engine::TaskHandle RepeatInRealTime(engine::MonoBehaviour* runner, float intervalInSeconds, Action action);

  // The same with this executor as the runner.
  engine::TaskHandle Delay(float delayInSeconds, Action action);
  engine::TaskHandle DelayInRealTime(float delayInSeconds, Action action);
  engine::TaskHandle Repeat(float intervalInSeconds, Action action);
  engine::TaskHandle RepeatInRealTime(float intervalInSeconds, Action action);

  // Ends once the real time since start-up reaches its value at the start plus delay; it checks
  // in its first frame and then once per frame.
  static engine::Task WaitForRealSeconds(float delay);
};

}  // namespace globe
