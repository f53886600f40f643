/*
 * Runs a video as a component: Update polls a background decoder, keeps the play-back clock in
 * time_ and hands due pictures to Show. A non-null decoder_ means a source is open or opening,
 * while prepared_ turns true in OnPrepared, once the stream's facts are there. Seek stores the
 * decoder's new generation in generation_, by which Update drops pictures made for an older
 * position. The sound follows the clock through SyncAudio, as long as audioTarget_ still holds
 * sound_. Event handlers may stop the player, so Update checks decoder_ again after raising
 * events.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Codecs.h"
#include "engine/video/VideoClip.h"
#include "engine/video/detail/VideoDecoder.h"

ENGINE_ENUM_NAMES(engine::VideoSource, {engine::VideoSource::VideoClip, "VideoClip"}, {engine::VideoSource::Url, "Url"})
ENGINE_ENUM_NAMES(engine::VideoRenderMode, {engine::VideoRenderMode::CameraFarPlane, "CameraFarPlane"},
                  {engine::VideoRenderMode::CameraNearPlane, "CameraNearPlane"},
                  {engine::VideoRenderMode::RenderTexture, "RenderTexture"},
                  {engine::VideoRenderMode::MaterialOverride, "MaterialOverride"},
                  {engine::VideoRenderMode::APIOnly, "APIOnly"})
ENGINE_ENUM_NAMES(engine::VideoAudioOutputMode, {engine::VideoAudioOutputMode::None, "None"},
                  {engine::VideoAudioOutputMode::AudioSource, "AudioSource"},
                  {engine::VideoAudioOutputMode::Direct, "Direct"},
                  {engine::VideoAudioOutputMode::APIOnly, "APIOnly"})

namespace engine {

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
  t.Field("source", &VideoPlayer::source_)
      .Field("clip", &VideoPlayer::clip_)
      .Field("url", &VideoPlayer::url_)
      .Field("playOnAwake", &VideoPlayer::playOnAwake_)
      .Field("isLooping", &VideoPlayer::isLooping_)
      .Field("waitForFirstFrame", &VideoPlayer::waitForFirstFrame_)
      .Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents_)
      .Field("playbackSpeed", &VideoPlayer::playbackSpeed_)
      .Field("renderMode", &VideoPlayer::renderMode_)
      .Field("targetTexture", &VideoPlayer::targetTexture_)
      .Field("targetMaterialRenderer", &VideoPlayer::targetMaterialRenderer_)
      .Field("targetMaterialProperty", &VideoPlayer::targetMaterialProperty_)
      .Field("audioOutputMode", &VideoPlayer::audioOutputMode_)
      .Field("controlledAudioTrackCount", &VideoPlayer::controlledAudioTrackCount_)
      .Field("targetAudioSource", &VideoPlayer::audioTarget_)
      .Method("Prepare", &VideoPlayer::Prepare)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// A new source closes the open decoder, so the next Prepare or Play opens the new one; setting the
// value already in use leaves play-back running.
void VideoPlayer::SetSource(VideoSource s) {
  if (s == source_) return;
  Stop();
  source_ = s;
}

void VideoPlayer::SetClip(VideoClip* clip) {
  if (clip == clip_.get()) return;
  Stop();
  clip_ = Ref<VideoClip>(clip);
}

void VideoPlayer::SetUrl(const std::string& url) {
  if (url == url_) return;
  Stop();
  url_ = url;
}

// Negative speeds become 0, which holds the clock still while playing_ stays true; NaN and
// infinities become 1.
void VideoPlayer::SetPlaybackSpeed(float speed) { playbackSpeed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f; }

void VideoPlayer::SetTargetTexture(RenderTexture* rt) { targetTexture_ = Ref<RenderTexture>(rt); }

Texture* VideoPlayer::texture() const { return texture_.get(); }

// Tracks other than 0 are ignored. The flag is read in OnPrepared, so a change made later counts
// from the next time a source is prepared.
void VideoPlayer::EnableAudioTrack(uint16_t track, bool on) {
  if (track == 0) audioTrackEnabled_ = on;
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* source) {
  if (track == 0) audioTarget_ = Ref<AudioSource>(source);
}

AudioSource* VideoPlayer::GetTargetAudioSource(uint16_t track) const {
  return track == 0 ? audioTarget_.get() : nullptr;
}

// --- play-back ---

void VideoPlayer::Prepare() {
  if (decoder_) return;
  std::shared_ptr<const std::string> bytes;
  std::string url;
  if (source_ == VideoSource::VideoClip) {
    if (!clip_) {
      Fail("no video clip to play");
      return;
    }
    bytes = clip_->sharedBytes();
  } else {
    if (url_.empty()) {
      Fail("no URL to play");
      return;
    }
    url = url_;
  }
  // A size of 0 x 0 tells the decoder to keep the video's own size. With a target texture the
  // pictures are scaled on the decoder's thread, so Show can write the same pixels to both
  // textures.
  int w = 0, h = 0;
  if (renderMode_ == VideoRenderMode::RenderTexture && targetTexture_) {
    w = targetTexture_->width();
    h = targetTexture_->height();
  }
  decoder_ = std::make_unique<video_detail::VideoDecoder>(std::move(bytes), std::move(url), w, h);
  generation_ = decoder_->generation();
  endReached_ = false;
}

void VideoPlayer::Play() {
  if (!decoder_) Prepare();
  // Prepare leaves decoder_ null after reporting a missing clip or URL.
  if (!decoder_) return;
  if (playing_) return;
  playing_ = true;
  paused_ = false;
  // The next picture shown raises started, on the first play as well as after a pause.
  shownSincePlay_ = false;
  if (endReached_) {
    // Played again after the end: from the start.
    endReached_ = false;
    if (prepared_) Seek(0);
  }
  // With a picture already up, as after a pause, the sound resumes at once; on a first play Update
  // starts it together with the first picture.
  if (prepared_ && frame_ >= 0) SyncAudio(true);
}

void VideoPlayer::Pause() {
  if (!decoder_) return;
  playing_ = false;
  paused_ = true;
  SyncAudio(false);
}

void VideoPlayer::Stop() {
  // Read before the flags are cleared, so stopping an idle player resets its state without going
  // through Release.
  const bool wasActive = decoder_ || playing_;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  frame_ = -1;
  pendingSeek_ = -1;
  pendingSeekEvent_ = false;
  endReached_ = false;
  if (wasActive) Release();
}

// Resetting the decoder waits for its thread to end. The audio source lets go of the clip before
// the clip is destroyed, and a source that was given another clip meanwhile is left alone.
void VideoPlayer::Release() {
  decoder_.reset();
  prepared_ = false;
  if (AudioSource* a = audioTarget_.get()) {
    if (sound_ && a->clip() == sound_.get()) {
      a->Stop();
      a->SetClip(nullptr);
    }
  }
  if (sound_) Object::Destroy(sound_.get());
  sound_ = {};
}

void VideoPlayer::SetFrame(int64_t frame) {
  if (!prepared_) {
    pendingSeek_ = std::max<int64_t>(0, frame);
    return;
  }
  Seek(frame);
}

void VideoPlayer::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  if (!prepared_) {
    // Kept as -2 minus the milliseconds, clear of -1, which means no request, and of frame numbers
    // from 0 up: 1.5 seconds become -1502.
    pendingSeek_ = -2 - std::llround(std::max(0.0, seconds) * 1000.0);  // milliseconds until the rate is known
    return;
  }
  Seek(std::llround(std::max(0.0, seconds) * frameRate_));
}

void VideoPlayer::Seek(int64_t frame) {
  if (!decoder_) return;
  // A frame count of 0 means the length is unknown, so only the lower bound holds then. With 100
  // frames, a request for 250 goes to 99.
  if (frameCount_ > 0) frame = std::clamp<int64_t>(frame, 0, static_cast<int64_t>(frameCount_) - 1);
  frame = std::max<int64_t>(0, frame);
  generation_ = decoder_->SeekTo(frame);
  time_ = static_cast<double>(frame) / frameRate_;
  // Makes Update take the next picture even while paused, so a seek shows without playing. frame_
  // keeps its old value until then.
  pendingSeekEvent_ = true;
  endReached_ = false;
  // The sound can be shorter than the picture, so its position is capped at its own length.
  if (AudioSource* a = audioTarget_.get(); a && sound_ && a->clip() == sound_.get())
    a->SetTime(static_cast<float>(std::min<double>(time_, sound_->length())));
}

void VideoPlayer::OnPrepared() {
  const video_detail::StreamInfo& info = *decoder_->info();
  prepared_ = true;
  frameCount_ = static_cast<uint64_t>(std::max<int64_t>(0, info.frameCount));
  frameRate_ = info.frameRate;
  length_ = info.length;
  width_ = info.width;
  height_ = info.height;
  const int w = decoder_->outWidth(), h = decoder_->outHeight();
  // A texture of the right size is used again, so whoever holds texture() keeps a valid one when
  // the video is replayed.
  if (!texture_ || texture_->width() != w || texture_->height() != h) {
    if (texture_) Object::Destroy(texture_.get());
    texture_ = Ref<Texture2D>(Texture2D::Create(w, h, TextureFormat::RGBA32, false, "VideoPlayer"));
  }
  const bool wantSound = audioOutputMode_ == VideoAudioOutputMode::AudioSource && audioTrackEnabled_ &&
                         controlledAudioTrackCount_ > 0 && audioTarget_ && !info.audio.empty();
  if (wantSound) {
    std::vector<float> data = decoder_->TakeAudio();
    sound_ = Ref<AudioClip>(ObjectRegistry::Adopt(
        std::make_unique<AudioClip>(name() + " sound", info.audioChannels, info.audioFrequency, std::move(data))));
    audioTarget_->SetClip(sound_.get());
  }
  // Has to follow the lines above: Seek clamps by frameCount_, divides by frameRate_ and moves the
  // sound that was just set.
  if (pendingSeek_ != -1) {
    // At 24 frames a second a stored -1502 gives 1500 / 1000 * 24, frame 36.
    int64_t frame = pendingSeek_ >= 0 ? pendingSeek_ : std::llround(static_cast<double>(-2 - pendingSeek_) / 1000.0 * frameRate_);
    pendingSeek_ = -1;
    Seek(frame);
  }
  // Raised last, so handlers find size, length, texture and sound in place.
  prepareCompleted(this);
}

void VideoPlayer::SyncAudio(bool play) {
  AudioSource* a = audioTarget_.get();
  if (!a || !sound_ || a->clip() != sound_.get()) return;
  if (!play) {
    a->Pause();
    return;
  }
  // Past the end of a shorter sound there is nothing left to start.
  if (time_ >= sound_->length()) return;
  a->SetTime(static_cast<float>(time_));
  a->Play();
}

void VideoPlayer::Show(const std::vector<Color32>& pixels, int w, int h) {
  if (!texture_ || texture_->width() != w || texture_->height() != h) return;
  texture_->SetPixels32(pixels);
  texture_->Apply(false);
  if (renderMode_ == VideoRenderMode::RenderTexture && targetTexture_) {
    targetTexture_->WritePixels(pixels);
  } else if (renderMode_ == VideoRenderMode::MaterialOverride && targetMaterialRenderer_) {
    // Compared for each picture, so a property that was changed meanwhile gets the texture back
    // without setting it needlessly every time.
    if (Material* m = targetMaterialRenderer_->material(); m && m->GetTexture(targetMaterialProperty_) != texture_.get())
      m->SetTexture(targetMaterialProperty_, texture_.get());
  }
}

void VideoPlayer::Fail(const std::string& why) {
  Log::Error("VideoPlayer: " + why, name());
  playing_ = false;
  errorReceived(this, why);
}

void VideoPlayer::Update() {
  if (!decoder_) return;
  if (auto failure = decoder_->failure()) {
    // Released before the error is raised: a handler that calls Play then opens a new decoder, and
    // the same failure is not reported again on the next Update.
    Release();
    Fail(*failure);
    return;
  }
  if (!prepared_) {
    if (!decoder_->info()) return;
    OnPrepared();
    if (!decoder_) return;  // a prepareCompleted handler stopped it
  }
  // The clock runs while playing, once the first picture is there when that is asked for.
  const bool clockRuns = playing_ && (!waitForFirstFrame_ || frame_ >= 0);
  if (clockRuns) {
    time_ += static_cast<double>(Time::unscaledDeltaTime()) * playbackSpeed_;
    // A picture the decoder has not made yet is waited for, not skipped: the clock stops at the
    // next frame's time until it is there (frames faster than the decoder, as in headless runs).
    const double next = static_cast<double>(frame_ + 1) / frameRate_;
    // With frame 9 shown at 25 frames a second, next is 0.4: a clock at 0.45 with nothing queued
    // goes back to 0.4. A finished decoder has no next picture, so the clock runs on and can reach
    // the end.
    if (time_ > next && !decoder_->hasQueued() && !decoder_->finished()) {
      time_ = next;
      // The sound waits with the picture.
      if (AudioSource* a = audioTarget_.get(); a && sound_ && a->clip() == sound_.get() && a->isPlaying())
        a->SetTime(static_cast<float>(std::min<double>(time_, sound_->length())));
    }
  }

  std::vector<video_detail::DecodedFrame> due;
  if (pendingSeekEvent_ || (playing_ && !clockRuns)) {
    // After a seek, or waiting for the first picture: the next one, whatever time it carries.
    if (auto next = decoder_->TakeNext()) due.push_back(std::move(*next));
    // The clock takes over the picture's own time, so play-back goes on from what is really shown.
    if (!due.empty()) time_ = due.back().time;
  } else if (playing_) {
    // Several pictures can be due after a long frame; the last is shown, but frameReady is raised
    // for each.
    due = decoder_->TakeFramesUpTo(time_);
  }
  due.erase(std::remove_if(due.begin(), due.end(), [&](const auto& f) { return f.generation != generation_; }), due.end());
  if (!due.empty()) {
    const video_detail::DecodedFrame& last = due.back();
    Show(last.pixels, decoder_->outWidth(), decoder_->outHeight());
    frame_ = last.index;
    if (sendFrameReadyEvents_)
      for (const auto& f : due) frameReady(this, f.index);
    if (pendingSeekEvent_) {
      // Cleared before the event, so a handler that seeks again gets its own seekCompleted.
      pendingSeekEvent_ = false;
      seekCompleted(this);
    }
    if (playing_ && !shownSincePlay_) {
      shownSincePlay_ = true;
      SyncAudio(true);
      started(this);
    }
  }
  if (!decoder_ || !playing_) return;
  // The last picture keeps its full time: with frame 99 at 25 frames a second the end comes at 4.0
  // seconds, not 3.96.
  const double lastFrameEnd = frame_ >= 0 ? static_cast<double>(frame_ + 1) / frameRate_ : 0.0;
  if (decoder_->finished() && time_ + 1e-6 >= lastFrameEnd) {
    // Makes the next Play start over; when looping, Seek clears it again right away.
    endReached_ = true;
    if (isLooping_) {
      Seek(0);
      // A loop is neither a seek nor a new start for listeners, so seekCompleted and started are
      // both held back.
      pendingSeekEvent_ = false;
      shownSincePlay_ = true;
      SyncAudio(true);
      loopPointReached(this);
    } else {
      // Cleared before the event, so a loopPointReached handler can call Play to run the video
      // again.
      playing_ = false;
      SyncAudio(false);
      loopPointReached(this);
    }
  }
}

void VideoPlayer::OnEnable() {
  // Checked here because Play without a clip or URL would log an error and raise errorReceived.
  if (playOnAwake_ && ((source_ == VideoSource::VideoClip && clip_) || (source_ == VideoSource::Url && !url_.empty())))
    Play();
}

void VideoPlayer::OnDisable() { Stop(); }

// Release keeps texture_ so the last picture stays after Stop, which leaves it to be destroyed
// here.
void VideoPlayer::OnDestroy() {
  Stop();
  if (texture_) Object::Destroy(texture_.get());
}

}  // namespace engine
