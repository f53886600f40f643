// Internals shared by the audio area's source files; not part of the public API (see Audio.h).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace engine::audio_detail {

// Where the mixed sound goes: one stereo block of 32-bit floats per frame, on the main thread.
class Output {
 public:
  virtual ~Output() = default;
  // Frames per second the output expects.
  virtual int frequency() const = 0;
  // Takes `frames` stereo frames (2 * frames floats, interleaved).
  virtual void Submit(const float* stereo, int frames) = 0;
};

// Opens the default SDL2 playback device, loading SDL2 at run time; null and the reason if none.
std::unique_ptr<Output> OpenDevice(std::string& error);

// Puts a source on the mixer's list of sources to advance (once; dropped when it falls idle).
void Activate(AudioSource* source);

// Appends an event to the monitor, stamped with the current frame and times.
void Record(AudioEventKind kind, const AudioSource& source, const AudioClip* clip, double clipTime, bool oneShot);

// Tolerance of ends and delayed starts: the same as the task scheduler's time waits.
constexpr double kTimeEpsilon = 1e-6;

// The clip loaders of resources, the content store and web requests (the library's
// registration call installs them).
void RegisterClipLoaders();

}  // namespace engine::audio_detail
