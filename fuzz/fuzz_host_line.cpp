// Host message lines from standard input.
#include <string>

#include "engine/Registration.h"
#include "engine/platform/HostChannel.h"

// The engine's types, loaders and script commands, as the application registers them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)engine::HostChannel::ParseLine(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
