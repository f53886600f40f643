/*
 * Runs one download at a time into a memory buffer and turns the transfer's callbacks into the
 * client's two events. The sink fills the buffer on the network thread, while progress and
 * completion arrive on the main loop. Those callbacks reach the client through a weak pointer to
 * shared state and raise nothing once the client is gone or a newer download has begun. Success,
 * failure and cancellation meet in Complete.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Error.h"
#include "engine/tasks/MainLoop.h"

namespace engine {

namespace {
std::string TooLargeText(int64_t maxBytes) { return "Response larger than " + std::to_string(maxBytes) + " bytes"; }
}  // namespace

// Shared with the transfer's callbacks, which may outlive the client by one queue drain.
struct HttpClient::Impl {
  HttpClient* owner = nullptr;  // null once the client is destroyed
  net::Transfer transfer;
  bool busy = false;
  uint64_t download = 0;  // which download the callbacks in flight belong to

  void Complete(CompletedArgs args) {
    // The state is reset before the event is raised, so a handler may start the next download at
    // once; resetting afterwards would wipe out that new transfer.
    busy = false;
    transfer = {};
    if (owner) owner->downloadDataCompleted(args);
  }
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) { impl_->owner = this; }

HttpClient::~HttpClient() {
  impl_->owner = nullptr;
  impl_->transfer.Cancel();
}

bool HttpClient::isBusy() const { return impl_->busy; }

void HttpClient::DownloadDataAsync(const std::string& url) {
  if (impl_->busy) throw InvalidOperationError("HttpClient does not support concurrent downloads");
  impl_->busy = true;
  uint64_t id = ++impl_->download;

  net::TransferRequest req;
  req.url = url;
  req.headers = headers;
  req.timeoutMs = timeoutMs;
  req.noProgressTimeoutMs = noProgressTimeoutMs;
  if (noProgressTimeoutMs > 0) req.connectTimeoutMs = std::min(req.connectTimeoutMs, noProgressTimeoutMs);

  auto buffer = std::make_shared<std::string>();
  auto tooLarge = std::make_shared<std::atomic<bool>>(false);
  const int64_t maxBytes = this->maxBytes;
  net::BodySink sink;
  // Runs on the network thread: refusing here stops the transfer before the body grows further.
  sink.write = [buffer, tooLarge, maxBytes](const char* p, size_t n) {
    // With maxBytes 100 and 90 bytes held, a piece of 10 is still taken and a piece of 11 is
    // refused.
    if (maxBytes > 0 && static_cast<int64_t>(buffer->size() + n) > maxBytes) {
      tooLarge->store(true);
      return false;
    }
    buffer->append(p, n);
    return true;
  };
  // A strong pointer here would make a cycle: Impl holds the transfer, whose state holds these
  // callbacks.
  std::weak_ptr<Impl> weak = impl_;
  impl_->transfer = net::Transfer::Start(
      std::move(req), std::move(sink),
      [weak, id, maxBytes](int64_t received, int64_t total) {
        auto impl = weak.lock();
        if (!impl || !impl->owner || impl->download != id || !impl->busy) return;
        if (maxBytes > 0 && total > maxBytes) {
          // Announced too large: refused before the body arrives.
          impl->transfer.Cancel();
          CompletedArgs c;
          c.error = TooLargeText(maxBytes);
          impl->Complete(std::move(c));
          return;
        }
        ProgressArgs p;
        p.bytesReceived = received;
        p.totalBytesToReceive = total;
        p.progressPercentage = total > 0 ? static_cast<int>(std::min<int64_t>(100, received * 100 / total)) : 0;
        impl->owner->downloadProgressChanged(p);
      },
      [weak, id, buffer, tooLarge, maxBytes](net::TransferResult r) {
        auto impl = weak.lock();
        if (!impl || impl->download != id || !impl->busy) return;
        CompletedArgs c;
        c.statusCode = r.status;
        // Tested first, because a refused sink also ends as a transport error, whose general text
        // would hide the size limit.
        if (tooLarge->load() || (maxBytes > 0 && r.totalBytes > maxBytes))
          c.error = TooLargeText(maxBytes);
        else if (r.error != net::TransferError::None)
          c.error = r.errorText;
        else if (r.status >= 400)
          c.error = net::HttpStatusText(r.status);
        else
          c.result = std::move(*buffer);
        impl->Complete(std::move(c));
      });
}

void HttpClient::CancelAsync() {
  // A second call finds the transfer inactive and posts nothing, so one cancellation gives one
  // completion. The client stays busy until that post runs.
  if (!impl_->busy || !impl_->transfer.active()) return;
  impl_->transfer.Cancel();
  uint64_t id = impl_->download;
  std::weak_ptr<Impl> weak = impl_;
  MainLoop::Post([weak, id] {
    auto impl = weak.lock();
    if (!impl || impl->download != id || !impl->busy) return;
    CompletedArgs c;
    c.cancelled = true;
    impl->Complete(std::move(c));
  });
}

}  // namespace engine
