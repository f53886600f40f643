/*
 * Runs HTTP transfers and other submitted work on one network thread built around a libcurl multi
 * handle, and reports back through posts to the main loop. Start fills a shared State and submits
 * it; the thread moves it from incoming to waiting to active, feeds its sink, and Finish posts the
 * result. Cancelling only sets a flag and clears the callbacks, and the thread then frees the
 * libcurl handle on its next pass. The mutex guards the queues shared by both threads, atomics
 * carry the counters and flags, and the remaining State fields belong to one thread at a time.
 */
#include "engine/net/Transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/tasks/MainLoop.h"

namespace engine::net {

using Clock = std::chrono::steady_clock;

constexpr long kReceiveBufferBytes = 256 << 10;

// Shared by the Transfer handle, the network thread and the posts in the main-loop queue, so it
// lives until the last of them lets go. The atomics below are the fields both threads touch while
// the transfer runs.
struct Transfer::State {
  TransferRequest request;
  std::string userAgent;
  BodySink sink;          // network thread
  ProgressFn onProgress;  // main thread
  DoneFn onDone;          // main thread

  std::atomic<bool> cancelled{false};
  std::atomic<int64_t> received{0};
  std::atomic<int64_t> total{-1};
  // True while a progress post waits in the main-loop queue, which keeps a fast download from
  // flooding it.
  std::atomic<bool> progressQueued{false};

  // Main thread only.
  bool ended = false;
  int64_t lastReported = -1;

  // Network thread only.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  TransferResult result;
  Clock::time_point lastActivity;
  int64_t lastPosted = 0;
  bool stalled = false;
  bool sinkRefused = false;
  bool counted = false;  // holds one of its limit's places
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

using StatePtr = std::shared_ptr<Transfer::State>;

// One RunOnNetworkThread call.
struct Work {
  std::function<void()> work;  // network thread
  std::function<void()> done;  // main thread
  std::atomic<bool> cancelled{false};
};
using WorkPtr = std::shared_ptr<Work>;

// --- callbacks run by libcurl on the network thread --------------------------------------------

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  // Returning anything other than len makes libcurl end the transfer with CURLE_WRITE_ERROR; that
  // is how cancellation and a refusing sink stop it from in here.
  auto* s = static_cast<Transfer::State*>(user);
  size_t len = size * count;
  s->lastActivity = Clock::now();
  if (s->cancelled) return 0;
  long status = 0;
  curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &status);
  // Claiming the bytes as consumed lets the response end normally, so the caller gets the status
  // instead of a write error. They reach neither the sink nor the received count.
  if (status >= 400) return len;  // error bodies are not content
  // The length is asked for until it is known, and stays -1 if the server announces none. OnHeader
  // sets it back to -1 when another response begins.
  if (s->total < 0) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(s->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
      s->total = static_cast<int64_t>(length);
  }
  if (s->sink.write && !s->sink.write(data, len)) {
    s->sinkRefused = true;
    return 0;
  }
  s->received += static_cast<int64_t>(len);
  return len;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  // libcurl calls this once per header line, line end included. "Content-Type:  text/html" is
  // stored as the name "Content-Type" and the value "text/html"; a repeated name gives a further
  // entry, in order of arrival.
  auto* s = static_cast<Transfer::State*>(user);
  size_t len = size * count;
  s->lastActivity = Clock::now();
  std::string line(data, len);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response begins (after a redirect or a 100 Continue): forget the earlier one's headers.
    s->result.statusLine = line;
    s->result.headers.clear();
    s->total = -1;
  } else if (auto colon = line.find(':'); colon != std::string::npos && colon > 0) {
    std::string value = line.substr(colon + 1);
    size_t b = value.find_first_not_of(" \t");
    value = b == std::string::npos ? std::string() : value.substr(b);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    s->result.headers.emplace_back(line.substr(0, colon), value);
  }
  return len;
}

// A CR or LF inside a name or value would end the header line early and turn the rest into another
// header. Begin leaves out a header that fails this test.
bool SafeHeaderText(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

// Maps a libcurl code to the engine's error kind and a fixed text. A stall does not come through
// here, since Finish names it NoProgress itself.
void Describe(CURLcode code, bool sinkRefused, TransferResult& r) {
  switch (code) {
    case CURLE_OK:
      r.error = TransferError::None;
      return;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      r.error = TransferError::CannotResolve;
      r.errorText = "Cannot resolve destination host";
      return;
    case CURLE_COULDNT_CONNECT:
      r.error = TransferError::CannotConnect;
      r.errorText = "Cannot connect to destination host";
      return;
    case CURLE_OPERATION_TIMEDOUT:
      r.error = TransferError::Timeout;
      r.errorText = "Request timeout";
      return;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
      r.error = TransferError::Ssl;
      r.errorText = "Unable to complete SSL connection";
      return;
    case CURLE_TOO_MANY_REDIRECTS:
      r.error = TransferError::TooManyRedirects;
      r.errorText = "Redirect limit exceeded";
      return;
    case CURLE_UNSUPPORTED_PROTOCOL:
      r.error = TransferError::Unsupported;
      r.errorText = "Unsupported protocol";
      return;
    case CURLE_URL_MALFORMAT:
      r.error = TransferError::Unsupported;
      r.errorText = "Malformed URL";
      return;
    case CURLE_FILE_COULDNT_READ_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
      r.error = TransferError::NotFound;
      r.errorText = "Cannot read file";
      return;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
      r.error = TransferError::Receive;
      r.errorText = "Failed to receive data";
      return;
    case CURLE_SEND_ERROR:
      r.error = TransferError::Send;
      r.errorText = "Failed to send data";
      return;
    case CURLE_WRITE_ERROR:
      // libcurl gives the same code whenever OnBody returns too little, so the flag tells a
      // refusing sink from other causes.
      if (sinkRefused) {
        r.error = TransferError::SinkRefused;
        r.errorText = "Failed to write data";
        return;
      }
      break;
    default:
      break;
  }
  r.error = TransferError::Other;
  r.errorText = curl_easy_strerror(code);
}

// --- the network thread -------------------------------------------------------------------------

class NetThread {
 public:
  // The thread starts with the first transfer or work submitted. Code that only wants to look or
  // cancel uses IfRunning, which gives null instead of starting it.
  static NetThread& Get() {
    static NetThread thread;
    return thread;
  }
  static NetThread* IfRunning() { return running_.load(); }

  void Submit(const StatePtr& s) {
    {
      // Both containers change under one lock, so Count and CancelAll see the transfer even before
      // the thread has picked it up.
      std::lock_guard lock(mutex_);
      incoming_.push_back(s);
      held_.insert(s.get());
    }
    // Without the wake, an idle thread could sleep out its poll of up to 1000 ms before it sees
    // the new transfer.
    curl_multi_wakeup(multi_);
  }

  void Submit(const WorkPtr& w) {
    {
      std::lock_guard lock(mutex_);
      works_.push_back(w);
    }
    curl_multi_wakeup(multi_);
  }

  void Wake() { curl_multi_wakeup(multi_); }

  void CancelAll() {
    // The wait releases the lock while it sleeps, which the network thread needs in order to take
    // entries out of held_ and works_.
    std::unique_lock lock(mutex_);
    for (auto* s : held_) s->cancelled = true;
    for (auto& w : works_) w->cancelled = true;
    curl_multi_wakeup(multi_);
    // Bounded: a sink that never returns must not hang the process.
    idle_.wait_for(lock, std::chrono::seconds(5), [this] { return held_.empty() && works_.empty(); });
  }

  int Count() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(held_.size() + works_.size());
  }

 private:
  NetThread() {
    // The main-loop queue must outlive this thread, which posts into it until it is joined:
    // touching it first makes it constructed first, so it is destroyed after us.
    MainLoop::Pending();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Created before the thread starts, because Run uses it from its first pass.
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
    running_ = this;
    RegisterProcessReset([] { CancelAllTransfers(); });
  }

  ~NetThread() {
    running_ = nullptr;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    // The active list belongs to the network thread, so it is touched here only after the join.
    // Its easy handles must leave the multi handle before that is cleaned up.
    if (thread_.joinable()) thread_.join();
    for (auto& s : active_) Cleanup(*s);
    active_.clear();
    curl_multi_cleanup(multi_);
  }

  void Run() {
    while (true) {
      std::vector<StatePtr> fresh;
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        fresh.swap(incoming_);
      }
      // Work runs on this same thread, so transfers make no headway until it returns.
      RunWorks();
      waiting_.insert(waiting_.end(), fresh.begin(), fresh.end());
      StartWaiting();

      int running = 0;
      // OnBody and OnHeader run inside this call.
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const StatePtr& s) { return s->easy == msg->easy_handle; });
        if (it == active_.end()) continue;
        // The copy keeps the state alive after its entry is erased. The result code is likewise
        // passed by value, because the message is no longer valid once Finish removes the easy
        // handle.
        StatePtr s = *it;
        active_.erase(it);
        Finish(s, msg->data.result);
      }
      // Places freed by the transfers that ended go to the waiting ones at once.
      const size_t begun = active_.size();
      StartWaiting();
      const bool startedMore = active_.size() > begun;

      auto now = Clock::now();
      bool anyStallWatch = false;
      for (size_t i = 0; i < active_.size();) {
        StatePtr s = active_[i];
        long stallMs = s->request.noProgressTimeoutMs;
        // A cancelled transfer skips Finish: its resources are freed, but no result is posted. The
        // index stays put after an erase, since the next entry has moved into its place.
        if (s->cancelled) {
          active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
          Cleanup(*s);
          Drop(s);
          continue;
        }
        // The clock starts in Begin and restarts with each header line or piece of body. With a
        // limit of 15000 ms, a server that falls silent is dropped on the first pass after 15
        // seconds without either.
        if (stallMs > 0 && now - s->lastActivity > std::chrono::milliseconds(stallMs)) {
          active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
          s->stalled = true;
          Finish(s, CURLE_OPERATION_TIMEDOUT);
          continue;
        }
        anyStallWatch = anyStallWatch || stallMs > 0;
        PostProgress(s);
        ++i;
      }

      {
        std::lock_guard lock(mutex_);
        if (held_.empty() && works_.empty()) idle_.notify_all();
      }
      // libcurl's own timers shorten this wait; the stall watch needs a finer tick than a second.
      int waitMs = startedMore ? 0 : active_.empty() ? 1000 : (anyStallWatch ? 20 : 200);
      // Returns early on socket activity or a wake, so the 1000 ms of an idle thread delays
      // nothing. The wait is 0 when transfers have just begun, 20 ms with a stall limit to watch,
      // and 200 ms otherwise.
      curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    }
  }

  // Begins the waiting transfers whose limit has room, in the order they came; drops cancelled ones.
  void StartWaiting() {
    for (size_t i = 0; i < waiting_.size();) {
      StatePtr s = waiting_[i];
      TransferLimit* limit = s->request.limit.get();
      // Only this transfer is passed over, so one full limit does not hold up the others. With
      // count 2 and two running, a third under that limit waits while a later one without a limit
      // begins. The running number is changed on the network thread, and in the destructor after
      // the join.
      if (!s->cancelled && limit && limit->running >= limit->count) {
        ++i;
        continue;
      }
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      if (s->cancelled) {
        Drop(s);
        continue;
      }
      if (limit) {
        ++limit->running;
        // Marks the place as taken, so Cleanup gives it back exactly once, even if Begin fails.
        s->counted = true;
      }
      if (CURLcode err = Begin(*s); err != CURLE_OK)
        Finish(s, err);
      else
        active_.push_back(s);
    }
  }

  // Runs the work submitted so far, in order; each stays counted until it has ended.
  void RunWorks() {
    std::vector<WorkPtr> queued;
    {
      std::lock_guard lock(mutex_);
      // Copied rather than swapped out: an entry stays in works_ while it runs, so Count includes
      // it and CancelAll waits for it. The lock is not held during the work, so other threads can
      // keep submitting.
      queued = works_;
    }
    for (auto& w : queued) {
      if (!w->cancelled) {
        try {
          w->work();
        } catch (...) {
          // work reports its outcome through its own data; an escaped exception ends it.
        }
        // Posted even when the work threw. The flag is tested again inside the post, because a
        // reset may come while it waits in the queue.
        MainLoop::Post([w] {
          if (!w->cancelled && w->done) w->done();
        });
      }
      std::lock_guard lock(mutex_);
      std::erase(works_, w);
      if (held_.empty() && works_.empty()) idle_.notify_all();
    }
  }

  // On failure the handle and header list stay in the state, and the caller's Finish frees them
  // through Cleanup.
  CURLcode Begin(Transfer::State& s) {
    const TransferRequest& r = s.request;
    CURL* e = curl_easy_init();
    if (!e) return CURLE_FAILED_INIT;
    s.easy = e;
    s.lastActivity = Clock::now();
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Large bodies arrive in fewer, larger pieces: fewer sink calls, writes and digest updates.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r.allowFileScheme ? "http,https,file" : "http,https");
    // Redirects stay on http and https even when the request itself may use file, so a server
    // cannot point a transfer at a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    if (!s.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, s.userAgent.c_str());

    if (r.method == "GET") {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
      // NOBODY tells libcurl to expect no body. Setting only the method word to HEAD would leave
      // it waiting for the announced bytes.
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
      } else {
        // This changes only the method word. PUT gets its body from the POST fields below, while a
        // method such as DELETE goes out without one.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      }
      if (r.method == "POST" || r.method == "PUT") {
        // The size must be set before COPYPOSTFIELDS, which copies at once and would otherwise
        // measure the body up to its first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.data());
      }
    }

    for (const auto& [name, value] : r.headers) {
      if (name.empty() || !SafeHeaderText(name) || !SafeHeaderText(value)) continue;
      // "Name;" is libcurl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      // libcurl copies the text, so the local line may go. The list itself must outlive the
      // transfer and is freed in Cleanup.
      s.headerList = curl_slist_append(s.headerList, line.c_str());
    }
    s.headerList = curl_slist_append(s.headerList, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, s.headerList);

    curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return CURLE_FAILED_INIT;
    return CURLE_OK;
  }

  // Frees what Begin and StartWaiting took, in libcurl's order: out of the multi handle, then the
  // easy handle, then the header list it used. Each part is marked as gone, so a partly begun
  // state or a second call does no harm.
  void Cleanup(Transfer::State& s) {
    if (s.easy) {
      curl_multi_remove_handle(multi_, s.easy);
      curl_easy_cleanup(s.easy);
      s.easy = nullptr;
    }
    if (s.headerList) {
      curl_slist_free_all(s.headerList);
      s.headerList = nullptr;
    }
    // Lets go of whatever the sink's functions captured, such as a buffer.
    s.sink = {};
    if (s.counted) {
      --s.request.limit->running;
      s.counted = false;
    }
  }

  void Finish(const StatePtr& s, CURLcode code) {
    TransferResult& r = s->result;
    // Status and length must be read before Cleanup destroys the handle. The length is still
    // unknown here when no body arrived, as after a HEAD request.
    if (s->easy) {
      long status = 0;
      curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = status;
      if (s->total < 0 && status < 400) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(s->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
          s->total = static_cast<int64_t>(length);
      }
    }
    if (s->stalled) {
      r.error = TransferError::NoProgress;
      r.errorText = "Request timeout";
    } else {
      Describe(code, s->sinkRefused, r);
    }
    r.receivedBytes = s->received;
    r.totalBytes = s->total;
    // Reached when the transport succeeded, which includes a 404: libcurl reports CURLE_OK for it,
    // so finish runs although no body was written. An exception from finish turns the success into
    // SinkRefused.
    if (r.error == TransferError::None && s->sink.finish) {
      try {
        s->sink.finish();
      } catch (...) {
        r.error = TransferError::SinkRefused;
        r.errorText = "Failed to write data";
      }
    }
    // Comes before the done post, so what only the sink holds is already released when done runs.
    Cleanup(*s);
    // Queued ahead of done, so the last byte count is reported first. If a progress post is
    // already waiting, it is ahead of done too and reads the final count.
    PostProgress(s);
    MainLoop::Post([s, result = std::move(r)]() mutable {
      if (s->cancelled || s->ended) return;
      // Set before done runs, so that inside the callback active() is false and Cancel() does
      // nothing.
      s->ended = true;
      DoneFn done = std::move(s->onDone);
      s->onDone = nullptr;
      s->onProgress = nullptr;
      if (done) done(std::move(result));
    });
    // Comes last, so that CancelAll, when its wait succeeds, knows nothing more will be posted for
    // this transfer.
    Drop(s);
  }

  // Keeps at most one progress post in the queue. If 300 bytes are posted and 500 have arrived
  // when the main loop runs, the callback gets 500. The next pass sees 500 against the posted 300
  // and posts again, and that post returns because 500 was already reported.
  void PostProgress(const StatePtr& s) {
    int64_t now = s->received;
    if (now == s->lastPosted) return;
    if (s->progressQueued.exchange(true)) return;  // the waiting post reads the latest count
    s->lastPosted = now;
    MainLoop::Post([s] {
      // Cleared before the count is read, so bytes arriving after the read can queue another post.
      s->progressQueued = false;
      if (s->cancelled || s->ended || !s->onProgress) return;
      int64_t received = s->received;
      if (received == s->lastReported) return;
      s->lastReported = received;
      // A copy runs: the callback may cancel its own transfer, which lets the stored one go.
      ProgressFn progress = s->onProgress;
      progress(received, s->total);
    });
  }

  void Drop(const StatePtr& s) {
    std::lock_guard lock(mutex_);
    held_.erase(s.get());
    if (held_.empty()) idle_.notify_all();
  }

  static inline std::atomic<NetThread*> running_{nullptr};

  CURLM* multi_ = nullptr;
  std::thread thread_;
  // Guards incoming_, held_, works_ and stop_.
  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<StatePtr> incoming_;
  // Raw pointers for counting and cancelling. They stay valid because the thread's lists or locals
  // own the state until Drop removes it here.
  std::unordered_set<Transfer::State*> held_;
  std::vector<WorkPtr> works_;  // submitted and not yet ended
  bool stop_ = false;
  std::vector<StatePtr> active_;   // network thread only
  std::vector<StatePtr> waiting_;  // network thread only: not begun, for a place in their limit
};

const char* ReasonPhrase(long status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 422: return "Unprocessable Entity";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 507: return "Insufficient Storage";
    case 511: return "Network Authentication Required";
    default: return "Unknown Error";
  }
}

// Every transfer started and not yet ended, so a process reset can drop their callbacks too
// (a done post still waiting in the queue when the queue is cleared would otherwise keep its
// callbacks, and whatever they hold, alive). Main thread only.
std::vector<std::weak_ptr<Transfer::State>>& Started() {
  static std::vector<std::weak_ptr<Transfer::State>> started;
  return started;
}

// Network-thread work whose done may still be waiting in the main-loop queue. Main thread only.
std::vector<std::weak_ptr<Work>>& StartedWork() {
  static std::vector<std::weak_ptr<Work>> started;
  return started;
}

}  // namespace

Transfer Transfer::Start(TransferRequest request, BodySink sink, ProgressFn progress, DoneFn done) {
  Transfer t;
  t.state_ = std::make_shared<State>();
  t.state_->request = std::move(request);
  t.state_->userAgent = Application::productName() + "/" + Application::version();
  t.state_->sink = std::move(sink);
  t.state_->onProgress = std::move(progress);
  t.state_->onDone = std::move(done);
  auto& started = Started();
  // Ended, cancelled and released transfers are swept out at each start, which keeps the list from
  // growing with the number of downloads.
  std::erase_if(started, [](const std::weak_ptr<State>& w) {
    auto s = w.lock();
    return !s || s->ended || s->cancelled;
  });
  started.push_back(t.state_);
  // Submitting comes after the fields are filled, because the network thread may begin using the
  // state at once.
  NetThread::Get().Submit(t.state_);
  return t;
}

void Transfer::Cancel() {
  if (!state_ || state_->ended || state_->cancelled) return;
  state_->cancelled = true;
  // The callbacks go now, on the main thread, together with what they captured. A post already
  // queued finds the cancelled flag and returns.
  state_->onDone = nullptr;
  state_->onProgress = nullptr;
  NetThread::Get().Wake();
}

bool Transfer::active() const { return state_ && !state_->ended && !state_->cancelled; }

void RunOnNetworkThread(std::function<void()> work, std::function<void()> done) {
  auto w = std::make_shared<Work>();
  w->work = std::move(work);
  w->done = std::move(done);
  auto& started = StartedWork();
  // An entry expires when the thread and the main-loop queue have both let go of the work.
  std::erase_if(started, [](const std::weak_ptr<Work>& p) { return p.expired(); });
  started.push_back(w);
  NetThread::Get().Submit(w);
}

void CancelAllTransfers() {
  for (auto& p : StartedWork())
    if (auto w = p.lock()) w->cancelled = true;
  StartedWork().clear();
  for (auto& w : Started()) {
    if (auto s = w.lock()) {
      s->cancelled = true;
      s->onDone = nullptr;
      s->onProgress = nullptr;
    }
  }
  Started().clear();
  // The callbacks were cleared first; this then waits for the network thread to let go of its
  // transfers and work, or for the time limit.
  if (NetThread* t = NetThread::IfRunning()) t->CancelAll();
}

int ActiveTransferCount() {
  NetThread* t = NetThread::IfRunning();
  // Counts transfers still waiting for a place, and submitted work, as well as the running ones. A
  // transfer leaves the count once its done has been queued, which may be before it runs.
  return t ? t->Count() : 0;
}

std::string HttpStatusText(long status) {
  // Built from the number alone, not from the server's status line: 404 gives "HTTP/1.1 404 Not
  // Found", and a code without an entry, such as 418, gives "HTTP/1.1 418 Unknown Error".
  return "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status);
}

}  // namespace engine::net
