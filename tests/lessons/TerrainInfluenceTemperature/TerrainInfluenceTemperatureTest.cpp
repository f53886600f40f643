// The terrain and temperature lesson: the narration from the first frame, the climb's masks and
// their counter-moves at a quarter, half and the end of the climb, the reset to exactly the start
// after the pause and the climb repeating, and the content panel folding to its 70-unit strip.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/TerrainInfluenceTemperature/TerrainInfluenceTemperatureManager.h"

using namespace engine;
using globe::TerrainInfluenceTemperatureManager;

namespace {

// Builds the lesson from bare rect transforms instead of its scene, so every expected position
// below follows from a start value set here plus the climb's travel. The two tests share the
// fixture's lesson and its narration source; each gets a fresh set from SetUp.
class TerrainInfluenceTemperatureTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    GameObject* go = GameObject::Create("Lesson");
    // The object stays inactive while its references are filled in, so the lesson first runs at
    // SetActive(true) below, with all of them set.
    go->SetActive(false);
    lesson = go->AddComponent<TerrainInfluenceTemperatureManager>();
    auto rect = [](const char* name, Vector2 at) {
      auto* r = GameObject::Create(name)->AddComponent<RectTransform>();
      r->SetAnchoredPosition(at);
      return Ref<RectTransform>(r);
    };
    lesson->thermometerRectTransform = rect("Thermometer", {300, -200});
    // The x of 5 matters: the climb is expected to bring this mask to x 0, whereas the band mask
    // keeps its x of -400.
    lesson->liquidMaskRectTransform = rect("LiquidMask", {5, 40});
    lesson->liquidRectTransform = rect("Liquid", {7, -10});
    lesson->temperatureArrowBackGroundMaskRectTransform = rect("BandMask", {-400, 30});
    lesson->temperatureArrowBackGroundRectTransform = rect("Band", {0, 600});
    lesson->temperatureArrowMaskRectTransform = rect("ArrowMask", {500, -600});
    lesson->temperatureArrowRectTransform = rect("Arrow", {0, 590});
    auto* panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
    panel->SetSizeDelta({800, 300});
    panel->SetAnchoredPosition({20, 150});
    lesson->contentPanelTransform = Ref<RectTransform>(panel);
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->AddComponent<RectTransform>();
    lesson->imageArrow = Ref<ui::Image>(arrow->AddComponent<ui::Image>());
    GameObject* sound = GameObject::Create("Narration");
    source = sound->AddComponent<AudioSource>();
    // 8000 * 30 samples at 8000 Hz make 30 s. The climb test runs for at most about 17.5 s, so the
    // narration can still be playing at its last check.
    source->SetClip(AudioClip::Create("narration", 8000 * 30, 1, 8000));
    lesson->contentAudioSource = Ref<AudioSource>(source);
    go->SetActive(true);
    StepFrames(1);
  }
  Vector2 At(const Ref<RectTransform>& r) { return r->anchoredPosition(); }

  TerrainInfluenceTemperatureManager* lesson = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(TerrainInfluenceTemperatureTest, TheClimbMovesTheMasksAgainstTheirContentsThenResetsAndRepeats) {
  EXPECT_TRUE(source->isPlaying()) << "the narration starts at once, before the click";
  struct Case {
    double at;   // seconds since the start
    float t;     // the climb's fraction then
  } cases[] = {{2.5, 0.25f}, {5, 0.5f}, {10, 1}};
  // SetUp has already stepped one frame of 0.05 s, so the first step is 2.45 s, not 2.5 s.
  double now = 0.05;
  for (const Case& c : cases) {
    StepSeconds(c.at - now);
    now = c.at;
    // The travel so far: 170 units for the liquid, 1180 for the band and the arrow. Each mask and
    // its content move by equal and opposite amounts, so their y values keep a constant sum. At a
    // quarter, m is 42.5: the liquid mask goes from 40 to -2.5 and the liquid from -10 to 32.5,
    // still 30 together.
    const float m = 170 * c.t, d = 1180 * c.t;
    EXPECT_NEAR(At(lesson->thermometerRectTransform).y, -200 + 650 * c.t, 2) << c.at;
    EXPECT_NEAR(At(lesson->liquidMaskRectTransform).x, 0, 1e-3);
    EXPECT_NEAR(At(lesson->liquidMaskRectTransform).y, 40 - m, 2) << c.at;
    EXPECT_NEAR(At(lesson->liquidRectTransform).y, -10 + m, 2) << c.at;
    EXPECT_NEAR(At(lesson->temperatureArrowBackGroundMaskRectTransform).y, 30 + d, 5) << c.at;
    EXPECT_NEAR(At(lesson->temperatureArrowBackGroundMaskRectTransform).x, -400, 1e-3);
    EXPECT_NEAR(At(lesson->temperatureArrowBackGroundRectTransform).y, 600 - d, 5) << c.at;
    EXPECT_NEAR(At(lesson->temperatureArrowMaskRectTransform).y, -600 + d, 5) << c.at;
    EXPECT_NEAR(At(lesson->temperatureArrowRectTransform).y, 590 - d, 5) << c.at;
  }
  // The pause holds the end; then everything is back at its start (within the new climb's first
  // frame) and climbing again.
  StepSeconds(0.5);
  // The top is -200 + 650 = 450. The tight tolerance shows that the thermometer rests there
  // exactly.
  EXPECT_NEAR(At(lesson->thermometerRectTransform).y, 450, 1e-3) << "resting at the top";
  int frames = 0;
  while (At(lesson->thermometerRectTransform).y > 0 && frames++ < 40) StepFrames(1);
  // The loop gives up after 40 frames (2 s), in which case this check fails. One frame of climbing
  // is 650 * 0.05 / 10 = 3.25 units, so 35 leaves room for a climb that has just begun.
  EXPECT_NEAR(At(lesson->thermometerRectTransform).y, -200, 35);
  EXPECT_NEAR(At(lesson->liquidRectTransform).y, -10, 1);
  EXPECT_NEAR(At(lesson->liquidMaskRectTransform).y, 40, 1);
  EXPECT_NEAR(At(lesson->temperatureArrowBackGroundRectTransform).y, 600, 6);
  EXPECT_NEAR(At(lesson->temperatureArrowRectTransform).y, 590, 6);
  StepSeconds(5);
  EXPECT_NEAR(At(lesson->thermometerRectTransform).y, -200 + 325, 5) << "climbing again";
  EXPECT_TRUE(source->isPlaying()) << "the climb does not touch the narration";
}

TEST_F(TerrainInfluenceTemperatureTest, TheArrowFoldsThePanelToA70UnitStripAndBack) {
  lesson->ShowContent();
  EXPECT_TRUE(lesson->isContentHide);
  // No frame is stepped after ShowContent, so the fold has to take effect within the call. The
  // panel lands at -80; with a centred pivot, half its height of 300 puts the top edge at 70.
  EXPECT_FLOAT_EQ(At(lesson->contentPanelTransform).y, 70 - 150);
  EXPECT_FLOAT_EQ(At(lesson->contentPanelTransform).x, 20);
  EXPECT_NEAR(lesson->imageArrow->transform()->localEulerAngles().z, 180, 1e-3);
  lesson->ShowContent();
  EXPECT_FALSE(lesson->isContentHide);
  EXPECT_FLOAT_EQ(At(lesson->contentPanelTransform).y, 150);
}

}  // namespace
