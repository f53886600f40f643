// Shared by the audio tests: sound files made with libsndfile itself, and the fixture.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace audiotest {

inline int Wav16() { return SF_FORMAT_WAV | SF_FORMAT_PCM_16; }
inline int WavFloat() { return SF_FORMAT_WAV | SF_FORMAT_FLOAT; }
inline int OggVorbis() { return SF_FORMAT_OGG | SF_FORMAT_VORBIS; }
inline int Mp3() { return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; }

// Whether this libsndfile can write the format (MP3 needs a build with LAME).
inline bool CanWrite(int format, int channels = 1, int rate = 44100) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  return sf_format_check(&info) != 0;
}

// The value of a test tone at frame i, channel c: distinct per channel, inside [-0.5, 0.5].
inline float Tone(long i, int c) { return 0.5f * std::sin(0.01f * static_cast<float>(i) * static_cast<float>(c + 1)); }

// Writes `frames` frames of Tone to path; returns false when libsndfile refuses.
inline bool WriteSound(const std::string& path, int format, int channels, int rate, long frames) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> data(static_cast<size_t>(frames * channels));
  for (long i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) data[static_cast<size_t>(i * channels + c)] = Tone(i, c);
  sf_count_t n = sf_writef_float(f, data.data(), frames);
  sf_close(f);
  return n == frames;
}

inline std::string ReadBytes(const std::string& path) { return engine::ReadFile(path).ValueOr(""); }

// A generated clip of `frames` frames at `rate`, every sample `value`.
inline engine::AudioClip* ConstantClip(const std::string& name, int frames, int rate, float value = 0.5f,
                                       int channels = 1) {
  auto* clip = engine::AudioClip::Create(name, frames, channels, rate);
  clip->SetData(std::vector<float>(static_cast<size_t>(frames * channels), value), 0);
  return clip;
}

// Engine fixture with the silent backend and a scene to put objects in.
class AudioTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::AudioMixer::SetBackend(engine::AudioBackend::Silent);
    engine::SceneManager::CreateScene("Audio");
  }

  engine::AudioSource* NewSource(const std::string& name, engine::AudioClip* clip = nullptr) {
    auto* src = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    src->SetClip(clip);
    return src;
  }

  // The frames at which events of a kind happened on a clip (main voice unless oneShot).
  static std::vector<int64_t> FramesOf(engine::AudioEventKind kind, const std::string& clip, bool oneShot = false) {
    std::vector<int64_t> out;
    for (auto& e : engine::AudioMonitor::Where(kind, {}, clip))
      if (e.oneShot == oneShot) out.push_back(e.frame);
    return out;
  }
};

}  // namespace audiotest
