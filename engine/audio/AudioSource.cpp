// AudioSource: the play-back state machine of one source. The mixer (AudioMixer.cpp) moves the
// positions on each frame; everything here runs when the system's code calls in.
#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"

namespace engine {

using audio_detail::Record;

// PlayOneShot is overloaded, so the cast picks the one-argument form to bind.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("priority", &AudioSource::priority_)
      .Field("minDistance", &AudioSource::minDistance_)
      .Field("maxDistance", &AudioSource::maxDistance_)
      .Method("Play", &AudioSource::Play)
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot))
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

// Setting the clip already in place changes nothing, so playback goes on. Otherwise the main sound
// is stopped before the swap, so that the Stopped event carries the old clip's name and position.
// One-shots hold their own clip reference and carry on; while there are any, the pause flag stays,
// because it covers them as well.
void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_.get()) return;
  StopMain(true);
  if (oneShots_.empty()) paused_ = false;
  clip_ = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = std::clamp(b, 0.0f, 1.0f); }
void AudioSource::SetPriority(int p) { priority_ = std::clamp(p, 0, 256); }
void AudioSource::SetMinDistance(float d) { minDistance_ = std::max(d, 0.0f); }
void AudioSource::SetMaxDistance(float d) { maxDistance_ = std::max(d, 0.0f); }

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("Can not play a disabled audio source (") + what + ")", name());
  return false;
}

void AudioSource::Play() {
  if (CanPlay("Play")) Start(0);
}

void AudioSource::PlayDelayed(float delay) {
  if (CanPlay("PlayDelayed")) Start(std::max(0.0f, delay));
}

// Shared by Play, PlayDelayed and OnEnable. Playing at 2.0 s, Start(0) records Stopped at 2.0,
// rewinds and records Started at 0. Paused at 2.0 s, it records only Resumed and goes on from 2.0.
// From Stopped, position_ is not reset, so a time set beforehand with SetTime is where the sound
// begins.
void AudioSource::Start(double delay) {
  AudioClip* c = clip_.get();
  if (!c) return;  // nothing to play; the original is silent here too
  bool wasPaused = paused_;
  paused_ = false;
  if (wasPaused) Record(AudioEventKind::Resumed, *this, c, position_, false);
  if (state_ != State::Stopped && !wasPaused) {
    // A playing source restarts from the beginning.
    Record(AudioEventKind::Stopped, *this, c, position_, false);
    position_ = 0;
  }
  // Must be worked out before state_ is overwritten below. A source paused during its delay, or
  // with only one-shots active, does not count as resumed: it gets a new start frame and, without
  // a delay, a Started event.
  bool resumed = wasPaused && state_ == State::Playing;
  if (!resumed) startFrame_ = Time::frameCount();
  if (delay > 0) {
    state_ = State::Delayed;
    delay_ = delay;
    Record(AudioEventKind::Scheduled, *this, c, delay, false);
  } else {
    state_ = State::Playing;
    delay_ = 0;
    if (!resumed) Record(AudioEventKind::Started, *this, c, position_, false);
  }
  audio_detail::Activate(this);
}

void AudioSource::PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOneShot was called with a null AudioClip.", name());
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // Each call adds an entry with its own position, so one-shots overlap each other and the main
  // sound, whose state is left alone.
  oneShots_.push_back({Ref<AudioClip>(clip), volumeScale, 0.0, Time::frameCount()});
  Record(AudioEventKind::Started, *this, clip, 0, true);
  audio_detail::Activate(this);
}

// Leaves one-shots and the pause flag to the caller. The event is recorded first because the reset
// below wipes the position it reports. The reset also happens when already stopped, which discards
// a position set through SetTime.
void AudioSource::StopMain(bool record) {
  if (state_ != State::Stopped && record) Record(AudioEventKind::Stopped, *this, clip_.get(), position_, false);
  state_ = State::Stopped;
  delay_ = 0;
  position_ = 0;
}

void AudioSource::Stop() {
  StopMain(true);
  for (auto& s : oneShots_) Record(AudioEventKind::Stopped, *this, s.clip.get(), s.position, true);
  oneShots_.clear();
  paused_ = false;
}

// One flag pauses the main sound and the one-shots together, so there is a single event. It names
// the main clip and position even when only one-shots are active.
void AudioSource::Pause() {
  if (paused_ || (state_ == State::Stopped && oneShots_.empty())) return;
  paused_ = true;
  Record(AudioEventKind::Paused, *this, clip_.get(), position_, false);
}

// Unlike Play on a paused source, this leaves state_ and delay_ untouched, so a source paused
// during its delay is still waiting afterwards.
void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Record(AudioEventKind::Resumed, *this, clip_.get(), position_, false);
}

// A source waiting out its delay counts as playing; a paused one does not.
bool AudioSource::isPlaying() const { return !paused_ && (state_ != State::Stopped || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  AudioClip* c = clip_.get();
  if (!c) return;
  position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(c->length()));
}

int AudioSource::timeSamples() const {
  AudioClip* c = clip_.get();
  if (!c) return 0;
  // The small bias keeps a position set from a sample count reading back as that count.
  return static_cast<int>(std::floor(position_ * c->frequency() + 1e-6));
}

// At 44100 Hz, 22050 samples become 0.5 s, which timeSamples turns back into 22050. Counts outside
// the clip are clamped to its ends.
void AudioSource::SetTimeSamples(int samples) {
  AudioClip* c = clip_.get();
  if (!c) return;
  position_ = static_cast<double>(std::clamp(samples, 0, c->samples())) / c->frequency();
}

// Runs on every enable, not just the first. OnDisable has rewound the source by then, so the clip
// normally starts from its beginning.
void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Start(0);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

