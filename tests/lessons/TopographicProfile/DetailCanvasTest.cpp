// The topographic profile lesson on its own scene (content/topographicprofile/) with a click of
// 0.0625 s and a narration of 2 s: the narration at once when the scene opens, the fold after the
// click to the panel's two rest positions (also when a press comes while the other move runs), no
// fold when the click is cut short, and the voice button's narration from the start after the click.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "frame/common/AudioManagerCorvel.h"
#include "lessons/TopographicProfile/DetailCanvas.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using globe::topographicprofile::DetailCanvas;

namespace {

constexpr const char* kScene = "TopographicProfile";

class DetailCanvasTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    pack.Add("TopographicProfileAudio/click.mp3", "tp/click.wav", servicetest::Wav(0.0625), "AudioClip")
        .Add("TopographicProfileAudio/1-8-18.ogg", "tp/narration.wav", servicetest::Wav(2.0), "AudioClip");
    InitStoreFromDirectory();
    SceneManager::RegisterScene(
        kScene, SceneFile::Builder(GLOBE_SOURCE_DIR "/content/topographicprofile/TopographicProfile.scene"));
    SceneManager::LoadScene(kScene);
    StepFrames(1);
    canvas = FindObjectOfType<DetailCanvas>();
    ASSERT_NE(canvas, nullptr);
    restY = Y();
  }
  float Y() const { return canvas->panel->transform()->localPosition().y; }
  float FoldScale() const { return canvas->toggleBtn->transform()->Find("ToggleImage")->localScale().y; }
  static int Started(const std::string& clip) {
    int n = 0;
    for (const std::string& c : AudioMonitor::StartedClips())
      if (c.find(clip) != std::string::npos) ++n;
    return n;
  }

  DetailCanvas* canvas = nullptr;
  float restY = 0;
};

TEST_F(DetailCanvasTest, NarratesAtOnceAndFoldsAfterTheClickToItsTwoRestPositions) {
  ASSERT_TRUE(StepUntil([] { return Started("1-8-18") == 1; }));
  EXPECT_EQ(Started("click"), 0) << "the opening narration has no click";

  canvas->toggleBtn->Press();
  StepFrames(2);
  EXPECT_FLOAT_EQ(FoldScale(), 1) << "the fold waits for its click";
  ASSERT_TRUE(StepUntil([&] { return FoldScale() < 0; }));
  EXPECT_EQ(Started("click"), 1);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Y(), restY - 140);
  EXPECT_EQ(Started("1-8-18"), 1) << "folding leaves the narration alone";

  canvas->toggleBtn->Press();
  ASSERT_TRUE(StepUntil([&] { return FoldScale() > 0; }));
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Y(), restY);
}

// The second press's move starts while the first still runs: it ends at the rest position, not
// 140 units from wherever the first move had got to.
TEST_F(DetailCanvasTest, APressDuringTheMoveStillEndsAtARestPosition) {
  ASSERT_TRUE(StepUntil([] { return Started("1-8-18") == 1; }));
  canvas->toggleBtn->Press();
  ASSERT_TRUE(StepUntil([&] { return FoldScale() < 0; }));
  ASSERT_TRUE(StepUntil([&] { return Y() < restY - 10; }));
  canvas->toggleBtn->Press();
  ASSERT_TRUE(StepUntil([&] { return FoldScale() > 0; }));
  const float between = Y();
  EXPECT_GT(between, restY - 140) << "the first move had not ended";
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Y(), restY);

  // The rest positions for each state of the fold image, with its magnitude.
  struct Case {
    float scale;
    float y;
  };
  for (const Case c : {Case{1, restY}, Case{-1, restY - 140}, Case{-2, restY - 280}})
    EXPECT_FLOAT_EQ(canvas->RestY(c.scale), c.y) << c.scale;
}

TEST_F(DetailCanvasTest, AClickCutShortFoldsNothing) {
  ASSERT_TRUE(StepUntil([] { return Started("1-8-18") == 1; }));
  canvas->toggleBtn->Press();
  ASSERT_TRUE(StepUntil([] { return Started("click") == 1; }));
  globe::AudioManagerCorvel::StopAllClips();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(FoldScale(), 1);
  EXPECT_FLOAT_EQ(Y(), restY);
}

TEST_F(DetailCanvasTest, TheVoiceButtonNarratesFromTheStartAfterItsClick) {
  ASSERT_TRUE(StepUntil([] { return Started("1-8-18") == 1; }));
  StepSeconds(0.5f);
  AudioMonitor::Clear();
  canvas->voiceBtn->Press();
  ASSERT_TRUE(StepUntil([] { return Started("click") == 1; }));
  EXPECT_EQ(Started("1-8-18"), 0) << "the narration waits for the click";
  ASSERT_TRUE(StepUntil([] { return Started("1-8-18") == 1; }));
  const auto starts = AudioMonitor::Where(AudioEventKind::Started, {}, "1-8-18");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.back().clipTime, 0) << "from the start";
}

}  // namespace
