// The version service's reply: nothing, or a version and an address the desktop may open.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Application.h"
#include "frame/common/AndroidVersionCorvel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  auto parsed = globe::AndroidVersionCorvel::ParseReply(reply);
  if (parsed && *parsed) {
    const auto& update = **parsed;
    if (!engine::Application::IsOpenableUrl(update.url)) std::abort();
    if (update.version.find('$') != std::string::npos || update.url.find('$') != std::string::npos) std::abort();
  } else if (!parsed && parsed.Error().empty()) {
    std::abort();
  }
  return 0;
}
