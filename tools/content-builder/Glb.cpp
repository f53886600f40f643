/*
 * Lays out a binary glTF in memory: Add collects runs of bytes and records a view for each, and
 * PackGlb wraps the JSON text and those bytes in one container. The views hold offsets into the
 * shared byte vector, so the Add calls come before PackGlb.
 */
#include "tools/content-builder/Glb.h"

namespace contentbuilder {
namespace {

void AppendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int GlbBuffer::Add(const void* data, size_t size, nlohmann::json& views, int target) {
  while (bytes_.size() % 4) bytes_.push_back(0);
  nlohmann::json view{{"buffer", 0}, {"byteOffset", bytes_.size()}, {"byteLength", size}};
  if (target) view["target"] = target;
  const auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
  views.push_back(view);
  return static_cast<int>(views.size()) - 1;
}

std::string PackGlb(nlohmann::json gltf, GlbBuffer& bin) {
  while (bin.bytes().size() % 4) bin.bytes().push_back(0);
  gltf["buffers"] = nlohmann::json::array({{{"byteLength", bin.bytes().size()}}});
  std::string json = gltf.dump();
  while (json.size() % 4) json.push_back(' ');
  std::string out;
  // 12 bytes of file header plus 8 for each chunk's length and type. Both sizes are padded by now,
  // so 40 bytes of JSON and 16 of data give 84.
  uint32_t total = 12 + 8 + static_cast<uint32_t>(json.size()) + 8 + static_cast<uint32_t>(bin.bytes().size());
  out.append("glTF", 4);
  AppendU32(out, 2);
  AppendU32(out, total);
  AppendU32(out, static_cast<uint32_t>(json.size()));
  out.append("JSON", 4);
  out += json;
  AppendU32(out, static_cast<uint32_t>(bin.bytes().size()));
  // The explicit length keeps the closing zero byte, which is part of the four-byte chunk type.
  out.append("BIN\0", 4);
  out.append(reinterpret_cast<const char*>(bin.bytes().data()), bin.bytes().size());
  return out;
}

}  // namespace contentbuilder
