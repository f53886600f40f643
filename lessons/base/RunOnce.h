// Runs a one-shot callback and clears it first, so a callback that re-arms itself (or is re-armed
// while it runs) is kept for the next time rather than wiped after it.
#pragma once

#include <functional>
#include <utility>

namespace globe {

inline void RunOnce(std::function<void()>& callback) {
  if (!callback) return;
  std::function<void()> run = std::move(callback);
  callback = nullptr;
  run();
}

}  // namespace globe
