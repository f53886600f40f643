// The mixer: per frame, renders the sources into the backend's block and moves their positions on.
//
// Rendering and advancing read the same state (taken at the start of the frame's step), so what
// is heard is what the positions say, one frame later. Sources are linearly resampled from the
// clip's rate times pitch to the output rate; mono feeds both sides, the first two channels of a
// wider clip feed left and right.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/AudioInternal.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {

using audio_detail::kTimeEpsilon;
using audio_detail::Output;
using audio_detail::Record;

namespace {

class CaptureOutput final : public Output {
 public:
  explicit CaptureOutput(int frequency) : frequency_(frequency) {}
  int frequency() const override { return frequency_; }
  void Submit(const float* stereo, int frames) override { captured.insert(captured.end(), stereo, stereo + 2 * frames); }
  std::vector<float> captured;

 private:
  int frequency_;
};

struct MixerState {
  std::vector<Ref<AudioSource>> active;
  AudioBackend requested = AudioBackend::Auto;
  AudioBackend current = AudioBackend::Auto;  // Auto: not resolved yet
  bool explicitChoice = false;                // set by SetBackend, undone by the reset
  bool deviceFailed = false;                  // Auto does not retry a device that would not open
  int captureFrequency = 48000;
  std::unique_ptr<Output> output;             // null while silent
  std::vector<float> block;
  double frameRemainder = 0;                  // output frames owed to the next block
  float listenerVolume = 1;
  bool listenerPause = false;
  double lastClock = 0;                       // Time::timeAsDouble() at the previous frame
};

MixerState& M() {
  static MixerState s;
  static bool registered = [] {
    RegisterProcessReset([] {
      auto& m = M();
      m.active.clear();
      m.listenerVolume = 1;
      m.listenerPause = false;
      m.frameRemainder = 0;
      m.lastClock = 0;
      if (auto* cap = dynamic_cast<CaptureOutput*>(m.output.get())) cap->captured.clear();
      if (m.explicitChoice) {
        m.output.reset();
        m.requested = m.current = AudioBackend::Auto;
        m.explicitChoice = false;
      }
    });
    return true;
  }();
  (void)registered;
  return s;
}

AudioBackend FromEnvironment() {
  const char* v = std::getenv("GLOBE_AUDIO");
  if (!v || !*v || std::strcmp(v, "auto") == 0) return AudioBackend::Auto;
  if (std::strcmp(v, "silent") == 0) return AudioBackend::Silent;
  if (std::strcmp(v, "device") == 0) return AudioBackend::Device;
  static bool warned = false;
  if (!warned) Log::Warning(std::string("GLOBE_AUDIO='") + v + "' is not one of auto, silent, device: using auto");
  warned = true;
  return AudioBackend::Auto;
}

void Resolve() {
  auto& m = M();
  if (m.current != AudioBackend::Auto) return;
  AudioBackend want = m.requested == AudioBackend::Auto ? FromEnvironment() : m.requested;
  m.output.reset();
  m.frameRemainder = 0;
  switch (want) {
    case AudioBackend::Silent:
      m.current = AudioBackend::Silent;
      return;
    case AudioBackend::Capture:
      m.output = std::make_unique<CaptureOutput>(m.captureFrequency);
      m.current = AudioBackend::Capture;
      return;
    case AudioBackend::Auto:
    case AudioBackend::Device: {
      if (want == AudioBackend::Auto && m.deviceFailed) {
        m.current = AudioBackend::Silent;
        return;
      }
      std::string why;
      m.output = audio_detail::OpenDevice(why);
      if (m.output) {
        m.current = AudioBackend::Device;
        Log::Info("Audio: sound device open at " + std::to_string(m.output->frequency()) + " Hz");
      } else {
        m.deviceFailed = true;
        m.current = AudioBackend::Silent;
        std::string line = "Audio: no sound device (" + why + "); playing silently";
        if (want == AudioBackend::Device) Log::Warning(line);
        else Log::Info(line);
      }
      return;
    }
  }
}

// Adds one voice to a stereo block, from output frame `first` on.
void RenderVoice(float* out, int frames, int rate, const AudioClip& clip, int first, double position, double pitch,
                 float gain, bool loop) {
  const std::vector<float>& d = clip.data();
  const int64_t n = clip.samples();
  const int ch = clip.channels();
  if (n <= 0 || gain == 0.0f || first >= frames) return;
  const int left = 0;
  const int right = ch > 1 ? 1 : 0;
  double p = position * clip.frequency();
  const double step = pitch * clip.frequency() / rate;
  for (int i = std::max(first, 0); i < frames; ++i, p += step) {
    if (p >= static_cast<double>(n)) {
      if (!loop) break;
      p = std::fmod(p, static_cast<double>(n));
    }
    int64_t i0 = static_cast<int64_t>(p);
    double frac = p - static_cast<double>(i0);
    int64_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
    const float* a = &d[static_cast<size_t>(i0 * ch)];
    const float* b = &d[static_cast<size_t>(i1 * ch)];
    out[2 * i] += gain * static_cast<float>(a[left] + (b[left] - a[left]) * frac);
    out[2 * i + 1] += gain * static_cast<float>(a[right] + (b[right] - a[right]) * frac);
  }
}

double PlayPitch(float pitch) { return std::clamp(static_cast<double>(pitch), 0.0, 3.0); }

}  // namespace

// The mixer's view of a source's play-back state.
struct AudioMixerAccess {
  static bool Idle(const AudioSource& s) { return s.state_ == AudioSource::State::Stopped && s.oneShots_.empty(); }

  static void Render(const AudioSource& s, float* out, int frames, int rate, float master) {
    if (s.paused_ || s.mute_) return;
    const int64_t frame = Time::frameCount();
    const double pitch = PlayPitch(s.pitch_);
    const float gain = std::clamp(s.volume_, 0.0f, 1.0f) * master;
    const AudioClip* clip = s.clip_.get();
    if (clip && s.state_ != AudioSource::State::Stopped && s.startFrame_ != frame) {
      int first = 0;
      if (s.state_ == AudioSource::State::Delayed)
        first = static_cast<int>(std::ceil(std::max(0.0, s.delay_ - kTimeEpsilon) * rate));
      RenderVoice(out, frames, rate, *clip, first, s.position_, pitch, gain, s.loop_);
    }
    for (const auto& shot : s.oneShots_) {
      const AudioClip* c = shot.clip.get();
      if (c && shot.startFrame != frame)
        RenderVoice(out, frames, rate, *c, 0, shot.position, pitch, gain * std::max(shot.volumeScale, 0.0f), false);
    }
  }

  static void Advance(AudioSource& s, double dt) {
    if (s.paused_) return;
    const int64_t frame = Time::frameCount();
    const double pitch = PlayPitch(s.pitch_);
    if (s.state_ != AudioSource::State::Stopped && s.startFrame_ != frame) {
      AudioClip* clip = s.clip_.get();
      if (!clip) {
        s.StopMain(true);  // the clip was destroyed under it
      } else {
        double run = dt;
        if (s.state_ == AudioSource::State::Delayed) {
          s.delay_ -= dt;
          if (s.delay_ > kTimeEpsilon) {
            run = 0;
          } else {
            run = std::max(0.0, -s.delay_);
            s.delay_ = 0;
            s.state_ = AudioSource::State::Playing;
            Record(AudioEventKind::Started, s, clip, s.position_, false);
          }
        }
        if (s.state_ == AudioSource::State::Playing) {
          s.position_ += run * pitch;
          const double length = clip->length();
          if (s.position_ + kTimeEpsilon >= length) {
            if (s.loop_ && length > 0) {
              s.position_ = std::fmod(s.position_, length);
              if (length - s.position_ <= kTimeEpsilon) s.position_ = 0;
              Record(AudioEventKind::Looped, s, clip, s.position_, false);
            } else {
              s.state_ = AudioSource::State::Stopped;
              s.position_ = 0;
              Record(AudioEventKind::Ended, s, clip, length, false);
            }
          }
        }
      }
    }
    for (size_t i = 0; i < s.oneShots_.size();) {
      auto& shot = s.oneShots_[i];
      AudioClip* clip = shot.clip.get();
      bool done = false;
      if (!clip) {
        Record(AudioEventKind::Stopped, s, nullptr, shot.position, true);
        done = true;
      } else if (shot.startFrame != frame) {
        shot.position += dt * pitch;
        if (shot.position + kTimeEpsilon >= clip->length()) {
          Record(AudioEventKind::Ended, s, clip, clip->length(), true);
          done = true;
        }
      }
      if (done) s.oneShots_.erase(s.oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      else ++i;
    }
  }
};

namespace audio_detail {

void Activate(AudioSource* source) {
  auto& m = M();
  Resolve();
  for (auto& r : m.active)
    if (r.get() == source) return;
  m.active.emplace_back(source);
}

}  // namespace audio_detail

// --- AudioListener -------------------------------------------------------------------------------

float AudioListener::volume() { return M().listenerVolume; }
void AudioListener::SetVolume(float v) { M().listenerVolume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return M().listenerPause; }
void AudioListener::SetPause(bool on) { M().listenerPause = on; }

// --- AudioMixer ----------------------------------------------------------------------------------

void AudioMixer::SetBackend(AudioBackend kind, int captureFrequency) {
  auto& m = M();
  m.output.reset();
  m.requested = kind;
  m.current = AudioBackend::Auto;
  m.explicitChoice = true;
  m.captureFrequency = captureFrequency > 0 ? captureFrequency : 48000;
  if (kind != AudioBackend::Auto) Resolve();
}

AudioBackend AudioMixer::backend() { return M().current; }

int AudioMixer::outputFrequency() { return M().output ? M().output->frequency() : 0; }

std::vector<float> AudioMixer::TakeCaptured() {
  auto* cap = dynamic_cast<CaptureOutput*>(M().output.get());
  if (!cap) return {};
  std::vector<float> out;
  out.swap(cap->captured);
  return out;
}

int AudioMixer::activeSourceCount() {
  int n = 0;
  for (auto& r : M().active)
    if (AudioSource* s = r.get(); s && !AudioMixerAccess::Idle(*s)) ++n;
  return n;
}

void AudioMixer::Update(double unscaledDelta) {
  auto& m = M();
  Output* out = m.output.get();
  if (!out && m.active.empty()) return;
  const double dt = std::max(0.0, unscaledDelta);
  int frames = 0;
  if (out) {
    m.frameRemainder += dt * out->frequency();
    // The tolerance keeps 1/60 s at 48 kHz at 800 frames, not 799 and a remainder.
    frames = static_cast<int>(std::floor(m.frameRemainder + 1e-6));
    m.frameRemainder -= frames;
    m.block.assign(static_cast<size_t>(frames) * 2, 0.0f);
  }
  if (!m.listenerPause) {
    auto sources = m.active;  // recording an event runs no system code, but stay safe
    for (auto& r : sources) {
      AudioSource* s = r.get();
      if (!s) continue;
      if (out) AudioMixerAccess::Render(*s, m.block.data(), frames, out->frequency(), m.listenerVolume);
      AudioMixerAccess::Advance(*s, dt);
    }
  }
  std::erase_if(m.active, [](const Ref<AudioSource>& r) { return !r || AudioMixerAccess::Idle(*r.get()); });
  if (out && frames > 0) out->Submit(m.block.data(), frames);
}

namespace {

// The frame's real-time step in double precision. Time keeps unscaledDeltaTime as a float, and
// summing floats would drift from the double clock that task waits compare against (by about a
// microsecond a minute at 60 frames per second); the scaled clock is kept in doubles, so the
// step is recovered from it whenever it is consistent with the float.
double FrameDelta() {
  auto& m = M();
  double dt = Time::unscaledDeltaTime();
  double now = Time::timeAsDouble();
  float scale = Time::timeScale();
  if (scale > 0 && now >= m.lastClock) {
    double exact = (now - m.lastClock) / scale;
    if (std::abs(exact - dt) < 1e-5) dt = exact;
  }
  m.lastClock = now;
  return dt;
}

}  // namespace

void AudioMixer::RunFrame() { Update(FrameDelta()); }

}  // namespace engine
