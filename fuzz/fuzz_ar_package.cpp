// AR data packages: refused whole, or split into three bodies that lie inside the package.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ar/data/UnPackerCorvel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> pkg(data, data + size);
  auto sections = globe::UnPackerCorvel::Split(pkg);
  if (sections) {
    size_t total = 15;  // three headers
    for (const auto& body : *sections) total += body.size();
    if (total > size) std::abort();
  }
  return 0;
}
