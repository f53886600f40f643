/*
 * Runs one HTTP request from set-up to a single final result on the main loop. Sending turns the
 * settings into a network transfer whose sink fills a buffer on the network thread; the done
 * callback moves that buffer into the request, sorts the outcome into transport error, HTTP error,
 * decoding error or success, and completes the operation. Each request can be sent once, and its
 * headers are fixed from then on. Callbacks hold the request weakly, so it must be kept alive by
 * someone else until the reply is in.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <map>

#include "engine/core/Error.h"
#include "engine/tasks/MainLoop.h"

namespace engine {
namespace {

// Header names compare without regard to case. The size test comes first because std::equal reads
// as many characters from b as a has.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The map is built on first use, so a registration made during static initialisation of another
// source file still finds it ready.
std::map<std::string, WebRequestDecoders::Decoder>& Decoders() {
  // Registrations made at start-up: never reset.
  static std::map<std::string, WebRequestDecoders::Decoder> decoders;
  return decoders;
}

}  // namespace

// --- making requests ------------------------------------------------------------------------------

WebRequestPtr WebRequest::Create(const std::string& method, const std::string& url, const std::string& body,
                                 const std::string& contentType) {
  WebRequestPtr r(new WebRequest());
  r->method_ = method;
  r->url_ = url;
  r->body_ = body;
  // Goes through the checked setter, so a content type with a line break throws here.
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
  return r;
}

WebRequestPtr WebRequest::Get(const std::string& url) { return Create("GET", url); }

WebRequestPtr WebRequest::Post(const std::string& url, const FormFields& fields) {
  return Create("POST", url, FormUrlEncode(fields), "application/x-www-form-urlencoded");
}

WebRequestPtr WebRequest::Post(const std::string& url, const std::string& body, const std::string& contentType) {
  return Create("POST", url, body, contentType);
}

WebRequest::~WebRequest() { transfer_.Cancel(); }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (sent_) throw InvalidOperationError("WebRequest has already been sent; its request headers cannot be changed");
  if (name.empty()) throw ArgumentError("Cannot set a request header with an empty name");
  // A CR or LF would end the header line and let the rest pass as another header; a colon would
  // end the name early. Values may contain colons.
  if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
    throw ArgumentError("Cannot set request header " + name + ": invalid characters");
  // A name is stored once: setting it again, in whatever case, replaces the value but keeps the
  // first spelling and position.
  for (auto& [n, v] : requestHeaders_) {
    if (SameName(n, name)) {
      v = value;
      return;
    }
  }
  requestHeaders_.emplace_back(name, value);
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
  for (const auto& [n, v] : requestHeaders_)
    if (SameName(n, name)) return v;
  return {};
}

void WebRequest::SetDecoder(const std::string& kind, AudioType audioType) {
  decoderKind_ = kind;
  audioType_ = audioType;
}

// --- sending ----------------------------------------------------------------------------------------

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
  if (sent_) throw InvalidOperationError("WebRequest has already been sent; create a new one to send again");
  sent_ = true;
  auto op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
  // op_ is a weak reference. If the operation is gone by the time a report arrives, the request
  // still records its result and only the notification is skipped.
  op_ = op;

  if (abortedBeforeSend_) {
    // Report in a later frame like every other outcome.
    std::weak_ptr<WebRequest> weak = shared_from_this();
    // If Abort() is called again before this runs, it finishes the request at once, and the Finish
    // here then returns without effect.
    MainLoop::Post([weak] {
      if (auto self = weak.lock()) self->Finish(WebRequestResult::ConnectionError, "Request aborted");
    });
    return op;
  }

  net::TransferRequest req;
  req.method = method_;
  req.url = url_;
  req.headers = requestHeaders_;
  req.body = body_;
  // Milliseconds win over seconds when positive: 1500 with timeout 5 gives 1500, while 0 with
  // timeout 5 gives 5000. A negative timeout counts as 0, which means no limit.
  req.timeoutMs = timeoutMilliseconds > 0 ? timeoutMilliseconds : static_cast<long>(std::max(0, timeout)) * 1000;
  req.connectTimeoutMs = connectTimeoutMilliseconds;
  req.noProgressTimeoutMs = noProgressTimeoutMilliseconds;
  // Connecting may not be allowed longer than the whole transfer: a connect limit of 30000 with a
  // total of 5000 becomes 5000. An unset connect limit also takes the total.
  if (req.timeoutMs > 0 && (req.connectTimeoutMs <= 0 || req.connectTimeoutMs > req.timeoutMs))
    req.connectTimeoutMs = req.timeoutMs;

  // The body buffer belongs to the network thread until done is posted.
  auto buffer = std::make_shared<std::string>();
  net::BodySink sink;
  // The sink shares ownership of the buffer and never touches the request, which may be destroyed
  // on the main thread while bytes are still arriving.
  sink.write = [buffer](const char* p, size_t n) {
    buffer->append(p, n);
    return true;
  };
  // The request is held weakly by its own transfer: dropping the request cancels it.
  std::weak_ptr<WebRequest> weak = shared_from_this();
  transfer_ = net::Transfer::Start(
      std::move(req), std::move(sink),
      [weak](int64_t received, int64_t total) {
        auto self = weak.lock();
        if (!self || self->done_) return;
        self->downloaded_ = static_cast<uint64_t>(received);
        self->total_ = total;
        if (auto op = self->op_.lock()) op->SetProgress(self->downloadProgress());
      },
      [weak, buffer](net::TransferResult result) {
        auto self = weak.lock();
        if (!self || self->done_) return;
        // The sink has finished writing when done runs, so the buffer can be moved without a lock.
        // This has to precede OnDone, which decodes or clears data_.
        self->data_ = std::move(*buffer);
        self->OnDone(std::move(result));
      });
  return op;
}

// Runs on the main loop. The reply fields are filled before any Finish call, because completion
// handlers may read them.
void WebRequest::OnDone(net::TransferResult r) {
  responseCode_ = r.status;
  responseHeaders_ = std::move(r.headers);
  downloaded_ = static_cast<uint64_t>(std::max<int64_t>(0, r.receivedBytes));
  total_ = r.totalBytes;
  if (r.error != net::TransferError::None) {
    // Drops a partly received body, so a failed request does not expose truncated data.
    data_.clear();
    Finish(WebRequestResult::ConnectionError, r.errorText);
    return;
  }
  if (responseCode_ >= 400) {
    data_.clear();
    Finish(WebRequestResult::ProtocolError, net::HttpStatusText(responseCode_));
    return;
  }
  if (!decoderKind_.empty()) {
    const WebRequestDecoders::Decoder* decoder = WebRequestDecoders::Find(decoderKind_);
    if (!decoder) {
      Finish(WebRequestResult::DataProcessingError, "No decoder is registered for " + decoderKind_ + " content");
      return;
    }
    // A decoder fails by returning null or by throwing; both end as DataProcessingError, with the
    // exception's text added if there is one. Unlike the two error cases above, data_ is kept, so
    // the raw bytes can still be read.
    Object* obj = nullptr;
    std::string why;
    try {
      obj = (*decoder)(data_, *this);
    } catch (const std::exception& e) {
      why = DescribeException(e);
    }
    if (!obj) {
      Finish(WebRequestResult::DataProcessingError,
             "Failed to decode " + decoderKind_ + " content" + (why.empty() ? std::string() : ": " + why));
      return;
    }
    // Keeps the anchor instead of the raw pointer, so asset() looks the object up afresh on each
    // call.
    asset_ = obj->anchor();
  }
  Finish(WebRequestResult::Success, {});
}

// Every outcome ends here, and only the first call counts. done_, result_ and error_ are set
// before the operation is notified, so a handler sees the final state and an Abort() from inside
// it does nothing.
void WebRequest::Finish(WebRequestResult result, const std::string& error) {
  if (done_) return;
  done_ = true;
  result_ = result;
  error_ = error;
  transfer_ = {};
  // Keep this request alive while completion handlers run: they may drop the operation.
  auto self = shared_from_this();
  if (auto op = op_.lock()) {
    if (result == WebRequestResult::Success)
      op->Complete();
    else
      op->Fail(error);
  }
}

// Has no effect once finished. Before sending it only sets a flag, which SendWebRequest turns into
// a failure in a later frame; after sending it fails the operation immediately, inside this call.
void WebRequest::Abort() {
  if (done_) return;
  if (!sent_) {
    abortedBeforeSend_ = true;
    return;
  }
  // Cancelling comes first: after it no callback of the transfer can run and store a body again.
  transfer_.Cancel();
  data_.clear();
  Finish(WebRequestResult::ConnectionError, "Request aborted");
}

// --- the reply --------------------------------------------------------------------------------------

std::string WebRequest::text() const {
  // Leaves out a leading UTF-8 byte order mark (EF BB BF). data_ itself keeps it.
  if (data_.size() >= 3 && static_cast<unsigned char>(data_[0]) == 0xEF &&
      static_cast<unsigned char>(data_[1]) == 0xBB && static_cast<unsigned char>(data_[2]) == 0xBF)
    return data_.substr(3);
  return data_;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
  for (const auto& [n, v] : responseHeaders_)
    if (SameName(n, name)) return v;
  return {};
}

// Reports 1 after any ending, failures included. With 250 of 1000 bytes it gives 0.25; with an
// unknown total it stays 0 until the end. The cap covers more bytes arriving than were announced.
float WebRequest::downloadProgress() const {
  if (done_) return 1.0f;
  if (total_ > 0) return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(total_)));
  return 0.0f;
}

Object* WebRequest::asset() const { return asset_ ? asset_->object : nullptr; }

// --- decoders and the simple requests ---------------------------------------------------------------

void WebRequestDecoders::Register(const std::string& kind, Decoder decoder) { Decoders()[kind] = std::move(decoder); }

bool WebRequestDecoders::Has(const std::string& kind) { return Find(kind) != nullptr; }

const WebRequestDecoders::Decoder* WebRequestDecoders::Find(const std::string& kind) {
  // A kind registered with an empty function counts as missing, so callers can invoke the result
  // without a further check. The pointer refers into the map and stays valid when other kinds are
  // added.
  auto it = Decoders().find(kind);
  return it == Decoders().end() || !it->second ? nullptr : &it->second;
}

WebRequestPtr WebRequestTexture::GetTexture(const std::string& url) {
  auto r = WebRequest::Get(url);
  // Only marks how the body is to be decoded; the caller still has to send the request.
  r->SetDecoder(WebRequestDecoders::kTexture);
  return r;
}

WebRequestPtr WebRequestAudio::GetAudioClip(const std::string& url, AudioType type) {
  auto r = WebRequest::Get(url);
  r->SetDecoder(WebRequestDecoders::kAudioClip, type);
  return r;
}

}  // namespace engine
