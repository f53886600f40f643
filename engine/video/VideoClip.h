// VideoClip: a video file shipped with the application or loaded from the content store.
//
// The clip keeps the file's bytes and what its container says about it (read by FFmpeg's
// libavformat): length and frame size. MP4/MOV and WebM/Matroska files are clips. Playing a clip
// is the video player's work (VideoPlayer.h); the clip only describes it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/scene/Object.h"

namespace engine {

class VideoClip : public Object {
 public:
  // Reads a clip from bytes; the container is recognised by content. Null for bytes that are no
  // video container it knows (and *error says why).
  static Result<std::unique_ptr<VideoClip>> FromBytes(std::string bytes, const std::string& name);

  // Seconds; 0 when the container does not say.
  double length() const { return length_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // "mp4" or "webm".
  const std::string& container() const { return container_; }
  const std::string& bytes() const { return *bytes_; }
  // The bytes for a reader that may outlive the clip (the player's decoding thread).
  std::shared_ptr<const std::string> sharedBytes() const { return bytes_; }
  std::string TypeName() const override { return "VideoClip"; }

 private:
  std::shared_ptr<const std::string> bytes_ = std::make_shared<const std::string>();
  std::string container_;
  double length_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
