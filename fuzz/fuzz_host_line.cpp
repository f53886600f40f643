// Host message lines from standard input.
#include <string>

#include "engine/platform/HostChannel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)engine::HostChannel::ParseLine(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
