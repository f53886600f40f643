// Transfer: one HTTP(S) transfer on the engine's network thread. The building block of
// WebRequest, HttpClient and the content store's downloads; system code uses those instead.
//
// Threading. One network thread runs a libcurl multi handle for every transfer of the process.
// Start() hands a transfer to it and returns at once. The body sink runs ON THE NETWORK THREAD
// (it must touch nothing but its own data: a buffer, a file, a digest); the progress and done
// callbacks are posted to the main-loop queue (engine::MainLoop), so they run on the main loop at
// the queue's drain point of a later frame. Progress posts are coalesced: at most one is waiting
// in the queue per transfer, and it reports the latest counts when it runs; the last progress
// report comes before done. Cancel() (main thread) guarantees that no callback of the transfer
// runs after it returns. engine::ResetProcessState() cancels every transfer and waits until the
// network thread has let go of them, so nothing leaks into the next test.
//
// Policy, the same for every transfer: certificate checks on (peer and host name), at most 5
// redirects, http and https only (file:// only for the content store's directory remotes, and
// never as a redirect target), no signals, time-outs for connecting, for the whole transfer and
// for "no byte received for a while". Bodies of responses with status 400 and above are dropped,
// never handed to the sink. Nothing here logs, so header values (credentials) never reach the log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Transfers that share a limit run at most `count` at once. The others wait on the network thread
// in the order they were started, and the next one starts there as soon as one ends, without a
// round through the main loop. A transfer's time limits count from its own start.
struct TransferLimit {
  explicit TransferLimit(int count) : count(count) {}
  const int count;
  int running = 0;  // network thread only
};

struct TransferRequest {
  std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD
  std::string url;
  Headers headers;             // sent in this order
  std::string body;            // sent for POST and PUT
  long connectTimeoutMs = 30000;
  long timeoutMs = 0;          // the whole transfer; 0 = no limit
  long noProgressTimeoutMs = 0;  // fails when no byte arrives for this long; 0 = no limit
  bool allowFileScheme = false;  // file:// URLs (content store directory remotes only)
  std::shared_ptr<TransferLimit> limit;  // shared by transfers that run a few at a time
};

enum class TransferError {
  None,
  CannotResolve,   // host name not found
  CannotConnect,   // refused, unreachable
  Timeout,         // total or connect time-out
  NoProgress,      // nothing received for noProgressTimeoutMs
  Ssl,             // TLS handshake or certificate check failed
  TooManyRedirects,
  Unsupported,     // scheme not allowed, malformed URL
  NotFound,        // file:// only: the file does not exist or cannot be read
  Receive,         // connection closed early, bad response
  Send,
  SinkRefused,     // the body sink returned false
  Other,
};

struct TransferResult {
  TransferError error = TransferError::None;
  std::string errorText;   // what went wrong ("Cannot connect to destination host"); empty if ok
  long status = 0;         // HTTP status of the last response (0 without one)
  std::string statusLine;  // "HTTP/1.1 404 Not Found" as received (may lack the reason)
  Headers headers;         // headers of the last response, in order
  int64_t receivedBytes = 0;  // body bytes handed to the sink
  int64_t totalBytes = -1;    // announced body length, -1 when unknown
};

// Receives the body on the network thread. write returns false to fail the transfer;
// finish (optional) runs on the network thread once the transfer has ended without a transport
// error, before done is posted (flush and close a file there, not on the main loop).
struct BodySink {
  std::function<bool(const char* data, size_t size)> write;
  std::function<void()> finish;
};

// Main loop: body bytes received so far and the announced total (-1 when unknown).
using ProgressFn = std::function<void(int64_t received, int64_t total)>;
// Main loop: the transfer ended (never called after Cancel).
using DoneFn = std::function<void(TransferResult result)>;

// A handle to a running transfer. Copies refer to the same transfer.
class Transfer {
 public:
  Transfer() = default;
  // Starts a transfer. Main thread.
  static Transfer Start(TransferRequest request, BodySink sink, ProgressFn progress, DoneFn done);
  // Stops the transfer; no callback of it runs afterwards. Nothing if it has ended. Main thread.
  void Cancel();
  // True from Start until done has run or Cancel was called.
  bool active() const;
  explicit operator bool() const { return static_cast<bool>(state_); }

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Runs work on the network thread, between its transfers, then posts done to the main loop.
// For the blocking file work that belongs to downloads (making what they wrote durable), kept off
// the main loop. work must touch nothing but its own data. A process reset drops work not yet
// begun and every done still to come. Main thread.
void RunOnNetworkThread(std::function<void()> work, std::function<void()> done);

// Cancels every transfer (and network-thread work) and waits (bounded) until the network thread
// has dropped them.
void CancelAllTransfers();
// Number of transfers the network thread still holds (tests).
int ActiveTransferCount();

// "HTTP/1.1 404 Not Found": the status as the error text of a response with status >= 400.
std::string HttpStatusText(long status);

}  // namespace engine::net
