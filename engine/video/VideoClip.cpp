#include "engine/video/VideoClip.h"

#include <cstdint>

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/video/detail/Registration.h"

namespace engine {
namespace {

uint32_t Be32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint32_t(uint8_t(b[at + 3]));
}
uint64_t Be64(const std::string& b, size_t at) { return (uint64_t(Be32(b, at)) << 32) | Be32(b, at + 4); }

struct Mp4Info {
  double length = 0;
  int width = 0, height = 0;
  bool sawMoov = false;
};

// Walks the boxes in [begin, end); descends into the containers that hold the headers. Every
// size is checked against the bytes that remain, so a damaged file stops the walk, nothing more.
void WalkBoxes(const std::string& b, size_t begin, size_t end, Mp4Info& info, int depth) {
  size_t at = begin;
  while (depth < 8 && at + 8 <= end) {
    uint64_t size = Be32(b, at);
    std::string type = b.substr(at + 4, 4);
    size_t header = 8;
    if (size == 1) {
      if (at + 16 > end) return;
      size = Be64(b, at + 8);
      header = 16;
    } else if (size == 0) {
      size = end - at;
    }
    if (size < header || size > end - at) return;
    size_t body = at + header, bodyEnd = at + static_cast<size_t>(size);
    if (type == "moov" || type == "trak") {
      if (type == "moov") info.sawMoov = true;
      WalkBoxes(b, body, bodyEnd, info, depth + 1);
    } else if (type == "mvhd" && bodyEnd - body >= 20) {
      uint8_t version = uint8_t(b[body]);
      uint64_t timescale = 0, duration = 0;
      if (version == 1 && bodyEnd - body >= 32) {
        timescale = Be32(b, body + 20);
        duration = Be64(b, body + 24);
      } else {
        timescale = Be32(b, body + 12);
        duration = Be32(b, body + 16);
      }
      if (timescale > 0) info.length = static_cast<double>(duration) / static_cast<double>(timescale);
    } else if (type == "tkhd" && bodyEnd - body >= 84 && info.width == 0) {
      // Width and height are the last 8 bytes, 16.16 fixed point.
      uint32_t w = Be32(b, bodyEnd - 8), h = Be32(b, bodyEnd - 4);
      info.width = static_cast<int>(w >> 16);
      info.height = static_cast<int>(h >> 16);
    }
    at = bodyEnd;
  }
}

std::unique_ptr<Object> LoadFile(const std::string& file, const std::string& name) {
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) return nullptr;
  Result<std::unique_ptr<VideoClip>> clip = VideoClip::FromBytes(*bytes, name);
  if (!clip) {
    Log::Error("VideoClip: " + file + ": " + clip.Error());
    return nullptr;
  }
  return std::move(*clip);
}

}  // namespace

// Video clips as built-in resources and content-store files.
void detail::RegisterVideoClipLoaders() {
  Resources::RegisterLoader(typeid(VideoClip), {".mp4", ".mov", ".m4v", ".webm"}, LoadFile);
  ContentStore::RegisterLoader("VideoClip", LoadFile);
}

Result<std::unique_ptr<VideoClip>> VideoClip::FromBytes(std::string bytes, const std::string& name) {
  auto fail = [](const char* why) { return Result<std::unique_ptr<VideoClip>>::Failure(why); };
  auto clip = std::make_unique<VideoClip>();
  clip->SetName(name);
  if (bytes.size() >= 4 && uint8_t(bytes[0]) == 0x1A && uint8_t(bytes[1]) == 0x45 && uint8_t(bytes[2]) == 0xDF &&
      uint8_t(bytes[3]) == 0xA3) {
    clip->container_ = "webm";
  } else if (bytes.size() >= 12 && bytes.compare(4, 4, "ftyp") == 0) {
    Mp4Info info;
    WalkBoxes(bytes, 0, bytes.size(), info, 0);
    if (!info.sawMoov) return fail("an MP4 file without its movie header");
    clip->container_ = "mp4";
    clip->length_ = info.length;
    clip->width_ = info.width;
    clip->height_ = info.height;
  } else {
    return fail("not an MP4 or WebM file");
  }
  clip->bytes_ = std::move(bytes);
  return Result<std::unique_ptr<VideoClip>>(std::move(clip));
}

}  // namespace engine
