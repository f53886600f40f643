// Audio sources in the silent backend: positions on the frame clock, the play/pause/stop state
// machine, delayed starts, one-shots, loops, play on awake, and what the monitor records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr double kTol = 1e-5;

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PlayAdvancesOnTheFrameClockAndEndsAtTheClipLength) {
  AudioClip* clip = ConstantClip("half", 24000, 48000);  // 0.5 s = 30 frames
  AudioSource* src = NewSource("Narrator", clip);
  src->Play();
  // Play takes effect at once, before any frame is stepped.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0f);
  StepFrames(15);
  EXPECT_NEAR(src->time(), 0.25, kTol);
  EXPECT_EQ(src->timeSamples(), 12000);
  StepFrames(14);
  EXPECT_TRUE(src->isPlaying()) << "frame 29 of 30";
  StepFrames(1);
  EXPECT_FALSE(src->isPlaying());
  // A source that reaches its end goes back to 0 instead of resting at 0.5.
  EXPECT_EQ(src->time(), 0.0f);
  EXPECT_EQ(FramesOf(AudioEventKind::Started, "half"), (std::vector<int64_t>{0}));
  EXPECT_EQ(FramesOf(AudioEventKind::Ended, "half"), (std::vector<int64_t>{30}));
  auto ended = AudioMonitor::Where(AudioEventKind::Ended);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].source, "Narrator");
  EXPECT_EQ(ended[0].sourceId, src->GetInstanceID());
  EXPECT_NEAR(ended[0].time, 0.5, kTol);

  src->Play();  // after the end: from the start again
  StepFrames(1);
  EXPECT_NEAR(src->time(), 1.0 / 60, kTol);
  EXPECT_EQ(AudioMixer::activeSourceCount(), 1);
}

TEST_F(AudioSourceTest, PositionsFollowRealTimeTimesPitch) {
  struct Case {
    float timeScale, pitch;
    double expected;  // after 12 frames of 1/60 s
  };
  // Time scale has no effect, even at 0: 12 frames give 12 / 60 = 0.2 s. Pitch does scale the
  // position, so 2 gives 0.4. A negative pitch stays at 0 and still counts as playing. The clip
  // lasts 4 s so that no case reaches its end.
  for (const Case& c : {Case{1, 1, 0.2}, Case{0.5f, 1, 0.2}, Case{0, 1, 0.2}, Case{1, 2, 0.4}, Case{1, 0.5f, 0.1},
                        Case{1, -1, 0.0}}) {
    SCOPED_TRACE(::testing::Message() << "timeScale " << c.timeScale << " pitch " << c.pitch);
    Time::SetTimeScale(c.timeScale);
    AudioSource* src = NewSource("s", ConstantClip("long", 48000 * 4, 48000));
    src->SetPitch(c.pitch);
    src->Play();
    StepFrames(12);
    EXPECT_NEAR(src->time(), c.expected, kTol);
    EXPECT_TRUE(src->isPlaying());
    Object::Destroy(src->gameObject());
  }
}

TEST_F(AudioSourceTest, PlayRestartsPauseHoldsStopRewinds) {
  AudioClip* clip = ConstantClip("c", 24000, 48000);  // 0.5 s
  AudioSource* src = NewSource("s", clip);
  src->Play();
  StepFrames(12);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  StepFrames(10);
  EXPECT_NEAR(src->time(), 0.2, kTol) << "paused: held";
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  StepFrames(6);
  // The ten paused frames do not count: 12 / 60 + 6 / 60 = 0.3.
  EXPECT_NEAR(src->time(), 0.3, kTol);

  src->Play();
  EXPECT_EQ(src->time(), 0.0f) << "Play on a playing source restarts it";
  StepFrames(6);
  src->Pause();
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.1, kTol) << "Play on a paused source resumes it";

  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0f);
  src->Stop();
  src->Pause();
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Stopped).size(), 2u) << "the restart and the first Stop only";
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Paused).size(), 2u) << "Pause on a stopped source is nothing";
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Started).size(), 2u) << "resuming is not a new start";
  // One comes from UnPause, the other from Play on the paused source.
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Resumed).size(), 2u);

  // 0.5 - 0.35 leaves 0.15 s, which is nine frames: still playing after eight, ended after the
  // ninth.
  src->SetTime(0.35f);  // seek while stopped: Play starts there
  src->Play();
  StepFrames(8);
  EXPECT_TRUE(src->isPlaying());
  StepFrames(1);
  EXPECT_FALSE(src->isPlaying()) << "0.15 s were left";

  src->SetTime(9.0f);
  EXPECT_EQ(src->time(), 0.5f) << "clamped to the clip";
  src->SetTimeSamples(4800);
  EXPECT_EQ(src->timeSamples(), 4800);
  // The tolerance can be tighter than kTol here, as 4800 / 48000 involves no summed frame times.
  EXPECT_NEAR(src->time(), 0.1, 1e-7);
}

TEST_F(AudioSourceTest, PlayDelayedIsPlayingDuringTheDelayAndStartsOnTime) {
  struct Case {
    float delay;
    int64_t startAfter;  // frames after the call: the first frame at least `delay` later
    double timeThen;     // how far into the clip it is in that frame
  };
  int n = 0;
  // 0.25 s is exactly 15 frames, so the clip starts at 0. 0.11 s is 6.6 frames, so it starts in
  // frame 7, already 7 / 60 - 0.11 = 0.0067 s in; the overshoot is not lost. A zero delay starts
  // at once and records no Scheduled event.
  for (const Case& c : {Case{0.25f, 15, 0.0}, Case{0.11f, 7, 7.0 / 60 - 0.11}, Case{0.0f, 0, 0.0}}) {
    SCOPED_TRACE(c.delay);
    std::string name = "narration" + std::to_string(n++);
    AudioSource* src = NewSource(name, ConstantClip(name, 24000, 48000));
    // The frame count runs on from case to case, so expected starts are relative to this call.
    const int64_t called = Time::frameCount();
    src->PlayDelayed(c.delay);
    EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Scheduled, name).size(), c.delay > 0 ? 1u : 0u);
    // Stops one step short of the start: for 15 it makes 14 steps, and the step after the loop is
    // the one that starts the clip.
    for (int64_t f = 0; f + 1 < c.startAfter; ++f) {
      StepFrames(1);
      ASSERT_TRUE(src->isPlaying()) << "during the delay";
      ASSERT_EQ(src->time(), 0.0f);
    }
    if (c.startAfter > 0) StepFrames(1);
    EXPECT_EQ(FramesOf(AudioEventKind::Started, name), (std::vector<int64_t>{called + c.startAfter}));
    EXPECT_NEAR(src->time(), c.timeThen, kTol);
    EXPECT_TRUE(src->isPlaying());
  }
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipAndStopEndsThemAll) {
  AudioClip* music = ConstantClip("music", 48000, 48000);
  AudioClip* click = ConstantClip("click", 12000, 48000);  // 0.25 s
  AudioSource* src = NewSource("s", music);
  src->Play();
  src->PlayOneShot(click);
  StepFrames(5);
  src->PlayOneShot(click, 0.5f);
  StepFrames(10);
  // The click lasts 15 frames. The first began in frame 0 and the second in frame 5, so they
  // overlap and end in frames 15 and 20 as separate voices.
  EXPECT_EQ(FramesOf(AudioEventKind::Ended, "click", true), (std::vector<int64_t>{15}));
  StepFrames(5);
  EXPECT_EQ(FramesOf(AudioEventKind::Ended, "click", true), (std::vector<int64_t>{15, 20}));
  EXPECT_NEAR(src->time(), 20.0 / 60, kTol) << "the clip goes on beside its one-shots";

  AudioSource* quiet = NewSource("quiet", music);
  quiet->PlayOneShot(click);
  EXPECT_TRUE(quiet->isPlaying()) << "a one-shot alone makes the source play";
  // time() reports the source's own clip, which was never played here, and not the one-shot.
  EXPECT_EQ(quiet->time(), 0.0f);
  StepFrames(15);
  EXPECT_FALSE(quiet->isPlaying());

  src->PlayOneShot(click);
  StepFrames(3);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  // The one-shot had 15 - 3 = 12 frames left, so 20 are enough to show that it was really cut off.
  StepFrames(20);
  // FramesOf filters by clip, not by source, so the third end is the one from "quiet".
  EXPECT_EQ(FramesOf(AudioEventKind::Ended, "click", true).size(), 3u) << "the stopped one-shot never ends";
  auto stopped = AudioMonitor::Where(AudioEventKind::Stopped, "s");
  // Stop records an event for each voice it ends, the main clip before the one-shot.
  ASSERT_EQ(stopped.size(), 2u);
  EXPECT_FALSE(stopped[0].oneShot);
  EXPECT_EQ(stopped[0].clip, "music");
  EXPECT_TRUE(stopped[1].oneShot);
  EXPECT_EQ(stopped[1].clip, "click");

  ClearLog();
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(LogContains("null AudioClip"));
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsTimeAndNeverEnds) {
  AudioSource* src = NewSource("bgm", ConstantClip("loop", 12000, 48000));  // 0.25 s
  src->SetLoop(true);
  src->Play();
  StepFrames(20);
  EXPECT_TRUE(src->isPlaying());
  // The overshoot carries into the next pass: 20 / 60 - 0.25 = 0.083 s.
  EXPECT_NEAR(src->time(), 20.0 / 60 - 0.25, kTol);
  StepFrames(40);
  EXPECT_EQ(FramesOf(AudioEventKind::Looped, "loop"), (std::vector<int64_t>{15, 30, 45, 60}));
  EXPECT_NEAR(src->time(), 0.0, kTol);
  EXPECT_TRUE(FramesOf(AudioEventKind::Ended, "loop").empty());
  // Clearing the flag affects the pass already under way, which began in frame 60 and so ends 15
  // frames later.
  src->SetLoop(false);
  StepFrames(15);
  EXPECT_FALSE(src->isPlaying()) << "a loop switched off ends at the clip's end";
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingFollowTheComponent) {
  AudioClip* clip = ConstantClip("hello", 48000, 48000);
  GameObject* go = GameObject::Create("Greeter");
  // The object stays inactive during setup so that the clip is in place when activation triggers
  // play on awake. NewSource would not do, as it sets the clip after adding the component to an
  // active object.
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->SetClip(clip);
  EXPECT_FALSE(src->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying()) << "play on awake";
  StepFrames(6);
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying()) << "deactivation stops";
  EXPECT_EQ(src->time(), 0.0f);
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying()) << "plays again on each activation";
  src->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying()) << "disabling the component stops too";
  EXPECT_EQ(FramesOf(AudioEventKind::Started, "hello").size(), 2u);
  // One stop is from deactivating the object, the other from disabling the component.
  EXPECT_EQ(FramesOf(AudioEventKind::Stopped, "hello").size(), 2u);

  ClearLog();
  src->Play();
  src->PlayOneShot(clip);
  EXPECT_FALSE(src->isPlaying());
  // Play and PlayOneShot are each refused with their own message.
  EXPECT_EQ(CountLog("Can not play a disabled audio source"), 2);

  GameObject* quiet = GameObject::Create("Quiet");
  quiet->SetActive(false);
  auto* q = quiet->AddComponent<AudioSource>();
  q->SetClip(clip);
  // This has to come before activation, which is when the flag takes effect.
  q->SetPlayOnAwake(false);
  quiet->SetActive(true);
  EXPECT_FALSE(q->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
  AudioSource* a = NewSource("a", ConstantClip("a", 48000, 48000));
  AudioSource* b = NewSource("b", ConstantClip("b", 48000, 48000));
  a->Play();
  b->PlayDelayed(0.1f);
  StepFrames(3);
  AudioListener::SetPause(true);
  StepFrames(30);
  EXPECT_TRUE(a->isPlaying()) << "the listener's pause is not the source's";
  EXPECT_NEAR(a->time(), 0.05, kTol);
  EXPECT_TRUE(FramesOf(AudioEventKind::Started, "b").empty()) << "delays wait too";
  AudioListener::SetPause(false);
  StepFrames(3);
  EXPECT_NEAR(a->time(), 0.1, kTol);
  // The 0.1 s delay is six frames. Three pass before the pause and three after it, with 30 held
  // between: 3 + 30 + 3 = 36.
  EXPECT_EQ(FramesOf(AudioEventKind::Started, "b"), (std::vector<int64_t>{36}));
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrChangingItsClipStopsIt) {
  AudioClip* first = ConstantClip("first", 48000, 48000);
  AudioClip* second = ConstantClip("second", 48000, 48000);
  AudioSource* src = NewSource("s", first);
  src->Play();
  StepFrames(2);
  src->SetClip(second);
  EXPECT_FALSE(src->isPlaying()) << "a new clip stops the old one";
  // The stop is recorded in the frame of the SetClip call and under the old clip's name.
  EXPECT_EQ(FramesOf(AudioEventKind::Stopped, "first"), (std::vector<int64_t>{2}));
  src->Play();
  StepFrames(2);
  Object::Destroy(second);
  // Frames are stepped before the check, so the source is not required to stop within the Destroy
  // call itself.
  StepFrames(2);
  EXPECT_FALSE(src->isPlaying()) << "its clip was destroyed";

  AudioSource* doomed = NewSource("doomed", first);
  doomed->Play();
  StepFrames(1);
  Object::Destroy(doomed->gameObject());
  StepFrames(1);
  EXPECT_EQ(AudioMonitor::Where(AudioEventKind::Stopped, "doomed").size(), 1u);
  // Covers both sources: the one whose clip was destroyed and the one destroyed itself.
  EXPECT_EQ(AudioMixer::activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, SceneDataReachesTheDeclaredFieldsAndMethods) {
  const TypeInfo* type = TypeRegistry::Find("AudioSource");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(TypeRegistry::Find("AudioListener"), nullptr);
  AudioClip* clip = ConstantClip("fromScene", 4800, 48000);
  AudioSource* src = NewSource("s");
  SerialContext ctx;
  // Resolves a single path and returns null for others, so the clip field can only be filled
  // through this callback.
  ctx.loadAsset = [clip](const std::string& path, std::type_index) -> Object* { return path == "Voice/x" ? clip : nullptr; };
  // Whole numbers such as pitch 1 arrive as JSON integers, and the float fields must accept them
  // without adding an error.
  const std::pair<const char*, Json> fields[] = {
      {"clip", Json{{"asset", "Voice/x"}}}, {"volume", 0.25}, {"loop", true}, {"playOnAwake", false},
      {"spatialBlend", 0}, {"priority", 64}, {"minDistance", 0.001}, {"pitch", 1}, {"mute", false}, {"maxDistance", 500}};
  for (auto& [name, value] : fields) {
    const FieldInfo* f = type->FindField(name);
    ASSERT_NE(f, nullptr) << name;
    f->read(*src, value, ctx);
  }
  // The streamed front() is evaluated only if the expectation fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_EQ(src->clip(), clip);
  EXPECT_EQ(src->volume(), 0.25f);
  EXPECT_TRUE(src->loop());
  EXPECT_FALSE(src->playOnAwake());
  EXPECT_EQ(src->priority(), 64);
  EXPECT_EQ(src->minDistance(), 0.001f);

  const MethodInfo* play = type->FindMethod("Play");
  ASSERT_NE(play, nullptr);
  play->call(*src, MethodArg::None());
  EXPECT_TRUE(src->isPlaying());
  type->FindMethod("Stop")->call(*src, MethodArg::None());
  EXPECT_FALSE(src->isPlaying());
  // Stop has just silenced the source, so isPlaying can only turn true through this one-shot,
  // whose clip is passed as a generic object argument.
  type->FindMethod("PlayOneShot")->call(*src, MethodArg::ObjectArg(clip));
  EXPECT_TRUE(src->isPlaying());
}

}  // namespace
