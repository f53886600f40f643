/*
 * Turns the bytes of a video file into a clip, once probing has recognised the container. One file
 * loader serves both the built-in resources and the content store, and it hands the bytes to
 * FromBytes, which other code can call directly.
 */
#include "engine/video/VideoClip.h"

extern "C" {
#include <libavutil/log.h>
}

#include "engine/content/ContentStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/video/detail/Registration.h"
#include "engine/video/detail/VideoDecoder.h"

namespace engine {
namespace {

// Both failures give null, but only a file that was read and then rejected is logged here.
std::unique_ptr<Object> LoadFile(const std::string& file, const std::string& name) {
  Result<std::string> bytes = ReadFile(file);
  if (!bytes) return nullptr;
  Result<std::unique_ptr<VideoClip>> clip = VideoClip::FromBytes(*bytes, name);
  if (!clip) {
    Log::Error("VideoClip: " + file + ": " + clip.Error());
    return nullptr;
  }
  // The move converts the clip's pointer to one of its base, Object, and passes on ownership.
  return std::move(*clip);
}

}  // namespace

// Video clips as built-in resources and content-store files, and the video player's type.
void detail::RegisterVideoClipLoaders() {
  // FFmpeg would print to standard error from any thread; failures come back as our own messages.
  av_log_set_level(AV_LOG_QUIET);
  Resources::RegisterLoader(typeid(VideoClip), {".mp4", ".mov", ".m4v", ".webm"}, LoadFile);
  ContentStore::RegisterLoader("VideoClip", LoadFile);
}

// The bytes move into shared storage before probing, so the probe and the clip use the same
// buffer. The clip is made only after the probe succeeds, so no half-filled clip gets out.
Result<std::unique_ptr<VideoClip>> VideoClip::FromBytes(std::string bytes, const std::string& name) {
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  video_detail::ContainerInfo info;
  std::string why;
  if (!video_detail::ProbeContainer(shared, info, why))
    return Result<std::unique_ptr<VideoClip>>::Failure("not an MP4 or WebM file (" + why + ")");
  auto clip = std::make_unique<VideoClip>();
  clip->SetName(name);
  clip->container_ = info.container;
  clip->length_ = info.length;
  clip->width_ = info.width;
  clip->height_ = info.height;
  clip->bytes_ = std::move(shared);
  return Result<std::unique_ptr<VideoClip>>(std::move(clip));
}

}  // namespace engine
