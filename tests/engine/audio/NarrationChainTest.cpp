// A chain of narration clips, each started when the previous one's length has elapsed, plays in
// order, back to back, at the frames the clip lengths give, whether the chain is timed by a task
// waiting the clip's length or by polling isPlaying.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestUtil.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"

using namespace engine;
using namespace audiotest;

namespace {

// Plays its clips one after another on one source.
class Narrator : public MonoBehaviour {
 public:
  std::vector<Ref<AudioClip>> clips;
  Ref<AudioSource> source;
  bool polling = false;

  void Start() override {
    if (!polling) StartCoroutine(PlayAll());
  }
  void Update() override {
    if (polling && !source->isPlaying() && next_ < clips.size()) PlayClip(clips[next_++].get());
  }

 private:
  Task PlayAll() {
    for (auto& clip : clips) {
      PlayClip(clip.get());
      co_await WaitForSeconds(clip->length());
    }
  }
  void PlayClip(AudioClip* clip) {
    source->SetClip(clip);
    source->Play();
  }
  size_t next_ = 0;
};

class NarrationChainTest : public AudioTest {};

TEST_F(NarrationChainTest, ThreeClipsPlayInOrderAtTheFramesTheirLengthsGive) {
  for (bool polling : {false, true}) {
    SCOPED_TRACE(polling ? "polling isPlaying" : "task waiting the clip's length");
    const std::string name = polling ? "PollingNarration" : "TaskNarration";
    const int64_t created = Time::frameCount();
    // 0.5 s (30 frames), 0.75 s (45 frames) and 12345 / 22050 s (33.6 frames: ends in the 34th).
    std::vector<Ref<AudioClip>> clips = {ConstantClip("intro", 24000, 48000), ConstantClip("middle", 33075, 44100),
                                         ConstantClip("outro", 12345, 22050)};
    const std::vector<int64_t> lengthsInFrames = {30, 45, 34};

    GameObject* go = GameObject::Create(name);
    auto* source = go->AddComponent<AudioSource>();
    auto* narrator = go->AddComponent<Narrator>();
    narrator->clips = clips;
    narrator->source = source;
    narrator->polling = polling;
    StepFrames(120);

    EXPECT_EQ(AudioMonitor::StartedClips(name), (std::vector<std::string>{"intro", "middle", "outro"}));
    auto started = AudioMonitor::Where(AudioEventKind::Started, name);
    auto ended = AudioMonitor::Where(AudioEventKind::Ended, name);
    ASSERT_EQ(started.size(), 3u);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_TRUE(AudioMonitor::Where(AudioEventKind::Stopped).empty()) << "no clip was cut short";
    const int64_t first = started[0].frame;
    EXPECT_EQ(first, created + 1) << "the chain begins in the next frame";
    int64_t at = first;
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(clips[i]->name());
      EXPECT_EQ(started[i].clip, clips[i]->name());
      EXPECT_EQ(started[i].frame, at);
      at += lengthsInFrames[i];
      EXPECT_EQ(ended[i].clip, clips[i]->name());
      EXPECT_EQ(ended[i].frame, at) << "ends in the first frame at least its length after its start";
      // Heard in full, and the next one begins in the frame this one ends: no gap, no overlap.
      double heard = ended[i].realTime - started[i].realTime;
      EXPECT_GE(heard + 1e-6, clips[i]->length());
      EXPECT_LT(heard, clips[i]->length() + frameTime);
      if (i + 1 < 3) {
        EXPECT_EQ(started[i + 1].frame, ended[i].frame);
      }
    }
    EXPECT_FALSE(source->isPlaying());
  }
}

}  // namespace
