// VideoPlayer: plays a video clip or a file/URL into a texture, with its sound through the mixer.
//
//   auto* player = go->AddComponent<VideoPlayer>();
//   player->SetClip(clip);                                   // or SetSource(Url) + SetUrl(path)
//   player->SetRenderMode(VideoRenderMode::RenderTexture);
//   player->SetTargetTexture(rt);                            // shown by a RawImage, say
//   player->SetTargetAudioSource(0, go->AddComponent<AudioSource>());
//   player->loopPointReached += [](VideoPlayer*) { ... };
//   player->Play();                                          // prepares first when needed
//
// Decoding runs on a thread of its own (FFmpeg's libraries) a few frames ahead, so a frame of the
// game never waits on it; a picture is shown only once its time has come. Play-back time follows
// the frame clock like sound does (unscaled time, times playbackSpeed). When the decoder falls
// behind (frames stepped faster than it decodes, as in headless runs), the clock waits at the next
// frame's time instead of skipping pictures, so every picture is shown and the end comes after
// the last one. With waitForFirstFrame the clock does not start before the first picture is there.
//
// Output: RenderTexture mode writes each picture into targetTexture (scaled to its size);
// MaterialOverride sets texture() as targetMaterialProperty of targetMaterialRenderer's own
// material; APIOnly (and the camera plane modes, which draw nothing here) leaves texture() to
// the caller. texture() always holds the current picture at the video's size, or the target's.
//
// Sound: with audioOutputMode AudioSource and track 0 enabled, the first audio track is decoded
// whole and played by the target audio source of track 0, started, paused, moved and stopped
// with the picture (at most ten minutes of it).
//
// Events (main thread): prepareCompleted once the source is open; started when play-back
// begins; frameReady for each new picture when sendFrameReadyEvents is on; seekCompleted when
// the picture of a frame/time change is shown; loopPointReached at the end (then, looping, it
// plays on from the start, else it stops on the last picture); errorReceived with the reason
// when the source cannot be played.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/video/VideoClip.h"

namespace engine {

namespace video_detail {
class VideoDecoder;
}

// The original's numbers.
enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3,
                             APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };

class VideoPlayer final : public Behaviour {
 public:
  ENGINE_TYPE_NAME("VideoPlayer")
  static void Reflect(TypeBuilder<VideoPlayer>& t);
  VideoPlayer();
  ~VideoPlayer() override;

  // --- source ---
  VideoSource source() const { return source_; }
  void SetSource(VideoSource s);
  VideoClip* clip() const { return clip_.get(); }
  void SetClip(VideoClip* clip);
  const std::string& url() const { return url_; }
  void SetUrl(const std::string& url);

  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool isLooping() const { return isLooping_; }
  void SetLooping(bool on) { isLooping_ = on; }
  bool waitForFirstFrame() const { return waitForFirstFrame_; }
  void SetWaitForFirstFrame(bool on) { waitForFirstFrame_ = on; }
  bool sendFrameReadyEvents() const { return sendFrameReadyEvents_; }
  void SetSendFrameReadyEvents(bool on) { sendFrameReadyEvents_ = on; }
  float playbackSpeed() const { return playbackSpeed_; }
  void SetPlaybackSpeed(float speed);

  // --- output ---
  VideoRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(VideoRenderMode m) { renderMode_ = m; }
  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void SetTargetTexture(RenderTexture* rt);
  Renderer* targetMaterialRenderer() const { return targetMaterialRenderer_.get(); }
  void SetTargetMaterialRenderer(Renderer* r) { targetMaterialRenderer_ = Ref<Renderer>(r); }
  const std::string& targetMaterialProperty() const { return targetMaterialProperty_; }
  void SetTargetMaterialProperty(const std::string& p) { targetMaterialProperty_ = p; }
  // The current picture; null before the first one.
  Texture* texture() const;

  VideoAudioOutputMode audioOutputMode() const { return audioOutputMode_; }
  void SetAudioOutputMode(VideoAudioOutputMode m) { audioOutputMode_ = m; }
  uint16_t controlledAudioTrackCount() const { return controlledAudioTrackCount_; }
  void SetControlledAudioTrackCount(uint16_t n) { controlledAudioTrackCount_ = n; }
  void EnableAudioTrack(uint16_t track, bool on);
  bool IsAudioTrackEnabled(uint16_t track) const { return track == 0 && audioTrackEnabled_; }
  void SetTargetAudioSource(uint16_t track, AudioSource* source);
  AudioSource* GetTargetAudioSource(uint16_t track) const;

  // --- play-back ---
  // Opens the source in the background; prepareCompleted follows. Does nothing while prepared or preparing.
  void Prepare();
  bool isPrepared() const { return prepared_; }
  // Prepares when needed and plays from the current time.
  void Play();
  void Pause();
  // Stops, rewinds and lets the source go (isPrepared turns false); the picture stays.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return !playing_ && paused_; }

  // The frame shown (-1 before the first); setting it seeks (seekCompleted once it is shown).
  int64_t frame() const { return frame_; }
  void SetFrame(int64_t frame);
  // Seconds of play-back; setting it seeks to the frame at that time.
  double time() const { return time_; }
  void SetTime(double seconds);
  // Stream facts, 0 until prepared.
  uint64_t frameCount() const { return frameCount_; }
  float frameRate() const { return static_cast<float>(frameRate_); }
  double length() const { return length_; }
  uint32_t width() const { return static_cast<uint32_t>(width_); }
  uint32_t height() const { return static_cast<uint32_t>(height_); }

  Event<VideoPlayer*> prepareCompleted, started, loopPointReached, seekCompleted;
  Event<VideoPlayer*, int64_t> frameReady;
  Event<VideoPlayer*, const std::string&> errorReceived;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Release();
  void OnPrepared();
  void Show(const std::vector<Color32>& pixels, int w, int h);
  void Seek(int64_t frame);
  void SyncAudio(bool play);
  void Fail(const std::string& why);

  VideoSource source_ = VideoSource::VideoClip;
  Ref<VideoClip> clip_;
  std::string url_;
  bool playOnAwake_ = true;
  bool isLooping_ = false;
  bool waitForFirstFrame_ = true;
  bool sendFrameReadyEvents_ = false;
  float playbackSpeed_ = 1;
  VideoRenderMode renderMode_ = VideoRenderMode::APIOnly;
  Ref<RenderTexture> targetTexture_;
  Ref<Renderer> targetMaterialRenderer_;
  std::string targetMaterialProperty_ = "_MainTex";
  VideoAudioOutputMode audioOutputMode_ = VideoAudioOutputMode::AudioSource;
  uint16_t controlledAudioTrackCount_ = 1;
  bool audioTrackEnabled_ = true;
  Ref<AudioSource> audioTarget_;

  std::unique_ptr<video_detail::VideoDecoder> decoder_;
  bool prepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool playWhenPrepared_ = false;
  bool shownSincePlay_ = false;
  bool pendingSeekEvent_ = false;
  bool endReached_ = false;
  int64_t pendingSeek_ = -1;  // asked before the source was open
  uint64_t generation_ = 0;
  int64_t frame_ = -1;
  double time_ = 0;
  uint64_t frameCount_ = 0;
  double frameRate_ = 0;
  double length_ = 0;
  int width_ = 0, height_ = 0;
  Ref<Texture2D> texture_;
  Ref<AudioClip> sound_;
};

}  // namespace engine
