// WebRequesetHelperCorvel: a GET or a form POST whose JSON reply becomes a record.
//
//   StartCoroutine(WebRequesetHelperCorvel::GETSend<DataBaseCorvel<int64_t>>(
//       base + "/" + "Pellano/servertime",
//       [](DataBaseCorvel<int64_t> reply) { if (reply.status) Use(reply.data); },
//       [](std::string error) { ... }));
//
// Each call returns a frame-stepped task for the caller to start on one of its own components;
// the task sends the request, waits for it once a frame, parses the reply body as JSON into T
// (engine/json/JsonUtility.h: exact keys, unknown keys skipped, missing keys keep defaults) and
// calls onSuccess with the record, or onError with a text. A task that is stopped (its component
// destroyed or deactivated) calls nothing back and drops its request, which aborts the transfer.
// Every task ends one frame after its outcome is known.
//
// Outcomes:
//   transport or HTTP error   onError(the engine's error text: "Cannot connect to destination
//                             host", "HTTP/1.1 404 Not Found", "Request timeout", ...)
//   empty body                onError("download data is empty or null")
//   body that is not JSON     GET: logged as an error, nothing called back
//   of T                      POST: logged through Debuger and onError(the parser's text)
//   an empty url              nothing sent, nothing called back
//   a refused header          (empty name, line break) nothing sent; onError with the refusal,
//                             which names the header but never its value
// onSuccess and onError are called only when given.
//
// Safety. The transfer policy is the engine's (engine/net/Transfer.h): certificate checks on,
// at most 5 redirects, http and https only. The helper adds a time limit of its own to every
// request (requestTimeoutMilliseconds), since a reply that never comes would otherwise hold its
// task for ever. Header values may carry credentials: nothing here logs them. The GET logs its
// url and its reply body; the POST logs only its reply body, through Debuger.
//
// POST bodies. The form has one field, "data". Its value is the data text escaped once as URI
// data (EscapeDataString: "a b" -> "a%20b") and the form encoding escapes again on top, so the
// wire carries "data=a%2520b" and the service, after decoding the form, reads "a%20b".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/Task.h"
#include "frame/common/DataBaseCorvel.h"
#include "frame/common/Debuger.h"
#include "frame/common/UtilitiesCorvel.h"

namespace globe {

class WebRequesetHelperCorvel {
 public:
  // Request headers, set in this order.
  using RequestHeaders = std::vector<std::pair<std::string, std::string>>;
  using ErrorCallback = std::function<void(std::string)>;

  // The time limit of every request the helper sends (the whole exchange, connecting included),
  // and of the system's other short requests (the version check, the resource loader's fetches);
  // back to the default at every process reset.
  static long requestTimeoutMilliseconds;
  static constexpr long kDefaultRequestTimeoutMilliseconds = 30000;

  // Task: GET url with the headers; the JSON reply as a T to onSuccess.
  template <class T>
  static engine::Task GETSend(std::string url, std::function<void(T)> onSuccess, ErrorCallback onError,
                              RequestHeaders headers = {});

  // Task: POST the form {data: EscapeDataString(data)} to url; the JSON reply as a T to onSuccess.
  template <class T>
  static engine::Task POSTSend(std::string url, std::string data, std::function<void(T)> onSuccess,
                               ErrorCallback onError, RequestHeaders headers = {});

  // Task: POSTSend of a DataBaseCorvel<T>. A reply whose status is false goes to onError as its
  // code in decimal; otherwise onSuccess gets data and code (without onSuccess, onError gets the
  // code), and the time stamp goes to UtilitiesCorvel::UpdateLocalServerTime.
  template <class T>
  static engine::Task POSTSendWithDataDeserilizedAndTimeUpdate(std::string url, std::string data,
                                                               std::function<void(T, int)> onSuccess,
                                                               ErrorCallback onError, RequestHeaders headers = {});

 private:
  // Sets the headers in order and the time limit. Fails with the refusal's text when a header
  // cannot be set (the request must then not be sent).
  static engine::Result<void> Prepare(engine::WebRequest& request, const RequestHeaders& headers);
  // What a finished request gave: a non-empty body, or the error text.
  static engine::Result<std::string> Collect(const engine::WebRequest& request);
  // The POST's form request for url and data.
  static engine::WebRequestPtr MakeFormPost(const std::string& url, const std::string& data);
};

template <class T>
engine::Task WebRequesetHelperCorvel::GETSend(std::string url, std::function<void(T)> onSuccess,
                                              ErrorCallback onError, RequestHeaders headers) {
  engine::Log::Info("GET: " + url);
  if (url.empty()) {
    co_await engine::NextFrame();
    co_return;
  }
  engine::WebRequestPtr request = engine::WebRequest::Get(url);
  if (engine::Result<void> prepared = Prepare(*request, headers); !prepared) {
    if (onError) onError(prepared.Error());
  } else {
    co_await request->SendWebRequest();
    engine::Result<std::string> reply = Collect(*request);
    if (!reply) {
      if (onError) onError(reply.Error());
    } else {
      engine::Log::Info(*reply);
      engine::Result<T> record = engine::JsonUtility::FromJson<T>(*reply);
      if (!record) engine::Log::Error(record.Error());
      else if (onSuccess) onSuccess(std::move(*record));
    }
  }
  request.reset();
  co_await engine::NextFrame();
}

template <class T>
engine::Task WebRequesetHelperCorvel::POSTSend(std::string url, std::string data, std::function<void(T)> onSuccess,
                                               ErrorCallback onError, RequestHeaders headers) {
  if (url.empty()) {
    co_await engine::NextFrame();
    co_return;
  }
  engine::WebRequestPtr request = MakeFormPost(url, data);
  if (engine::Result<void> prepared = Prepare(*request, headers); !prepared) {
    if (onError) onError(prepared.Error());
  } else {
    co_await request->SendWebRequest();
    engine::Result<std::string> reply = Collect(*request);
    if (!reply) {
      if (onError) onError(reply.Error());
    } else {
      Debuger::Log(*reply);
      engine::Result<T> record = engine::JsonUtility::FromJson<T>(*reply);
      if (!record) {
        Debuger::LogError(record.Error());
        if (onError) onError(record.Error());
      } else if (onSuccess) {
        onSuccess(std::move(*record));
      }
    }
  }
  request.reset();
  co_await engine::NextFrame();
}

template <class T>
engine::Task WebRequesetHelperCorvel::POSTSendWithDataDeserilizedAndTimeUpdate(std::string url, std::string data,
                                                                               std::function<void(T, int)> onSuccess,
                                                                               ErrorCallback onError,
                                                                               RequestHeaders headers) {
  std::function<void(DataBaseCorvel<T>)> onReply = [onSuccess, onError](DataBaseCorvel<T> reply) {
    if (!reply.status) {
      if (onError) onError(std::to_string(reply.code));
      return;
    }
    if (onSuccess) onSuccess(std::move(reply.data), reply.code);
    else if (onError) onError(std::to_string(reply.code));
    UtilitiesCorvel::UpdateLocalServerTime(reply.timestamp);
  };
  co_await POSTSend<DataBaseCorvel<T>>(std::move(url), std::move(data), std::move(onReply), onError,
                                       std::move(headers));
}

}  // namespace globe
