// The frame loop.
//
// One frame, in this order (the order the system's code relies on):
//   1. time advances (Time::BeginFrame)
//   2. Input systems (the audio mixer, then touches, mouse, keys, simulated tracker)
//   3. the main-loop queue is drained (results of work done off the main thread)
//   4. due async scene loads and unloads
//   5. Start of newly enabled behaviours, then FixedUpdate steps: for each step due,
//      FixedUpdate hooks, Fixed systems (physics), tasks waiting for FixedUpdate
//   6. Start of newly enabled behaviours, then Update hooks
//   7. tasks resumed after their waits (next frame, seconds, predicates, operations)
//   8. Animation systems (tweens, then animators)
//   9. LateUpdate hooks
//  10. Render systems (UI layout, cameras, screen read-back), OnGUI hooks
//  11. tasks waiting for the end of the frame
//  12. PostFrame systems, then deferred destroys and reclamation of destroyed objects
// Every hook, system and task step is guarded: an exception is logged and the frame goes on.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class FramePhase { Input, Fixed, Animation, Render, PostFrame };

class Frame {
 public:
  // Adds a system to a phase. Systems of a phase run by ascending order, then in order of
  // adding (tweens use 0, animators 10: tweens first whichever is installed first). A second
  // system of the same name replaces the first.
  static void AddSystem(FramePhase phase, const std::string& name, std::function<void()> fn, int order = 0);
  static void RemoveSystem(const std::string& name);
  // Runs one frame that counts unscaledDelta seconds of real time.
  static void Run(double unscaledDelta);
  // Whether a frame is running now.
  static bool running();
};

}  // namespace engine
