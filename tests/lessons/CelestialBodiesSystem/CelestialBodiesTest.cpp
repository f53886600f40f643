// The celestial bodies lesson on its own scene (content/celestialbodiessystem/), its clips as sounds
// of known lengths in a content pack: the first body's zoom from its laid-out size, the afterimage
// alphas, the window in which presses are ignored, the zoom's starting ratio with a seeded
// generator, the caption panel's height rule, and the busy flag, which a zoom that ends early
// (the lesson left, its button gone) clears too.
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
#include "engine/ui/Button.h"
#include "lessons/CelestialBodiesSystem/CelestialBodies.h"
#include "tests/frame/common/ServiceTestSupport.h"

using namespace engine;
using namespace globe::celestial;

namespace {

constexpr const char* kBodies[] = {"taiyang", "diqiu", "yueqiu", "taiyangxi", "yinhexi"};
constexpr double kClick = 0.0625;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CelestialBodiesTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Resources::SetRoot(GLOBE_SOURCE_DIR "/resources");
    const std::string png = Read(GLOBE_SOURCE_DIR "/tests/tools/fixtures/tiny/north.png");
    for (const char* key : kBodies) {
      const std::string k = key;
      pack.Add("celestialbodiessystem_voice/" + k + ".ogg", "cbs/" + k + ".wav", servicetest::Wav(1.0), "AudioClip")
          .Add("CelestialBodiesSystemTextures/" + k + ".png", "cbs/" + k + ".png", png, "Sprite");
    }
    pack.Add("celestialbodiessystem_voice/click.mp3", "cbs/click.wav", servicetest::Wav(kClick), "AudioClip");
    SceneManager::RegisterScene("CelestialBodiesSystem",
                                SceneFile::Builder(GLOBE_SOURCE_DIR "/content/celestialbodiessystem/CelestialBodiesSystem.scene"));
    InitStoreFromDirectory();
    for (const auto& f : pack.files)
      if (f.type == "Sprite") Download(f.address);
  }

  // Opens the lesson (again) and steps until loading has ended and the first body is selected.
  void OpenLoaded() {
    Ref<CBSController> before(Controller());
    SceneManager::LoadScene("CelestialBodiesSystem");
    WaitLoaded(before);
  }
  void WaitLoaded(const Ref<CBSController>& before) {
    ASSERT_TRUE(StepUntil([&] {
      CBSController* c = Controller();
      return c && c != before.get() && !c->lastKey.empty();
    }));
  }
  static CBSController* Controller() { return FindObjectOfType<CBSController>(); }
  static CBSButton* Button(const char* key) { return Controller()->ButtonOf(key); }
  static void Press(const char* key) { Button(key)->GetComponent<ui::Button>()->Press(); }
  static globe::subtitle::CTIntroductionText* Panel() { return Controller()->cbsIntroductionText.get(); }
  static float Scale(CBSButton* b) { return b->image->transform()->localScale().x; }
};

TEST_F(CelestialBodiesTest, TheFirstBodyShrinksFromItsLaidOutSizeWithItsAfterimagesAndPressesWaitForTheZoom) {
  OpenLoaded();
  CBSButton* sun = Button("taiyang");
  // The frame loading ends: the first picture stands at its laid-out 3x, opaque, its copies fading
  // by a quarter each; the narration waits for the click.
  EXPECT_EQ(Controller()->lastKey, "taiyang");
  EXPECT_TRUE(sun->isSelected);
  EXPECT_FLOAT_EQ(sun->initScale, 1.0f);
  EXPECT_FLOAT_EQ(Scale(sun), 3.0f);
  EXPECT_FLOAT_EQ(sun->image->color().a, 1.0f);
  ASSERT_EQ(sun->afterimages.size(), 3u);
  const float alphas[] = {0.75f, 0.5f, 0.25f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(sun->afterimages[i]->color().a, alphas[i]);
    EXPECT_EQ(sun->afterimagesRT[i]->parent(), sun->image->transform()->parent()) << "beside the picture";
  }
  EXPECT_FLOAT_EQ(Panel()->buttonAudioLength, static_cast<float>(kClick));
  EXPECT_EQ(Panel()->text->text(), Controller()->subTitles[0].subTitle);
  EXPECT_TRUE(CBSButton::isAfterimageFade);

  // With three afterimages presses are ignored for 4 x 0.08 + 1.42 = 1.74 s.
  StepSeconds(1.70);
  Press("diqiu");
  EXPECT_EQ(Controller()->lastKey, "taiyang");
  EXPECT_FALSE(Button("diqiu")->isSelected);
  EXPECT_EQ(Panel()->text->text(), Controller()->subTitles[0].subTitle);
  StepSeconds(0.06);
  EXPECT_FALSE(CBSButton::isAfterimageFade);
  EXPECT_NEAR(Scale(sun), 1.0f, 1e-3);

  // The selected body's press does nothing at all, not even the click.
  StepSeconds(0.2);
  Press("taiyang");
  EXPECT_FALSE(Controller()->buttonClickSource->isPlaying());
  EXPECT_FALSE(CBSButton::isAfterimageFade);

  // Another body: its zoom and caption; the sun fades out over it.
  Press("diqiu");
  CBSButton* earth = Button("diqiu");
  EXPECT_EQ(Controller()->lastKey, "diqiu");
  EXPECT_TRUE(earth->isSelected);
  EXPECT_FALSE(sun->isSelected);
  EXPECT_TRUE(CBSButton::isAfterimageFade);
  EXPECT_EQ(Panel()->text->text(), Controller()->subTitles[1].subTitle);
  EXPECT_TRUE(Controller()->buttonClickSource->isPlaying());
  Transform* pictures = sun->image->transform()->parent();
  EXPECT_LT(sun->image->transform()->GetSiblingIndex(), sun->afterimagesRT[0]->GetSiblingIndex());
  EXPECT_EQ(sun->afterimagesRT[2]->GetSiblingIndex(), pictures->childCount() - 1) << "the fading pictures on top";
  StepSeconds(0.35);
  EXPECT_NEAR(earth->text->transform()->localScale().x, 1.6f, 1e-3);
  EXPECT_NEAR(earth->text->characterSpacing(), 2.7f, 1e-3);
  EXPECT_NEAR(sun->text->transform()->localScale().x, 1.0f, 1e-3);
  StepSeconds(1.4);
  EXPECT_NEAR(sun->image->color().a, 0.0f, 1e-3);
  EXPECT_NEAR(Scale(earth), 1.0f, 1e-3);
}

TEST_F(CelestialBodiesTest, AZoomStartsAtThreeTimesFromTheLaidOutSizeAndOtherwiseAtNoughtPointThreeFor501DrawsIn1000) {
  OpenLoaded();
  StepSeconds(1.8);
  CBSButton* moon = Button("yueqiu");
  // Seeded, the same draws come again: the ratio follows them, 0.3 for a draw of 0 to 500.
  struct Case {
    const char* name;
    float scale;  // the picture's scale before the zoom, as a multiple of its resting one
    bool draws;
  } cases[] = {{"at rest", 1, true}, {"shrunk", 0.3f, true}, {"laid out enlarged", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int small = 0;
    moon->cbsRand = SystemRandom(2024);
    SystemRandom same(2024);
    for (int i = 0; i < 1000; ++i) {
      moon->image->transform()->SetLocalScale(Vector3::one() * (c.scale * moon->initScale));
      const float r = moon->ZoomRatio();
      const float want = !c.draws ? 3.0f : (same.Next(0, 1000) <= 500 ? 0.3f : 3.0f);
      ASSERT_FLOAT_EQ(r, want) << i;
      small += r < 1;
    }
    if (c.draws) {
      EXPECT_NEAR(small, 501, 60);
    }
  }
}

TEST_F(CelestialBodiesTest, TheCaptionPanelRisesFiftyFourForEachLineBeyondTheSecondAndAFoldedOneUnfoldsToTheNewCaption) {
  OpenLoaded();
  globe::subtitle::CTIntroductionText* panel = Panel();
  const float start = panel->initTextHeight;
  struct Case {
    const char* text;
    float rise;
  } cases[] = {{"", 0}, {"一", 0}, {"一\n二", 0}, {"一\n二\n三", 54}, {"一\n二\n三\n四\n五", 162}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    panel->SetData(c.text, nullptr);
    EXPECT_FLOAT_EQ(panel->rectTransform->anchoredPosition().y, start + c.rise);
  }
  panel->ArrowClick();
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(panel->rectTransform->anchoredPosition().y, -130);
  EXPECT_LT(panel->arrow->localScale().y, 0);
  panel->SetData("一\n二\n三", nullptr);
  EXPECT_FALSE(panel->isRetract);
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(panel->rectTransform->anchoredPosition().y, start + 54);
  EXPECT_GT(panel->arrow->localScale().y, 0);
}

TEST_F(CelestialBodiesTest, AZoomThatEndsEarlyLeavesTheLessonNotBusyAndTheNextVisitAnswersItsPresses) {
  struct Case {
    const char* name;
    void (*end)(CBSButton* zooming);
  } cases[] = {
      {"the button's object deactivated", [](CBSButton* b) { b->gameObject()->SetActive(false); }},
      {"the button destroyed", [](CBSButton* b) { Object::DestroyImmediate(b); }},
      {"the lesson left for another visit", [](CBSButton*) { SceneManager::LoadScene("CelestialBodiesSystem"); }},
  };
  Ref<CBSController> left;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLoaded();
    StepSeconds(0.5);
    ASSERT_TRUE(CBSButton::isAfterimageFade);
    left = Controller();
    c.end(Button("taiyang"));
    StepFrames(1);
    EXPECT_FALSE(CBSButton::isAfterimageFade);
  }
  // The last case's visit: its own first zoom, and then a press is answered.
  WaitLoaded(left);
  StepSeconds(1.8);
  Press("yinhexi");
  EXPECT_EQ(Controller()->lastKey, "yinhexi");
}

}  // namespace
