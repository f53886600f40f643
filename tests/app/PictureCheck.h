// Screenshot checks of the end-to-end tests: a picture counts as drawn when its pixels are not all
// one colour. A blank or cleared-only frame is uniform; its file size says nothing about that.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "tests/tools/ToolTestSupport.h"

namespace picturecheck {

// "" when the PNG at path shows more than one colour; otherwise what is wrong with it.
inline std::string NotUniform(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path)) return path.string() + " was not written";
  std::string error;
  auto picture = engine::Texture2D::DecodeUnowned(tooltest::ReadFile(path), path.filename().string(), &error);
  if (!picture) return path.string() + " is not a picture: " + error;
  const auto pixels = picture->GetPixels32();
  for (const auto& p : pixels)
    if (!(p == pixels.front())) return {};
  return path.string() + " is one colour: nothing was drawn";
}

}  // namespace picturecheck
