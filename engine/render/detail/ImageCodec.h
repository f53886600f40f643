// PNG and JPEG in memory, through libpng's simplified interface and libjpeg(-turbo).
//
// Rows are top-down here, as the files store them; Texture2D turns them bottom-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine::detail {

enum class ImageFileKind { Unknown, Png, Jpeg };

// What the first bytes say.
ImageFileKind SniffImage(const std::string& bytes);

struct DecodedImage {
  int width = 0;
  int height = 0;
  ImageFileKind kind = ImageFileKind::Unknown;
  std::vector<Color32> pixels;  // top-down rows
};

// Decodes a PNG or JPEG file held in memory; false with a reason when it is neither or broken.
bool DecodeImage(const std::string& bytes, DecodedImage& out, std::string& error);
// Encodes top-down RGBA pixels as PNG with 1 (grey), 2 (grey + alpha), 3 (RGB) or 4 (RGBA) channels.
bool EncodePng(int width, int height, const std::vector<Color32>& topDown, int channels, std::string& out,
               std::string& error);
// Encodes top-down pixels as a baseline JPEG (alpha dropped); quality 1..100.
bool EncodeJpeg(int width, int height, const std::vector<Color32>& topDown, int quality, std::string& out,
                std::string& error);

}  // namespace engine::detail
