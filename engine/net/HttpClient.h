// HttpClient: a download with progress events, for large bodies (the AR data package).
//
//   HttpClient client;                                   // noProgressTimeoutMs = 15000
//   client.downloadProgressChanged += [](const HttpClient::ProgressArgs& p) {
//     float f = p.totalBytesToReceive > 0 ? float(p.bytesReceived) / p.totalBytesToReceive : 0; };
//   client.downloadDataCompleted += [](const HttpClient::CompletedArgs& c) {
//     if (c.cancelled || !c.error.empty()) ...; else Use(c.result); };
//   client.DownloadDataAsync(url);
//
// Both events are raised on the main loop (the transfer itself runs on the engine's network
// thread, engine/net/Transfer.h), progress at most once per frame drain and in order, completion
// exactly once per download, after the last progress event. A response with status >= 400 is a
// failure ("HTTP/1.1 404 Not Found"); so is a stretch of noProgressTimeoutMs without a received
// byte ("Request timeout") and any transport failure. CancelAsync() ends a running download: the
// completion is raised (cancelled = true, empty result) in a later frame. Destroying the client
// cancels its download silently: no event is raised for a client that no longer exists.
// One download at a time per client. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/net/Transfer.h"

namespace engine {

class HttpClient {
 public:
  struct ProgressArgs {
    int64_t bytesReceived = 0;
    int64_t totalBytesToReceive = -1;  // -1 when the server did not announce a length
    int progressPercentage = 0;        // 0..100, 0 while the total is unknown
  };
  struct CompletedArgs {
    std::string result;  // the body; empty on failure or cancellation
    std::string error;   // failure text; empty on success and on cancellation
    bool cancelled = false;
    long statusCode = 0;
    bool succeeded() const { return !cancelled && error.empty(); }
  };

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Milliseconds without a received byte after which a download fails; 0 = no limit.
  long noProgressTimeoutMs = 15000;
  // Milliseconds the whole download may take; 0 = no limit.
  long timeoutMs = 0;
  // The largest body accepted, in bytes; 0 = no limit. Checked as the bytes arrive (and against
  // an announced length), so an oversized body fails with "Response larger than N bytes" without
  // ever being held whole.
  int64_t maxBytes = 0;
  // Headers sent with every download of this client.
  net::Headers headers;

  Event<const ProgressArgs&> downloadProgressChanged;
  Event<const CompletedArgs&> downloadDataCompleted;

  // Starts downloading url into memory. Throws InvalidOperationError while a download runs.
  void DownloadDataAsync(const std::string& url);
  // Cancels the running download (completion follows with cancelled = true). Nothing if idle.
  void CancelAsync();
  // True from DownloadDataAsync until its completion has been raised.
  bool isBusy() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
