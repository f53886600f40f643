// The video gallery in its real scene (content/ourplanet/OurPlanet.scene) with a 3000-frame clip:
// a list button opens the panel under the fade and plays; taps show the controls for 5 s; double
// taps pause and resume; a drag of the bar to 0.25 seeks to frame 750 and the bar follows again
// 0.5 s after the seek; an ended video restarts from 0 with the play button; the 16:9 fitter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/content/ContentStore.h"
#include "engine/core/Time.h"
#include "engine/content/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "overlays/OurPlanet/OurPlanetCorvel.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe;

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VideoSizeFitterTest, TheVideoAreaIsTheLargest16By9BoxInTheCanvas) {
  EXPECT_EQ(VideoSizeFitterCorvel::Fit({2048, 1536}), Vector2(2048, 1152));
  EXPECT_EQ(VideoSizeFitterCorvel::Fit({2400, 1080}), Vector2(1920, 1080));
  EXPECT_EQ(VideoSizeFitterCorvel::Fit({1280, 720}), Vector2(1280, 720));
}

class OurPlanetTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Screen::SetResolution(1280, 720);
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    SceneFile::InstallSceneResolver();
    const std::string clip = dataDir() + "/earth.mp4";
    const std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=100:size=32x24:rate=30 -f lavfi -i "
                            "sine=duration=100 -c:a aac -pix_fmt yuv420p -g 30 -shortest " + clip;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    storetest::TestPack pack;
    pack.Add("OurPlanetVideos/earth.mp4", "video/earth.mp4", ReadText(clip), "VideoClip");
    pack.WriteTo(dataDir() + "/remote");
    auto init = ContentStore::Initialize(dataDir() + "/remote");
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    SceneManager::RegisterScene("OurPlanet", SceneFile::Builder(GLOBE_SOURCE_DIR "/content/ourplanet/OurPlanet.scene"));
    SceneManager::LoadScene("OurPlanet");
    StepFrames(2);
    ui = FindObjectOfType<OurPlanetUICorvel>();
    panel = FindObjectOfType<VideoPlayerPanelCorvel>(true);
    ASSERT_TRUE(ui && panel);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel starts hidden";
    GameObject::Find("earth")->GetComponent<ui::Button>()->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return player()->isPlaying() && player()->frame() >= 0; })) << LogText();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(player()->frameCount(), 3000u);
  }
  void TearDown() override {
    EXPECT_TRUE(StepUntilIdle());
    NetTest::TearDown();
  }
  VideoPlayer* player() const { return panel->videoPlayer.get(); }
  void Tap() {
    ui::PointerEventData data(nullptr);
    panel->OnPointerClick(data);
  }
  bool PlayShown() const { return panel->play->activeSelf(); }
  bool BarShown() const { return panel->progress->gameObject()->activeSelf(); }

  OurPlanetUICorvel* ui = nullptr;
  VideoPlayerPanelCorvel* panel = nullptr;
};

TEST_F(OurPlanetTest, TapsShowTheControlsForFiveSecondsAndDoubleTapsPauseAndResume) {
  EXPECT_FALSE(PlayShown());
  EXPECT_FALSE(BarShown()) << "a new video starts with the controls hidden";
  AdvanceRealClock(1);
  Tap();  // single tap while playing: the bar only
  StepFrames(2);
  EXPECT_TRUE(BarShown());
  EXPECT_FALSE(PlayShown());
  StepSeconds(4.5);
  EXPECT_TRUE(BarShown());
  StepSeconds(1);
  EXPECT_FALSE(BarShown()) << "faded out 5 s after the tap";

  ASSERT_TRUE(StepUntil([&] { return panel->progress->value() > 0; })) << "under way";
  AdvanceRealClock(1);
  Tap();
  Tap();  // double tap while playing: pause, the play button
  StepSeconds(0.3);
  EXPECT_FALSE(player()->isPlaying());
  EXPECT_TRUE(PlayShown());
  Tap();  // the pausing tap did not renew the time: a third quick tap resumes
  StepFrames(2);
  EXPECT_TRUE(player()->isPlaying());

  // Two taps 0.6 s apart are two single taps: the video plays on.
  AdvanceRealClock(1);
  Tap();
  AdvanceRealClock(0.6);
  Tap();
  StepFrames(2);
  EXPECT_TRUE(player()->isPlaying());
}

TEST_F(OurPlanetTest, DraggingTheBarSeeksAndTheBarFollowsAgainAfterTheSeek) {
  ASSERT_TRUE(StepUntil([&] { return panel->progress->value() > 0; })) << "the bar follows play-back";
  panel->progress->SetValue(0.25f);
  EXPECT_FALSE(panel->syncing);
  ASSERT_TRUE(StepUntil([&] { return player()->frame() >= 750; }));
  EXPECT_LE(player()->frame(), 752) << "the seek lands on frame 750";
  EXPECT_FLOAT_EQ(panel->progress->value(), 0.25f) << "the bar waits";
  StepSeconds(0.3);
  EXPECT_FALSE(panel->syncing);
  StepSeconds(0.4);
  EXPECT_TRUE(panel->syncing) << "0.5 s after the seek landed";
  StepFrames(3);
  EXPECT_NEAR(panel->progress->value(), player()->frame() / 3000.0f, 0.01f);
}

TEST_F(OurPlanetTest, AnEndedVideoShowsThePlayButtonWhichRestartsItFromTheStart) {
  player()->SetFrame(2990);
  ASSERT_TRUE(StepUntil([&] { return panel->isReachEnd; }));
  StepFrames(2);
  EXPECT_TRUE(PlayShown());
  EXPECT_FALSE(player()->isPlaying());
  panel->OnPlayClick(nullptr);
  ASSERT_TRUE(StepUntil([&] { return player()->isPlaying() && player()->frame() >= 0 && player()->frame() < 100; }));
  EXPECT_FALSE(panel->isReachEnd);
  panel->OnCloseClick(nullptr);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(player()->clip(), nullptr);
}

}  // namespace
