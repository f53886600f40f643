/*
 * Holds the steps that the GET and POST tasks share: Prepare runs before sending, and Collect
 * turns the finished request into a body or an error text. Both kinds of request take their time
 * limit from one static value.
 */
#include "frame/common/WebRequesetHelperCorvel.h"

#include <exception>

#include "engine/core/ProcessState.h"
#include "frame/common/detail/Registration.h"

namespace globe {

long WebRequesetHelperCorvel::requestTimeoutMilliseconds = WebRequesetHelperCorvel::kDefaultRequestTimeoutMilliseconds;

void detail::RegisterWebRequestHelperReset() {
  engine::RegisterProcessReset(
      [] { WebRequesetHelperCorvel::requestTimeoutMilliseconds = WebRequesetHelperCorvel::kDefaultRequestTimeoutMilliseconds; });
}

engine::Result<void> WebRequesetHelperCorvel::Prepare(engine::WebRequest& request, const RequestHeaders& headers) {
  // The limit is read here, so a later change affects only requests prepared after it.
  request.timeoutMilliseconds = requestTimeoutMilliseconds;
  for (const auto& [name, value] : headers) {
    try {
      // The first refused header ends the loop with the earlier ones already set, so a failed
      // request is only partly prepared.
      request.SetRequestHeader(name, value);
    } catch (const std::exception& e) {
      // The engine's refusal names the header, never its value.
      return engine::Result<void>::Failure(e.what());
    }
  }
  return {};
}

engine::Result<std::string> WebRequesetHelperCorvel::Collect(const engine::WebRequest& request) {
  // The error is tested first, so an error reply that has a body still counts as a failure.
  if (!request.error().empty()) return engine::Result<std::string>::Failure(request.error());
  std::string body = request.text();
  if (body.empty()) return engine::Result<std::string>::Failure("download data is empty or null");
  return body;
}

engine::WebRequestPtr WebRequesetHelperCorvel::MakeFormPost(const std::string& url, const std::string& data) {
  // Escaped once here; the form encoding escapes again, which the service expects.
  return engine::WebRequest::Post(url, engine::FormFields{{"data", engine::EscapeDataString(data)}});
}

}  // namespace globe
