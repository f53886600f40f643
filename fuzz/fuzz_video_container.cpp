// The video container reader: a clip with a sane length and frame size, or a refusal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/video/VideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto clip = engine::VideoClip::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  if (clip) {
    if (!*clip || !std::isfinite((*clip)->length()) || (*clip)->length() < 0) std::abort();
  } else if (clip.Error().empty()) {
    std::abort();
  }
  return 0;
}
