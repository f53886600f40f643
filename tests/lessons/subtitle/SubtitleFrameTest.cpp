// The caption lesson frame on the four plain caption lessons' own scenes (content/<label>/), with
// their clips as sounds of known lengths in a content pack: loading one clip at a time with the
// click last, the first key selected when loading ends, presses before that doing nothing, the
// panel's positions, the per-key lights and map states, and a click that cannot be loaded.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "lessons/subtitle/SubtitleFrame.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::subtitle;

namespace {

// Returns the whole file, or an empty string if it cannot be opened, so a misspelt folder first
// shows up where the asset is used.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One pack holds the assets of all four lessons, so a test can open several scenes in a row
// without building a new store.
class SubtitleFrameTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string png = Read(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png");
    // Narration 0.5 s, the click 0.0625 s.
    for (const char* m : {"EarthSizeAndShape", "TerrainTypes", "NeiWaiHe", "JingHangYunHe"}) {
      // The name is turned into a std::string because two C strings cannot be joined with +.
      const std::string module = m;
      pack.Add(module + "Audio/click.mp3", module + "/click.wav", servicetest::Wav(0.0625), "AudioClip");
    }
    // Only keys with a narration are listed. "quanju", the key selected first in this lesson and
    // in the terrain lesson, has no sound in the pack.
    for (const char* key : {"daxiao", "xingzhuang"})
      pack.Add(std::string("EarthSizeAndShapeAudio/") + key + ".ogg", std::string("ess/") + key + ".wav",
               servicetest::Wav(0.5), "AudioClip");
    for (const char* key : {"pingyuan", "gaoyuan", "shandi"})
      pack.Add(std::string("TerrainTypesAudio/") + key + ".ogg", std::string("tt/") + key + ".wav", servicetest::Wav(0.5),
               "AudioClip");
    // The only narration among the three keys of this lesson; the canal lesson gets none at all.
    pack.Add("NeiWaiHeAudio/NeiWaiLiuQu.ogg", "nwh/NeiWaiLiuQu.wav", servicetest::Wav(0.5), "AudioClip");
    pack.Add("EarthSizeAndShapeTextures/earth.png", "ess/earth.png", png, "Sprite")
        .Add("TerrainTypesTextures/terrain.png", "tt/terrain.png", png, "Sprite");
    for (const char* m : {"NeiWaiHe", "JingHangYunHe"}) {
      const std::string module = m, folder = std::string(GLOBE_SOURCE_DIR "/content/") + (module == "NeiWaiHe" ? "neiwaihe/" : "jinghangyunhe/");
      pack.Add(module + "Textures/map.png", module + "/map.png", png, "Sprite");
      // Both arrays need the same length. With different lengths the conditional in the loop below
      // would turn them into pointers, which a range-based for cannot walk through.
      const char* const nwh[] = {"NeiWaiLiuQu", "NeiLiuHe", "WaiLiuHe"};
      const char* const jh[] = {"BeiDuan", "ZhongDuan", "NanDuan"};
      std::vector<std::string> clips;
      for (const char* key : module == "NeiWaiHe" ? nwh : jh) {
        clips.push_back(module + "Animations/" + key + ".anim");
        pack.Add(clips.back(), module + "/" + key + ".anim", Read(folder + key + ".anim"), "AnimationClip");
      }
      // The controller lists the clips gathered in the loop above, so it is added after the loop
      // has filled them in.
      pack.Add(module + "Animations/Map.controller", module + "/Map.controller", Read(folder + "Map.controller"),
               "AnimatorController", clips);
    }
    for (const char* scene : {"EarthSizeAndShape", "TerrainTypes", "NeiWaiHe", "JingHangYunHe"}) {
      std::string folder = scene;
      // The content folders are the scene names in lower case, for example "TerrainTypes" in
      // "terraintypes/". The cast to unsigned char is needed because std::tolower is undefined for
      // negative values other than EOF.
      for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      SceneManager::RegisterScene(scene, SceneFile::Builder(std::string(GLOBE_SOURCE_DIR "/content/") + folder + "/" +
                                                            scene + ".scene"));
    }
  }
  void TearDown() override {
    // A response held back by a test has to be let go before the base class shuts down, even if
    // the test stopped halfway. Tests without a server leave the pointer null.
    if (server) server->server.gate.Open();
    ServiceTest::TearDown();
  }

  // The scenes name their pictures and animators by address: on the device before they open, as
  // the catalogue's download leaves them.
  void DownloadMedia() {
    for (const auto& f : pack.files)
      if (f.type == "Sprite" || f.type == "AnimatorController") Download(f.address);
  }
  void Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    StepFrames(1);
  }
  // Opens the scene and waits until its first key is selected.
  void OpenLoaded(const std::string& scene) {
    // lastKey stays empty until loading has finished, which makes it the sign to wait for. The
    // null check comes first because the lookup may find no controller yet.
    Open(scene);
    ASSERT_TRUE(StepUntil([] { return Controller() && !Controller()->lastKey.empty(); }));
  }
  static CTController* Controller() { return FindObjectOfType<CTController>(); }
  static CTIntroductionText* Panel() { return FindObjectOfType<CTIntroductionText>(); }
  static void Press(const std::string& key) {
    GameObject::Find("Buttons")->transform()->Find(key)->GetComponent<ui::Button>()->Press();
  }
  static float PanelY() { return Panel()->rectTransform->anchoredPosition().y; }
  static AudioSource* Narration() { return Panel()->audioSource.get(); }
  static AudioSource* Click() { return Controller()->buttonClickSource.get(); }
  static bool LightShown(const std::string& key) {
    return GameObject::Find("Lights")->transform()->Find(key)->gameObject()->activeSelf();
  }
  // Looks the image up by a path such as "daxiao/Select_Image". A button without that child counts
  // as not selected.
  static bool Selected(const std::string& key) {
    Transform* image = GameObject::Find("Buttons")->transform()->Find(key + "/Select_Image");
    return image && image->gameObject()->activeSelf();
  }

  std::unique_ptr<storetest::PackServer> server;
};

TEST_F(SubtitleFrameTest, ClipsLoadOneAtATimeInListOrderWithTheClickLastAndAPressBeforeThatDoesNothing) {
  // The server is used here because it counts requests and can hold one back; stopping the first
  // clip shows which requests depend on it.
  server = std::make_unique<storetest::PackServer>(pack);
  server->SetMode("ess/daxiao.wav", storetest::Serve::HoldBack);
  InitStore(server->Base());
  DownloadMedia();
  Open("EarthSizeAndShape");
  ASSERT_TRUE(StepUntil([&] { return server->Requests("ess/daxiao.wav") > 0; }));
  // Without these frames the two zero counts would prove nothing, as a loader that asks for
  // everything at once might simply not have got that far.
  StepFrames(5);
  EXPECT_EQ(server->Requests("ess/xingzhuang.wav"), 0) << "the next clip waits for the first";
  EXPECT_EQ(server->Requests("EarthSizeAndShape/click.wav"), 0);
  // Loading: the captions are known, but a press finds no change callback and does nothing.
  EXPECT_EQ(Controller()->bodyIntroductions.size(), 1u);
  // Taken before the press, so that "did not move" is measured against the panel's real position
  // and not against a number from the scene.
  const float before = PanelY();
  Press("daxiao");
  StepFrames(1);
  EXPECT_EQ(Controller()->lastKey, "");
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_EQ(PanelY(), before);
  EXPECT_FALSE(Click()->isPlaying());

  server->server.gate.Open();
  // -1 stands for a request not seen yet. StepUntil calls the lambda again and again, and its
  // static counter numbers those calls; the narration's request has to turn up in an earlier call
  // than the click's.
  int xingzhuangFirst = -1, clickFirst = -1;
  ASSERT_TRUE(StepUntil([&] {
    static int frame = 0;
    ++frame;
    if (xingzhuangFirst < 0 && server->Requests("ess/xingzhuang.wav") > 0) xingzhuangFirst = frame;
    if (clickFirst < 0 && server->Requests("EarthSizeAndShape/click.wav") > 0) clickFirst = frame;
    return !Controller()->lastKey.empty();
  }));
  EXPECT_LT(xingzhuangFirst, clickFirst);
  EXPECT_EQ(Controller()->bodyAudioClips.size(), 2u);
  ASSERT_NE(Controller()->buttonClick.get(), nullptr);
  // The first button ("quanju", the overview) is pressed: no caption, the click plays.
  EXPECT_EQ(Controller()->lastKey, "quanju");
  EXPECT_EQ(Panel()->text->text(), "");
  // A key without a caption sends the panel to this fixed position, whatever its starting height.
  EXPECT_EQ(PanelY(), -150);
  EXPECT_TRUE(Click()->isPlaying());
  EXPECT_FALSE(Narration()->isPlaying());
}

// Goes through the panel's positions first by line count, then by collapsing and expanding. The
// positions for text are offsets from the starting height, while -150 for no text and -85 for
// collapsed are fixed.
TEST_F(SubtitleFrameTest, ThePanelFollowsTheCaptionsLinesAndTheArrowCollapsesIt) {
  InitStoreFromDirectory();
  DownloadMedia();
  OpenLoaded("EarthSizeAndShape");
  // With a starting height of 100, for example, one line would put the panel at 65, two lines at
  // 85 and three at 139.
  const float start = Panel()->initTextHeight;
  // The scene's two captions: one line, then two.
  Press("daxiao");
  EXPECT_EQ(Panel()->LaidOutLines(), 1);
  EXPECT_EQ(PanelY(), start - 35);
  EXPECT_TRUE(Narration()->isPlaying()) << "scheduled after buttonAudioLength";
  EXPECT_EQ(Narration()->clip(), Controller()->bodyAudioClips["daxiao"].get());
  Press("xingzhuang");
  EXPECT_EQ(Panel()->LaidOutLines(), 2);
  EXPECT_EQ(PanelY(), start - 15);

  struct Case {
    const char* text;
    float y;
  };
  // The line breaks are written into the texts, so the line counts do not depend on the panel's
  // width. The last case matters further down: its three lines are the text the panel holds when
  // it is expanded again.
  const Case cases[] = {{"", -150}, {"一", start - 35}, {"一\n二", start - 15}, {"一\n二\n三", start + 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Panel()->SetData(c.text, nullptr);
    EXPECT_EQ(PanelY(), c.y);
  }

  // Collapsed: -85 with the arrow mirrored; expanded again: the position of the text it holds.
  const Vector3 arrow = Panel()->arrow->localScale();
  // This press goes through the button itself, which shows that the arrow is wired to the panel;
  // the later ones call ArrowClick() directly.
  Panel()->arrow->GetComponent<ui::Button>()->Press();
  StepSeconds(0.4);
  EXPECT_TRUE(Panel()->isRetract);
  // The position is reached by a movement, so a small tolerance is allowed here, unlike in the
  // checks on SetData(), which places the panel at once.
  EXPECT_NEAR(PanelY(), -85, 1e-3);
  // Only the y scale changes sign: an arrow scaled (1, 1, 1) becomes (1, -1, 1), and a second
  // click brings the original scale back.
  EXPECT_EQ(Panel()->arrow->localScale(), Vector3(arrow.x, -arrow.y, arrow.z));
  Panel()->ArrowClick();
  StepSeconds(0.4);
  EXPECT_NEAR(PanelY(), start + 39, 1e-3);
  EXPECT_EQ(Panel()->arrow->localScale(), arrow);

  // A press while collapsed sets the caption and expands to its position, arrow upright.
  Panel()->ArrowClick();
  StepSeconds(0.4);
  Press("daxiao");
  StepSeconds(0.4);
  // The press also has to clear the collapsed flag; otherwise the next arrow click would try to
  // expand a panel that is already open.
  EXPECT_FALSE(Panel()->isRetract);
  EXPECT_NEAR(PanelY(), start - 35, 1e-3);
  EXPECT_EQ(Panel()->arrow->localScale(), arrow);
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(SubtitleFrameTest, TheReplayButtonRestartsTheNarrationPlaysTheClickAndPulses) {
  InitStoreFromDirectory();
  DownloadMedia();
  OpenLoaded("EarthSizeAndShape");
  Press("daxiao");
  StepSeconds(0.7);  // the 0.5 s narration has ended
  // Makes sure that the narration is silent beforehand, so that playing after the press can only
  // be the replay's doing.
  ASSERT_FALSE(Narration()->isPlaying());
  Transform* replay = Panel()->audioButton->transform();
  // Sets a known scale to start from, so that the two readings below describe this pulse alone.
  replay->SetLocalScale({1, 1, 1});
  Panel()->audioButton->Press();
  EXPECT_TRUE(Narration()->isPlaying());
  EXPECT_TRUE(Click()->isPlaying());
  StepSeconds(0.2);
  EXPECT_LT(replay->localScale().x, 0.5f) << "down towards 0.2";
  // This makes 0.35 s in all, just past the pulse's 0.3 s, so the button has to be back at full
  // size.
  StepSeconds(0.15);
  EXPECT_NEAR(replay->localScale().x, 1.0f, 1e-3) << "and back to 1 within 0.3 s";
  EXPECT_EQ(Narration()->clip(), Controller()->bodyAudioClips["daxiao"].get());
}

// Opens the four lessons one after another in the same store. Each section fetches the controller
// and the panel anew, as the ones from the previous scene are no longer the current ones. The
// error count at the end covers all four.
TEST_F(SubtitleFrameTest, EachModuleDoesItsOwnThingPerKey) {
  InitStoreFromDirectory();
  DownloadMedia();
  // Earth size and shape: all marks shown by the scene; a key change hides the previous key's.
  OpenLoaded("EarthSizeAndShape");
  EXPECT_TRUE(LightShown("quanju"));
  // Two presses are needed to see the rule twice: the first hides the mark of "quanju", the second
  // that of "daxiao".
  Press("daxiao");
  Press("xingzhuang");
  EXPECT_FALSE(LightShown("quanju"));
  EXPECT_FALSE(LightShown("daxiao"));
  EXPECT_TRUE(LightShown("xingzhuang")) << "no code shows or hides the current key's mark";

  // Terrain types: the selected key's light shows, "quanju"'s stays once shown.
  OpenLoaded("TerrainTypes");
  EXPECT_TRUE(LightShown("quanju"));
  EXPECT_TRUE(Selected("quanju"));
  Press("pingyuan");
  EXPECT_TRUE(LightShown("quanju"));
  EXPECT_TRUE(LightShown("pingyuan"));
  EXPECT_TRUE(Selected("pingyuan"));
  // Moving on from "pingyuan" hides its light, whereas moving on from "quanju" above did not; the
  // overview's light is the exception.
  Press("gaoyuan");
  EXPECT_FALSE(LightShown("pingyuan"));
  EXPECT_TRUE(LightShown("gaoyuan"));
  // Long enough for the narration to end: the click's 0.0625 s and then 0.5 s of narration make
  // about 0.56 s. The narration playing after the next press is therefore a new start.
  StepSeconds(0.6);
  Press("gaoyuan");
  EXPECT_TRUE(LightShown("gaoyuan")) << "pressing the selected key keeps its light";
  EXPECT_TRUE(Selected("gaoyuan")) << "and shows its selection image again";
  EXPECT_TRUE(Narration()->isPlaying()) << "and restarts its narration";

  // Inland and outflow rivers: only "NeiWaiLiuQu" has a caption; every key restarts its state.
  OpenLoaded("NeiWaiHe");
  // Valid for this section only, because the animator belongs to this scene; the canal section
  // reads it from its own controller.
  Animator* map = Controller()->animator.get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Controller()->lastKey, "NeiWaiLiuQu");
  EXPECT_NE(Panel()->text->text(), "");
  EXPECT_TRUE(map->GetCurrentAnimatorStateInfo(0).IsName("NeiWaiLiuQu"));
  Press("NeiLiuHe");
  EXPECT_EQ(Panel()->text->text(), "");
  EXPECT_EQ(PanelY(), -150);
  EXPECT_TRUE(Click()->isPlaying());
  EXPECT_FALSE(Narration()->isPlaying());
  // Lets the state run on, so that the drop from above 0.3 to below 0.1 shows a restart when the
  // same key is pressed again.
  StepSeconds(0.5);
  EXPECT_TRUE(map->GetCurrentAnimatorStateInfo(0).IsName("NeiLiuHe"));
  EXPECT_GT(map->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
  Press("NeiLiuHe");
  StepFrames(1);
  EXPECT_LT(map->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f) << "the state starts again";

  // The Grand Canal: no captions; loading ends with the first key's state and the click.
  OpenLoaded("JingHangYunHe");
  EXPECT_EQ(Controller()->lastKey, "BeiDuan");
  // Read before any further step, since the click is over after 0.0625 s.
  EXPECT_TRUE(Click()->isPlaying());
  StepFrames(1);
  EXPECT_TRUE(Controller()->animator->GetCurrentAnimatorStateInfo(0).IsName("BeiDuan"));
  // This scene has no caption panel, so Panel() is null here and the helpers built on it, such as
  // PanelY() and Narration(), cannot be used.
  EXPECT_EQ(FindObjectOfType<CTIntroductionText>(), nullptr);
  Press("NanDuan");
  StepFrames(1);
  EXPECT_TRUE(Controller()->animator->GetCurrentAnimatorStateInfo(0).IsName("NanDuan"));
  EXPECT_FALSE(Selected("BeiDuan"));
  EXPECT_TRUE(Selected("NanDuan"));
  EXPECT_EQ(CountLogOfType(LogType::Error), 0) << LogText();
}

TEST_F(SubtitleFrameTest, AClickThatCannotBeLoadedHoldsNothingUp) {
  for (auto it = pack.files.begin(); it != pack.files.end(); ++it)
    if (it->address == "EarthSizeAndShapeAudio/click.mp3") {
      // The loop has to end here, because erase() invalidates the iterator. The entry goes before
      // the store is set up, so that the store never offers the click.
      pack.files.erase(it);
      break;
    }
  InitStoreFromDirectory();
  DownloadMedia();
  // This wait is itself part of the test: if the missing click blocked loading, lastKey would stay
  // empty and the wait would fail.
  OpenLoaded("EarthSizeAndShape");
  EXPECT_EQ(Controller()->buttonClick.get(), nullptr);
  EXPECT_EQ(Controller()->lastKey, "quanju") << "loading still ends with the first key";
  // With no click to wait for, the narration has to start on the press itself; it is checked
  // without a single step in between.
  Press("daxiao");
  EXPECT_NE(Panel()->text->text(), "");
  EXPECT_TRUE(Narration()->isPlaying()) << "the narration does not wait for a click that never plays";
  EXPECT_FALSE(Click()->isPlaying());
}

}  // namespace
