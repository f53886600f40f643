// WebRequest: one HTTP request with its reply collected in memory.
//
//   auto req = WebRequest::Get(url);
//   req->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
//   req->timeout = 15;                                   // seconds; 0 = no limit
//   co_await req->SendWebRequest();                      // completes on the main loop
//   if (req->result() != WebRequestResult::Success) Log::Error(req->error());
//   else Use(req->text());
//
// Requests are shared objects (WebRequestPtr); the operation returned by SendWebRequest keeps its
// request alive. Dropping the last reference to a request that is still running aborts it.
// The transfer runs on the engine's network thread (engine/net/Transfer.h: certificate checks,
// at most 5 redirects, http and https only); every field below changes on the main loop only, at
// the queue's drain point of a frame, so a task that polls once per frame sees a stable request.
//
// Outcome (result()):
//   Success             a response with status < 400; data() holds the body.
//   ConnectionError     no response: the host cannot be resolved or reached, a time-out, a TLS
//                       failure, a scheme other than http(s), Abort(). error() says which
//                       ("Cannot connect to destination host", "Request timeout", "Request aborted").
//   ProtocolError       status >= 400: error() is "HTTP/1.1 404 Not Found" style, the body is
//                       dropped (an error page is not content), responseCode() holds the status.
//   DataProcessingError the body arrived but the request's decoder (texture, audio clip) failed.
// error() is empty exactly on Success. The operation is done in every outcome; it reads failed()
// (with the same text) for anything but Success.
//
// Texture and audio requests (WebRequestTexture, WebRequestAudio) download bytes like any GET and
// then run the decoder registered for their kind on the main loop; the engine areas that own
// textures and audio clips register those decoders (WebRequestDecoders::Register). Without one
// the request ends with DataProcessingError.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/Transfer.h"
#include "engine/net/Url.h"
#include "engine/scene/Object.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// Audio encodings a clip request can name (the original platform's names).
enum class AudioType { UNKNOWN, OGGVORBIS, MPEG, WAV, AIFF };

class WebRequest;
class WebRequestAsyncOperation;
using WebRequestPtr = std::shared_ptr<WebRequest>;

template <typename R>
concept FormFieldRange = std::ranges::input_range<R> && requires(std::ranges::range_value_t<R> v) {
  { v.first } -> std::convertible_to<std::string>;
  { v.second } -> std::convertible_to<std::string>;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  // --- making requests ----------------------------------------------------------------------
  // A GET of url.
  static WebRequestPtr Get(const std::string& url);
  // A POST of form fields as application/x-www-form-urlencoded (FormUrlEncode, in order).
  static WebRequestPtr Post(const std::string& url, const FormFields& fields);
  template <FormFieldRange Map>
  static WebRequestPtr Post(const std::string& url, const Map& fields) {
    FormFields f;
    for (const auto& [k, v] : fields) f.emplace_back(k, v);
    return Post(url, f);
  }
  // A POST of a body with its content type.
  static WebRequestPtr Post(const std::string& url, const std::string& body, const std::string& contentType);
  // Any method ("PUT", "DELETE", "HEAD", ...) with an optional body.
  static WebRequestPtr Create(const std::string& method, const std::string& url, const std::string& body = {},
                              const std::string& contentType = {});

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // Sets a request header (replacing one of the same name, ignoring case). Throws ArgumentError
  // for an empty name or a line break in the name or value, InvalidOperationError once sent.
  void SetRequestHeader(const std::string& name, const std::string& value);
  // The request header's value, empty if not set.
  std::string GetRequestHeader(const std::string& name) const;

  // Seconds the whole request may take; 0 = no limit. Read when the request is sent.
  int timeout = 0;
  // Finer limits (milliseconds, 0 = none / libcurl's default): the whole request (overrides
  // timeout when set), connecting, and no byte received for this long.
  long timeoutMilliseconds = 0;
  long connectTimeoutMilliseconds = 30000;
  long noProgressTimeoutMilliseconds = 0;

  // Sends the request; the operation completes on the main loop in a later frame. Throws
  // InvalidOperationError when sent twice.
  std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
  // Stops a running request at once: done, ConnectionError, "Request aborted". An unsent request
  // fails the same way when it is sent. Nothing once done.
  void Abort();

  // --- the reply ----------------------------------------------------------------------------
  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  bool isDone() const { return done_; }
  WebRequestResult result() const { return result_; }
  // Error text; empty on success (and while running).
  const std::string& error() const { return error_; }
  // HTTP status of the response (0 without one).
  long responseCode() const { return responseCode_; }
  // The body's bytes, and the body as UTF-8 text (a leading byte-order mark removed).
  const std::string& data() const { return data_; }
  std::string text() const;
  // A response header's value (name ignoring case), empty when absent; all of them in order.
  std::string GetResponseHeader(const std::string& name) const;
  const net::Headers& GetResponseHeaders() const { return responseHeaders_; }
  // Body bytes received so far, and that as a fraction of the announced length (0 while the
  // length is unknown, 1 once done).
  uint64_t downloadedBytes() const { return downloaded_; }
  float downloadProgress() const;

  // --- decoded content (texture and audio requests) ----------------------------------------
  // The decoder kind of this request ("" for plain requests).
  const std::string& decoderKind() const { return decoderKind_; }
  AudioType audioType() const { return audioType_; }
  // The decoded asset after Success of a decoding request; null otherwise (or once destroyed).
  Object* asset() const;
  template <typename T> T* assetAs() const { return dynamic_cast<T*>(asset()); }

  // Used by WebRequestTexture and WebRequestAudio.
  void SetDecoder(const std::string& kind, AudioType audioType = AudioType::UNKNOWN);

 private:
  WebRequest() = default;
  void OnDone(net::TransferResult result);
  void Finish(WebRequestResult result, const std::string& error);

  std::string url_;
  std::string method_ = "GET";
  std::string body_;
  net::Headers requestHeaders_;
  bool sent_ = false;
  bool done_ = false;
  bool abortedBeforeSend_ = false;
  WebRequestResult result_ = WebRequestResult::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::string data_;
  net::Headers responseHeaders_;
  uint64_t downloaded_ = 0;
  int64_t total_ = -1;
  std::string decoderKind_;
  AudioType audioType_ = AudioType::UNKNOWN;
  std::shared_ptr<detail::Anchor> asset_;
  net::Transfer transfer_;
  std::weak_ptr<WebRequestAsyncOperation> op_;
};

// The operation of a sent request.
class WebRequestAsyncOperation : public AsyncOperation {
 public:
  explicit WebRequestAsyncOperation(WebRequestPtr request) : webRequest(std::move(request)) {}
  const WebRequestPtr webRequest;
};

// Decoders that turn a downloaded body into an asset, by kind. Registrations are permanent
// (made at start-up by the texture and audio areas); a second one for a kind replaces the first.
// A decoder runs on the main loop and returns an object the engine already owns (made with
// ObjectRegistry::Adopt: this layer sits below the scene layer and only keeps a weak handle);
// it returns null or throws to report bytes it cannot decode.
class WebRequestDecoders {
 public:
  using Decoder = std::function<Object*(const std::string& bytes, const WebRequest& request)>;
  static void Register(const std::string& kind, Decoder decoder);
  static bool Has(const std::string& kind);
  static const Decoder* Find(const std::string& kind);

  static constexpr const char* kTexture = "Texture2D";
  static constexpr const char* kAudioClip = "AudioClip";
};

// The simple texture request: a GET whose body is decoded by the "Texture2D" decoder.
class WebRequestTexture {
 public:
  static WebRequestPtr GetTexture(const std::string& url);
  // The decoded texture of a finished request (null on failure).
  static Object* GetContent(const WebRequest& request) { return request.asset(); }
};

// The simple audio request: a GET whose body is decoded by the "AudioClip" decoder.
class WebRequestAudio {
 public:
  static WebRequestPtr GetAudioClip(const std::string& url, AudioType type);
  static Object* GetContent(const WebRequest& request) { return request.asset(); }
};

}  // namespace engine
