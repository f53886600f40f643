// The content catalogue: refused whole or accepted with only safe relative file paths.
#include <cstdlib>
#include <string>

#include "engine/content/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto c = engine::Catalogue::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (c) {
    for (auto& [address, entry] : c->entries())
      if (!engine::Catalogue::IsSafeRelativePath(entry.file)) std::abort();
    for (auto& [label, addresses] : c->labels()) (void)c->Resolve(label);
  }
  return 0;
}
