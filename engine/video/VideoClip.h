// VideoClip: a video file shipped with the application or loaded from the content store.
//
// The clip keeps the file's bytes and what its container says about it: length, frame size.
// MP4/MOV files are read from their movie and track headers; other containers (WebM) load with
// an unknown length (0) and size. Playing a clip is the video player's work; the clip only
// describes it.
#pragma once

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
  const std::string& bytes() const { return bytes_; }
  std::string TypeName() const override { return "VideoClip"; }

 private:
  std::string bytes_;
  std::string container_;
  double length_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
