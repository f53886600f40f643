// Audio: clips, sources, the listener's global switches, the mixer and the play-back monitor.
//
//   AudioClip* clip = Resources::Load<AudioClip>("Voice/music/click");   // .ogg, .mp3 or .wav
//   auto* src = GameObject::Create("Narrator")->AddComponent<AudioSource>();
//   src->SetClip(clip);
//   src->Play();                                 // or PlayDelayed(0.2f), PlayOneShot(click)
//   co_await WaitForSeconds(clip->length());     // narration chains are timed by the length
//
// Clips are decoded in full by libsndfile (Ogg Vorbis, MP3, WAV) into interleaved floats; their
// length is exactly samples / frequency, because the system times narration chains by it.
//
// Timing. Playback positions advance on the frame clock, never on the sound device: the mixer
// runs as the first system of the frame's Input phase (engine/scene/Frame.h, step 2), right
// after time advances, and moves every playing source on by the frame's unscaledDeltaTime
// times its pitch (sound runs in real time, whatever Time.timeScale says). So a source started
// in frame N reads time() == the real time elapsed since frame N, and a clip of length L that
// starts in frame N ends (isPlaying turns false) in the first frame M whose start is at least L
// seconds after frame N's start: the same frame in which a task started in frame N that waits
// WaitForSeconds(L) resumes, at time scale 1. Ends and delayed starts use the same 1e-6 s
// tolerance as the task waits. The positions are the same whichever backend is in use.
//
// Backends. The mixer hands each frame's mixed block (stereo 32-bit float) to a backend:
//   Silent   nothing is heard; positions still advance (tests, headless runs, no device);
//   Device   an SDL2 audio device;
//            the main thread queues each frame's block (SDL_QueueAudio), the device thread only
//            drains SDL's queue, so no engine state is shared with another thread;
//   Capture  the mixed blocks are kept in memory for tests to read (TakeCaptured).
// Auto (the default) reads GLOBE_AUDIO ("silent", "device"; unset or "auto": try the device),
// and is resolved when a source first starts; a device that cannot be opened falls back to
// Silent with one logged line. The choice survives the process reset only when it came from
// Auto/GLOBE_AUDIO; an explicit SetBackend is undone by the reset.
//
// Sources follow the original's rules: Play on a playing source restarts it, on a paused one
// resumes it, on a stopped one starts at time() (0 unless set); isPlaying is true during a
// delayed start and while a one-shot sounds, false while paused and after the end; Stop also
// stops the one-shots; disabling the component or deactivating its object stops it (time back
// to 0); playOnAwake plays each time the component becomes enabled and active, when it has a
// clip. Sound is two-dimensional: spatialBlend, priority and the distances are stored for the
// scene data but do not change the mix. A negative pitch holds the position (no reverse play).
//
// The monitor (AudioMonitor) records what played, when and on which source, so tests can check
// the order and frame of every start and end. The process reset stops every source, clears the
// monitor and restores the listener's volume and pause.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {

class AudioClip;
struct AudioMixerAccess;

// --- clips ----------------------------------------------------------------------------------------

// The operation of DecodeAsync; clip() is set (or stays null on failure) when it completes.
class AudioClipRequest : public AsyncOperation {
 public:
  // The decoded clip, or null (before completion, on failure, or once destroyed).
  AudioClip* clip() const { return clip_.get(); }
  // Producer side: the clip the operation hands out.
  void SetClip(AudioClip* c) { clip_ = Ref<AudioClip>(c); }

 private:
  Ref<AudioClip> clip_;
};

// Sound samples: interleaved 32-bit floats in [-1, 1], `channels` per sample frame.
class AudioClip final : public Object {
 public:
  ENGINE_TYPE_NAME("AudioClip")

  // Creates an empty (silent) clip for generated sound; non-positive sizes raise ArgumentError.
  static AudioClip* Create(const std::string& name, int lengthSamples, int channels, int frequency,
                           bool stream = false);
  // Decodes a whole file held in memory (ogg, mp3, wav: found by content); null and a logged error if it is not audio.
  static AudioClip* Decode(const std::string& bytes, const std::string& name);
  // Decodes a file; the clip is named after the file without its extension. Null and a logged error on failure.
  static AudioClip* Load(const std::string& file);
  // Decodes on a worker thread; the clip is made on the main loop (MainLoop::Post) and the operation completes there.
  static std::shared_ptr<AudioClipRequest> DecodeAsync(std::string bytes, std::string name);
  // Blocks until every DecodeAsync worker has posted its result (tests; shutdown).
  static void WaitForDecodes();
  // Decodes without registering the clip with the engine, for loaders that adopt it themselves; a failure says why.
  static Result<std::unique_ptr<AudioClip>> DecodeUnowned(const std::string& bytes, const std::string& name);

  // Seconds of sound: samples / frequency.
  float length() const;
  // Sample frames (per channel).
  int samples() const { return samples_; }
  // Interleaved channels per frame.
  int channels() const { return channels_; }
  // Sample frames per second.
  int frequency() const { return frequency_; }
  // Writes data (interleaved) from frame offsetSamples on, wrapping past the end; false on a bad offset.
  bool SetData(const std::vector<float>& data, int offsetSamples);
  // Reads data.size() values from frame offsetSamples on, wrapping past the end; false on a bad offset or empty clip.
  bool GetData(std::vector<float>& data, int offsetSamples) const;
  // Every sample value, interleaved.
  const std::vector<float>& data() const { return data_; }

  // An unregistered clip over decoded samples (use Create/Decode, or adopt it with ObjectRegistry).
  AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

 private:
  int channels_ = 1;
  int frequency_ = 44100;
  int samples_ = 0;
  std::vector<float> data_;
};

// --- sources --------------------------------------------------------------------------------------

class AudioSource : public Behaviour {
 public:
  ENGINE_TYPE_NAME("AudioSource")
  // Scene fields: clip, volume, pitch, loop, mute, playOnAwake, spatialBlend, priority, minDistance,
  // maxDistance. Callable by name: Play, PlayDelayed(float), PlayOneShot(clip), Stop, Pause, UnPause.
  static void Reflect(TypeBuilder<AudioSource>& t);

  // The clip Play uses; setting another clip stops the current play-back (one-shots go on).
  AudioClip* clip() const { return clip_.get(); }
  void SetClip(AudioClip* clip);
  // Loudness 0..1 (clamped), times AudioListener::volume().
  float volume() const { return volume_; }
  void SetVolume(float v);
  // Speed and pitch factor, -3..3 (clamped); 1 is normal.
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  // Whether Play wraps around at the end of the clip.
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  // A muted source is silent but keeps playing.
  bool mute() const { return mute_; }
  void SetMute(bool on) { mute_ = on; }
  // Plays the clip whenever the component becomes enabled and active.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  // 0 = 2-D, 1 = 3-D (stored only).
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b);
  // 0 (highest) .. 256 (stored only).
  int priority() const { return priority_; }
  void SetPriority(int p);
  // Distance roll-off range (stored only).
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d);

  // Plays the clip: restarts a playing source, resumes a paused one, else starts at time().
  void Play();
  // Plays the clip after `delay` seconds of real time (isPlaying is true meanwhile).
  void PlayDelayed(float delay);
  // Plays a clip once over whatever sounds, at volume() * volumeScale; Stop ends it.
  void PlayOneShot(AudioClip* clip);
  void PlayOneShot(AudioClip* clip, float volumeScale);
  // Stops the clip and every one-shot; time() goes back to 0.
  void Stop();
  // Holds the clip and the one-shots where they are; isPlaying is false until UnPause or Play.
  void Pause();
  // Goes on after Pause.
  void UnPause();

  // Playing, scheduled or sounding a one-shot, and not paused.
  bool isPlaying() const;
  // Seconds into the clip (0 when stopped); setting it seeks, clamped to the clip.
  float time() const { return static_cast<float>(position_); }
  void SetTime(float seconds);
  // The same position in sample frames of the clip.
  int timeSamples() const;
  void SetTimeSamples(int samples);

  // Plays when playOnAwake is set and there is a clip.
  void OnEnable() override;
  // Stops (the original silences a disabled source).
  void OnDisable() override;

 private:
  friend struct AudioMixerAccess;
  enum class State : uint8_t { Stopped, Delayed, Playing };
  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale = 1;
    double position = 0;
    int64_t startFrame = 0;
  };
  bool CanPlay(const char* what) const;
  void Start(double delay);
  void StopMain(bool record);

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  int priority_ = 128;
  float minDistance_ = 1;
  float maxDistance_ = 500;

  State state_ = State::Stopped;
  bool paused_ = false;
  double delay_ = 0;     // seconds left before a delayed start
  double position_ = 0;  // seconds into clip_
  int64_t startFrame_ = 0;  // frame of the last (re)start: the mixer counts time from the next frame
  std::vector<OneShot> oneShots_;
};

// The ear of the scene. The component marks where it is (scenes put one on the main camera);
// volume and pause are global, as in the original.
class AudioListener : public Behaviour {
 public:
  ENGINE_TYPE_NAME("AudioListener")
  // Master volume 0..1 applied to every source (clamped).
  static float volume();
  static void SetVolume(float v);
  // Pauses every source's play-back position and sound; isPlaying is unchanged.
  static bool pause();
  static void SetPause(bool on);
};

// --- the mixer ------------------------------------------------------------------------------------

enum class AudioBackend { Auto, Silent, Device, Capture };

class AudioMixer {
 public:
  // Chooses the backend (see the top of this file); Capture mixes at captureFrequency frames/s.
  static void SetBackend(AudioBackend kind, int captureFrequency = 48000);
  // The backend in use: Auto until a source first starts under Auto.
  static AudioBackend backend();
  // Frames per second of the mixed output (0 while silent or unresolved).
  static int outputFrequency();
  // Takes the stereo frames mixed since the last call (Capture backend; empty otherwise).
  static std::vector<float> TakeCaptured();
  // Sources that are playing, scheduled or paused mid-play.
  static int activeSourceCount();
  // Mixes one frame and advances every source by unscaledDelta seconds.
  static void Update(double unscaledDelta);
  // Update with this frame's real-time step: the player's frame system "audio.mixer", first in
  // the Input phase, right after time advances (see the top of this file).
  static void RunFrame();
};

// --- the monitor ----------------------------------------------------------------------------------

enum class AudioEventKind {
  Scheduled,  // PlayDelayed was called (clipTime: the delay)
  Started,    // sound began: Play, the end of a delay, or a one-shot (clipTime: where in the clip)
  Paused,     // Pause (clipTime: where it held)
  Resumed,    // UnPause or Play after Pause
  Looped,     // a looping clip wrapped around
  Ended,      // a clip or one-shot played to its end
  Stopped,    // Stop, disable, deactivation, destruction, or a change of clip cut it short
};

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Started;
  bool oneShot = false;   // the event concerns a one-shot, not the source's clip
  int64_t frame = 0;      // Time::frameCount() when it happened
  double time = 0;        // scaled seconds since start (Time::timeAsDouble()) of that frame
  double realTime = 0;    // unscaled seconds since start of that frame
  double clipTime = 0;    // see AudioEventKind
  std::string source;     // the source's object name
  int sourceId = 0;       // the AudioSource's instance id
  std::string clip;       // the clip's name ("" for none)
};

class AudioMonitor {
 public:
  // Every recorded event, oldest first (at most the last 100000).
  static const std::deque<AudioEvent>& events();
  // The events of a kind (any when empty), of a source and of a clip (any when empty), oldest first.
  static std::vector<AudioEvent> Where(std::optional<AudioEventKind> kind, const std::string& source = {},
                                       const std::string& clip = {});
  // Names of the clips started (one-shots included) on a source (any when empty), in order.
  static std::vector<std::string> StartedClips(const std::string& source = {});
  // Forgets every event.
  static void Clear();
  // Name of a kind: "scheduled", "started", ...
  static const char* KindName(AudioEventKind kind);
  // One line for an event: "frame 31 started 'b' on 'Narrator' at 0".
  static std::string Describe(const AudioEvent& e);
};

}  // namespace engine
