// glTF and GLB model bytes (downloaded content): a template or an error, nothing left behind.
#include <string>

#include "engine/Registration.h"
#include "engine/render/ModelImporter.h"

// The engine's types, loaders and script commands, as the application registers them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ModelImportOptions options;
  auto model = engine::ModelImporter::Import(std::string(reinterpret_cast<const char*>(data), size), "fuzz", options);
  (void)model;
  return 0;
}
