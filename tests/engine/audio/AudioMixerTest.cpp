// The mix itself, through the capture backend: block sizes on the frame clock, gains, channel
// mapping, resampling and pitch, delayed starts and ends inside a block, sums of voices.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestUtil.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = kRate / 60;  // output frames per 1/60 s frame

class AudioMixerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    AudioMixer::SetBackend(AudioBackend::Capture, kRate);
  }
  // Left and right of output frame i of a capture.
  static float L(const std::vector<float>& b, int i) { return b[static_cast<size_t>(2 * i)]; }
  static float R(const std::vector<float>& b, int i) { return b[static_cast<size_t>(2 * i + 1)]; }
  // A mono clip whose sample i is i / rate: a ramp, so interpolated values are exact.
  static AudioClip* Ramp(const std::string& name, int frames, int rate) {
    AudioClip* clip = AudioClip::Create(name, frames, 1, rate);
    std::vector<float> v(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) v[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(rate);
    clip->SetData(v, 0);
    return clip;
  }
};

TEST_F(AudioMixerTest, EachFrameMixesItsShareOfOutputFrames) {
  EXPECT_EQ(AudioMixer::backend(), AudioBackend::Capture);
  EXPECT_EQ(AudioMixer::outputFrequency(), kRate);
  StepFrames(3);
  auto out = AudioMixer::TakeCaptured();
  ASSERT_EQ(out.size(), static_cast<size_t>(3 * kBlock * 2));
  for (float v : out) ASSERT_EQ(v, 0.0f);

  frameTime = 1.0 / 144;  // 333.33 frames each: the remainders carry over
  StepFrames(144);
  EXPECT_EQ(AudioMixer::TakeCaptured().size(), static_cast<size_t>(kRate * 2));
}

TEST_F(AudioMixerTest, GainIsVolumeTimesListenerVolumeAndMuteSilencesButKeepsTime) {
  struct Case {
    float volume, listener;
    bool mute;
    float expected;
  };
  AudioSource* src = NewSource("s", ConstantClip("c", kRate * 2, kRate, 0.5f));
  src->Play();
  StepFrames(1);
  AudioMixer::TakeCaptured();
  for (const Case& c : {Case{1, 1, false, 0.5f}, Case{0.5f, 1, false, 0.25f}, Case{0.5f, 0.5f, false, 0.125f},
                        Case{1, 1, true, 0.0f}, Case{3, 1, false, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << c.volume << " " << c.listener << " " << c.mute);
    src->SetVolume(c.volume);
    AudioListener::SetVolume(c.listener);
    src->SetMute(c.mute);
    double before = src->time();
    StepFrames(1);
    auto out = AudioMixer::TakeCaptured();
    ASSERT_EQ(out.size(), static_cast<size_t>(2 * kBlock));
    for (float v : out) ASSERT_FLOAT_EQ(v, c.expected);
    EXPECT_NEAR(src->time() - before, 1.0 / 60, 1e-6);
  }
}

TEST_F(AudioMixerTest, StereoKeepsItsSidesAndMonoFeedsBoth) {
  AudioClip* stereo = AudioClip::Create("stereo", kRate, 2, kRate);
  std::vector<float> lr(static_cast<size_t>(2 * kRate));
  for (size_t i = 0; i < lr.size(); ++i) lr[i] = i % 2 == 0 ? 0.25f : -0.125f;
  stereo->SetData(lr, 0);
  NewSource("st", stereo)->Play();
  StepFrames(1);
  auto out = AudioMixer::TakeCaptured();
  EXPECT_FLOAT_EQ(L(out, 100), 0.25f);
  EXPECT_FLOAT_EQ(R(out, 100), -0.125f);

  Object::DestroyImmediate(GameObject::Find("st"));
  NewSource("mono", ConstantClip("mono", kRate, kRate, 0.375f))->Play();
  StepFrames(1);
  out = AudioMixer::TakeCaptured();
  EXPECT_FLOAT_EQ(L(out, 7), 0.375f);
  EXPECT_FLOAT_EQ(R(out, 7), 0.375f);
}

TEST_F(AudioMixerTest, ResamplesFromTheClipRateTimesPitch) {
  struct Case {
    int clipRate;
    float pitch;
    double rate;  // clip seconds per output second
  };
  int n = 0;
  for (const Case& c : {Case{kRate, 1, 1}, Case{24000, 1, 1}, Case{22050, 1, 1}, Case{kRate, 2, 2}, Case{kRate, 0.5f, 0.5}}) {
    SCOPED_TRACE(::testing::Message() << c.clipRate << " Hz, pitch " << c.pitch);
    std::string name = "ramp" + std::to_string(n++);
    AudioSource* src = NewSource(name, Ramp(name, c.clipRate * 2, c.clipRate));
    src->SetPitch(c.pitch);
    src->Play();
    StepFrames(1);
    auto out = AudioMixer::TakeCaptured();
    // Output frame i plays clip time i / kRate * rate, whose ramp value is that time.
    for (int i : {0, 1, 17, 400, kBlock - 1})
      EXPECT_NEAR(L(out, i), i / static_cast<double>(kRate) * c.rate, 1e-6) << "frame " << i;
    // The next block goes on where the positions say.
    StepFrames(1);
    out = AudioMixer::TakeCaptured();
    EXPECT_NEAR(L(out, 0), src->time() - 1.0 / 60 * c.rate, 1e-6);
    src->Stop();
  }
}

TEST_F(AudioMixerTest, DelayedStartsAndEndsFallInsideTheBlock) {
  // Starts 0.01 s into the first block: 480 silent output frames, then the clip from its start.
  AudioSource* late = NewSource("late", Ramp("late", kRate, kRate));
  late->PlayDelayed(0.01f);
  StepFrames(1);
  auto out = AudioMixer::TakeCaptured();
  EXPECT_EQ(L(out, 479), 0.0f);
  EXPECT_NEAR(L(out, 481), 1.0 / kRate, 1e-6);
  StepFrames(1);
  out = AudioMixer::TakeCaptured();
  EXPECT_NEAR(L(out, 0), 1.0 / 60 - 0.01, 1e-6) << "the second block continues the first";
  late->Stop();

  // A clip of 400 output frames sounds for 400 frames of its block, then stops.
  AudioSource* shortOne = NewSource("short", ConstantClip("short", 400, kRate, 0.5f));
  shortOne->Play();
  StepFrames(1);
  out = AudioMixer::TakeCaptured();
  EXPECT_EQ(L(out, 399), 0.5f);
  EXPECT_EQ(L(out, 400), 0.0f);
  EXPECT_FALSE(shortOne->isPlaying());
}

TEST_F(AudioMixerTest, SourcesAndOneShotsAddUpAndPausesAreSilent) {
  AudioSource* a = NewSource("a", ConstantClip("a", kRate, kRate, 0.25f));
  AudioSource* b = NewSource("b");
  a->Play();
  b->PlayOneShot(ConstantClip("click", kRate, kRate, 0.5f), 0.25f);
  StepFrames(1);
  auto out = AudioMixer::TakeCaptured();
  EXPECT_FLOAT_EQ(L(out, 300), 0.375f);
  a->Pause();
  StepFrames(1);
  out = AudioMixer::TakeCaptured();
  EXPECT_FLOAT_EQ(R(out, 300), 0.125f) << "a is paused";
  AudioListener::SetPause(true);
  StepFrames(1);
  out = AudioMixer::TakeCaptured();
  EXPECT_EQ(R(out, 300), 0.0f) << "everything paused";
  AudioListener::SetPause(false);
  b->Stop();
  a->UnPause();
  StepFrames(1);
  out = AudioMixer::TakeCaptured();
  EXPECT_FLOAT_EQ(L(out, 300), 0.25f);
}

TEST_F(AudioMixerTest, TheResetUndoesAnExplicitBackendAndTheEnvironmentDecides) {
  const char* saved = std::getenv("GLOBE_AUDIO");
  std::string restore = saved ? saved : "";
  setenv("GLOBE_AUDIO", "silent", 1);
  engine::testing::ResetEngine();
  SceneManager::CreateScene("Audio");
  EXPECT_EQ(AudioMixer::backend(), AudioBackend::Auto) << "resolved when a source first starts";
  NewSource("s", ConstantClip("c", 100, kRate))->Play();
  EXPECT_EQ(AudioMixer::backend(), AudioBackend::Silent);
  EXPECT_EQ(AudioMixer::outputFrequency(), 0);
  if (saved) setenv("GLOBE_AUDIO", restore.c_str(), 1);
  else unsetenv("GLOBE_AUDIO");
}

}  // namespace
