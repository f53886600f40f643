#include "engine/core/ProcessState.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Resets {
  std::mutex mutex;
  std::vector<std::function<void()>> fns;
};
Resets& R() {
  static Resets r;
  return r;
}
}  // namespace

// Registration may happen on any thread (a static first touched by a worker); resets run on the
// main thread between frames.
void RegisterProcessReset(std::function<void()> fn) {
  std::lock_guard lock(R().mutex);
  R().fns.push_back(std::move(fn));
}

void ResetProcessState() {
  std::vector<std::function<void()>> fns;
  {
    std::lock_guard lock(R().mutex);
    fns = R().fns;
  }
  // Later (higher-layer) resets first; a reset that registers another runs it next time.
  for (size_t i = fns.size(); i-- > 0;) fns[i]();
}

}  // namespace engine
