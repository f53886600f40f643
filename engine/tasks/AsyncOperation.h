// AsyncOperation: a piece of work that completes in a later frame (scene load, content load, web
// request, ...). Tasks await it with `co_await *op` or `co_await op`; callers may also subscribe
// to `completed`. Operations are shared: the producer keeps a std::shared_ptr and calls Complete()
// on the main loop; any number of waiters hold it too.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  // True once the operation has ended, successfully or not.
  bool isDone() const { return done_; }
  // Progress from 0 to 1; 1 once done.
  float progress() const { return done_ ? 1.0f : progress_; }
  // Whether the operation ended with a failure, and its text.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Load priority hint (higher first where the producer queues work).
  int priority = 0;
  // A scene load that may not activate yet waits at 0.9 until this turns true.
  bool allowSceneActivation = true;

  // Raised once when the operation ends. Subscribing after the end calls the handler at once.
  void OnCompleted(std::function<void(AsyncOperation&)> fn);
  Event<AsyncOperation&> completed;

  // --- producer side ------------------------------------------------------------------------
  void SetProgress(float p) { if (!done_) progress_ = p; }
  // Ends the operation and raises completed. A second call does nothing.
  void Complete();
  // Ends the operation as failed with a text.
  void Fail(const std::string& error);

 private:
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0;
  std::string error_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
