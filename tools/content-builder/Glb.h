// Writing binary glTF (".glb") files: the binary chunk's buffer views and the container.
//
//   GlbBuffer bin;
//   int view = bin.Add(positions.data(), positions.size() * 4, views, kGlbArrayBuffer);
//   std::string glb = PackGlb(gltf, bin);   // gltf["buffers"] is set to the one binary buffer
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace contentbuilder {

constexpr int kGlbFloat = 5126;
constexpr int kGlbUnsignedByte = 5121;
constexpr int kGlbUnsignedShort = 5123;
constexpr int kGlbUnsignedInt = 5125;
constexpr int kGlbArrayBuffer = 34962;
constexpr int kGlbElementArrayBuffer = 34963;

class GlbBuffer {
 public:
  // Appends bytes aligned to 4 and returns the index of a new buffer view over them.
  int Add(const void* data, size_t size, nlohmann::json& views, int target);
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The GLB container of a glTF document and its binary chunk.
std::string PackGlb(nlohmann::json gltf, GlbBuffer& bin);

}  // namespace contentbuilder
