#include "engine/core/ProcessState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterProcessReset(std::function<void()> fn) { Resets().push_back(std::move(fn)); }

void ResetProcessState() {
  auto& resets = Resets();
  // Index loop: a reset may register further resets (a lazily built static); those run next time.
  for (size_t i = resets.size(); i-- > 0;) resets[i]();
}

}  // namespace engine
