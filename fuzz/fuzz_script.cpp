// Player script files.
#include <string>
#include <vector>

#include "engine/Registration.h"
#include "engine/player/Script.h"

// The engine's types, loaders and script commands, as the application registers them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  (void)engine::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script", errors);
  return 0;
}
