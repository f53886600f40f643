// The pollutant spread lesson on its own scene (content/pollutantsspreadeffectbyoceancurrent/): its
// stand-alone panel loads the narration and the click itself, stays put while loading, then moves
// for its text and starts narration and click in the same frame; a failed load leaves that clip
// silent and holds nothing up; an arrow press during loading is undone when loading ends.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::subtitle;

namespace {

// One name serves as the scene's name, the scene file's name and the prefix of the pack addresses,
// as in kModule + "Audio/click.mp3".
constexpr const char* kModule = "PollutantsSpreadEffectByOceanCurrent";

class PollutantsSpreadTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    std::ifstream in(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png", std::ios::binary);
    std::ostringstream png;
    png << in.rdbuf();
    const std::string m = kModule;
    // Each entry has an address, which the lesson asks for, and a file name, under which the
    // server hands it out. Drop() and Download() take the address; SetMode() and Requests() take
    // the file name, such as "ps/click.wav".
    pack.Add(m + "Audio/g3_2_6.ogg", "ps/g3_2_6.wav", servicetest::Wav(0.5), "AudioClip")
        .Add(m + "Audio/click.mp3", "ps/click.wav", servicetest::Wav(0.0625), "AudioClip")
        .Add(m + "Textures/map.png", "ps/map.png", png.str(), "Sprite");
    SceneManager::RegisterScene(kModule, SceneFile::Builder(std::string(GLOBE_SOURCE_DIR "/content/") +
                                                           "pollutantsspreadeffectbyoceancurrent/" + m + ".scene"));
  }
  // The gate is opened before the base class tears down, so a response still held back is released
  // even when a failed ASSERT ended the test early. The pointer is null in tests that use
  // InitStoreFromDirectory().
  void TearDown() override {
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }
  // Takes an asset out of the pack so that its load fails. It has to run before the store is set
  // up from the pack, and it returns right after erase() because that call invalidates the
  // iterator. An unknown address changes nothing.
  void Drop(const std::string& address) {
    for (auto it = pack.files.begin(); it != pack.files.end(); ++it)
      if (it->address == address) {
        pack.files.erase(it);
        return;
      }
  }
  // The map picture is downloaded before the scene opens; the two sounds are left for the panel to
  // load.
  void Open() {
    Download(std::string(kModule) + "Textures/map.png");
    SceneManager::LoadScene(kModule);
    StepFrames(1);
  }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  static float PanelY() { return Panel()->rectTransform->anchoredPosition().y; }
  static AudioSource* Narration() { return Panel()->audioSource.get(); }
  static AudioSource* Click() { return Panel()->buttonClickSource.get(); }
  // Either sound counts, so the same wait also works when one of them failed to load. The click
  // lasts only 0.0625 s, so checks on it have to follow the wait without further steps.
  static bool Loaded() { return Panel() && (Click()->isPlaying() || Narration()->isPlaying()); }

  std::unique_ptr<storetest::PackServer> server;
};

TEST_F(PollutantsSpreadTest, ThePanelStaysWhileLoadingThenMovesForItsTextAndNarrationAndClickStartTogether) {
  // Holding back the click stops loading halfway: the narration is already in, the click is
  // requested but not delivered. Everything up to the opening of the gate is checked in that gap.
  server = std::make_unique<storetest::PackServer>(pack);
  server->SetMode("ps/click.wav", storetest::Serve::HoldBack);
  InitStore(server->Base());
  Open();
  ASSERT_NE(Panel(), nullptr);
  // Both players are the panel's children, the narration's first.
  EXPECT_EQ(Narration()->gameObject()->name(), "AudioSource");
  EXPECT_EQ(Click()->gameObject()->name(), "ButtonClickSource");
  EXPECT_EQ(Narration()->transform()->parent(), Panel()->transform());
  // The loading position is compared with the panel's own starting height, so the test does not
  // depend on where the scene file puts it.
  const float start = Panel()->initTextHeight;
  ASSERT_TRUE(StepUntil([&] { return server->Requests("ps/click.wav") > 0; }));
  // A few extra frames give the panel the chance to move or the narration to start too early,
  // which the next checks would catch.
  StepFrames(3);
  EXPECT_EQ(PanelY(), start) << "the panel stands where the scene put it while loading";
  EXPECT_FALSE(Narration()->isPlaying()) << "the narration waits for the click's load";
  EXPECT_NE(Narration()->clip(), nullptr);

  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return Loaded(); }));
  EXPECT_TRUE(Narration()->isPlaying());
  EXPECT_TRUE(Click()->isPlaying()) << "in the same frame";
  // The expected position comes from the line count actually laid out. At least two lines are
  // demanded, so the comparison covers a caption that wraps.
  const int lines = Panel()->LaidOutLines();
  ASSERT_GE(lines, 2);
  EXPECT_FLOAT_EQ(PanelY(), Panel()->PanelPosition(lines));
  EXPECT_FLOAT_EQ(Panel()->PanelPosition(2), start - 15);

  // Collapsing and expanding comes back to the same place; the replay button restarts the narration.
  const float placed = PanelY();
  Panel()->ArrowClick();
  // Half a second lets the panel's movement finish, after which its position can be compared with
  // the end value.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PanelY(), -85);
  Panel()->ArrowClick();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PanelY(), placed);
  // The narration is stopped first, so that it can only be playing afterwards because AudioClick()
  // started it.
  Narration()->Stop();
  Panel()->AudioClick();
  EXPECT_TRUE(Narration()->isPlaying());
}

TEST_F(PollutantsSpreadTest, AnArrowPressDuringLoadingIsUndoneWhenLoadingEnds) {
  server = std::make_unique<storetest::PackServer>(pack);
  // Here the first of the two sounds is held back, so there is no narration clip yet when the
  // arrow and the replay button are used.
  server->SetMode("ps/g3_2_6.wav", storetest::Serve::HoldBack);
  InitStore(server->Base());
  Open();
  ASSERT_TRUE(StepUntil([&] { return server->Requests("ps/g3_2_6.wav") > 0; }));
  Panel()->ArrowClick();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PanelY(), -85) << "the arrow works during loading";
  Panel()->AudioClick();
  EXPECT_FALSE(Narration()->isPlaying()) << "the replay button plays nothing yet";
  server->server.gate.Open();
  ASSERT_TRUE(StepUntil([] { return Loaded(); }));
  // The arrow press had collapsed the panel to -85. The end of loading clears that state as well
  // as moving the panel, so the next arrow press collapses it again instead of expanding it.
  EXPECT_FALSE(Panel()->isRetract);
  EXPECT_TRUE(Narration()->isPlaying());
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(PanelY(), Panel()->PanelPosition(Panel()->LaidOutLines()));
}

// A failed narration load: no narration, the click still plays; a failed click: the click is silent.
TEST_F(PollutantsSpreadTest, AFailedNarrationLoadLeavesItSilentAndHoldsNothingUp) {
  // The address is removed before the store is built; the lesson still asks for the narration and
  // has to get past the failure.
  Drop(std::string(kModule) + "Audio/g3_2_6.ogg");
  InitStoreFromDirectory();
  Open();
  // Only the click can satisfy this wait, as the narration has no clip.
  ASSERT_TRUE(StepUntil([] { return Loaded(); }));
  EXPECT_FALSE(Narration()->isPlaying());
  EXPECT_TRUE(Click()->isPlaying());
  EXPECT_FLOAT_EQ(PanelY(), Panel()->PanelPosition(Panel()->LaidOutLines())) << "placed for its text all the same";
  Panel()->AudioClick();
  EXPECT_FALSE(Narration()->isPlaying()) << "the replay button plays nothing";
}

// The counterpart of the failed narration: the wait is for the narration itself, which has to
// start although the click never arrives.
TEST_F(PollutantsSpreadTest, AFailedClickLoadLeavesTheClickSilent) {
  Drop(std::string(kModule) + "Audio/click.mp3");
  InitStoreFromDirectory();
  Open();
  ASSERT_TRUE(StepUntil([] { return Narration()->isPlaying(); }));
  EXPECT_EQ(Click()->clip(), nullptr);
  EXPECT_FALSE(Click()->isPlaying());
}

}  // namespace
