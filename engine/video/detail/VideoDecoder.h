// Internal to engine/video: the decoding thread behind VideoPlayer.
//
// One decoder plays one source (a clip's bytes or a path/URL) through FFmpeg's libraries. Its
// thread opens the source, reads the stream facts, decodes the whole first audio track (the
// player hands it to an engine AudioSource) and then decodes video frames ahead of play-back into
// a small queue of RGBA pictures, bottom row first, scaled to the output size. The main thread
// never waits on it: it polls info(), takes due frames with TakeFramesUpTo() and asks for seeks.
// A seek flushes the queue; frames carry the seek generation they were decoded for, so a frame
// decoded before the seek can never be taken after it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Color.h"

namespace engine::video_detail {

struct StreamInfo {
  int width = 0, height = 0;       // of the coded pictures
  double frameRate = 0;            // frames per second
  int64_t frameCount = 0;          // from the container, else length x rate
  double length = 0;               // seconds
  // The first audio track decoded whole: interleaved floats, 1 or 2 channels.
  std::vector<float> audio;
  int audioChannels = 0, audioFrequency = 0;
};

struct DecodedFrame {
  int64_t index = 0;               // frame number from 0
  double time = 0;                 // seconds from the start
  uint64_t generation = 0;         // the seek it belongs to
  std::vector<Color32> pixels;     // output size, bottom row first
};

// What a container says of a clip held in memory: "mp4" (MP4, MOV) or "webm" (WebM,
// Matroska), its length in seconds and the picture size; a failure says why it is none of them.
struct ContainerInfo {
  std::string container;
  double length = 0;
  int width = 0, height = 0;
};
bool ProbeContainer(const std::shared_ptr<const std::string>& bytes, ContainerInfo& info, std::string& why);

class VideoDecoder {
 public:
  // bytes: a clip held in memory; else url: a path or URL FFmpeg opens (file, http, https).
  // outWidth/outHeight 0: the pictures' own size.
  VideoDecoder(std::shared_ptr<const std::string> bytes, std::string url, int outWidth, int outHeight);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Set once the source is open and its audio decoded; failure() says why it could not be.
  const StreamInfo* info() const { return ready_.load() ? &info_ : nullptr; }
  std::optional<std::string> failure() const;
  int outWidth() const { return outWidth_; }
  int outHeight() const { return outHeight_; }

  // Frames due by `time` (earliest first); the queue keeps the rest.
  std::vector<DecodedFrame> TakeFramesUpTo(double time);
  // The next frame whatever its time (the first after a start or a seek), if decoded yet.
  std::optional<DecodedFrame> TakeNext();
  // Hands the decoded sound over (once prepared; empty afterwards).
  std::vector<float> TakeAudio() { return std::move(info_.audio); }
  // True when the current generation's frames have all been decoded and taken.
  bool finished() const;
  // True when a decoded frame waits in the queue.
  bool hasQueued() const;
  // Drops queued frames and decodes from `frame` on (the first frame handed out is that one, or
  // the last frame when it lies past the end). Returns the new generation.
  uint64_t SeekTo(int64_t frame);
  uint64_t generation() const { return generation_; }

 private:
  void Run();
  bool Open(std::string& why);
  void DecodeAudio();
  void DecodeVideo();

  std::shared_ptr<const std::string> bytes_;
  std::string url_;
  int outWidth_, outHeight_;
  StreamInfo info_;
  std::atomic<bool> ready_{false};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<DecodedFrame> queue_;
  std::optional<std::string> failure_;
  bool eof_ = false;              // this generation has no more frames to decode
  bool stop_ = false;
  std::optional<int64_t> seek_;   // asked of the thread
  uint64_t generation_ = 0;       // main thread's view (also written under the mutex)

  struct Av;
  std::unique_ptr<Av> av_;
  std::thread thread_;
};

}  // namespace engine::video_detail
