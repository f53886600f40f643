#include "engine/tasks/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
  if (!fn) return;
  if (done_) { fn(*this); return; }
  completed += std::move(fn);
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1;
  // Keep this alive while handlers run: one of them may drop the last outside reference.
  auto self = weak_from_this().lock();
  completed(*this);
  completed.Clear();
}

void AsyncOperation::Fail(const std::string& error) {
  if (done_) return;
  failed_ = true;
  error_ = error;
  Complete();
}

}  // namespace engine
