// The main-loop queue: work done off the main thread (HTTP transfers, file decoding) posts its
// result here; the player drains the queue once per frame at a fixed point (after input, before
// FixedUpdate), so no system code ever runs concurrently with the frame loop.
#pragma once

#include <functional>

namespace engine {

class MainLoop {
 public:
  // Queues fn to run on the main loop at the next drain. Safe from any thread.
  static void Post(std::function<void()> fn);
  // Runs everything queued so far (items posted while draining wait for the next drain).
  // Exceptions are caught and logged. Main thread only. Returns the number of items run.
  static int Drain();
  // Number of items waiting.
  static int Pending();
};

}  // namespace engine
