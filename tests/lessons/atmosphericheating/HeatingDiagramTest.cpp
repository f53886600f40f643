// The heating lesson's diagram controller on the test clock: what each topic key does to the
// diagram, the radiation chains repeating until another topic is chosen (and never running in a
// topic they were not armed for), the overview's visits and timing, and a topic press stopping it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lessons/atmosphericheating/HeatingDiagram.h"
#include "lessons/explanation/InterodutionPanel.h"

using namespace engine;
using namespace globe::explanation;
using globe::heating::HeatingDiagramController;

namespace {

// A label that notes when it is played, at which overview mode.
class NotingLabel : public ImageTextShortwave {
 public:
  std::vector<double>* plays = nullptr;
  const DiagramRow& Row() const override { return kHeatingDiagram; }
  void Play() override {
    if (plays) plays->push_back(Time::time());
    ImageTextShortwave::Play();
  }
};
ENGINE_TEST_TYPE(NotingLabel, ImageTextShortwave, "HeatingDiagramTest.NotingLabel")

using Wave = DiagramOf<kHeatingDiagram, RadiationWave>;
using Picture = DiagramOf<kHeatingDiagram, ImageFadeOut>;

class HeatingDiagramTest : public engine::testing::EngineTest {
 protected:
  HeatingDiagramController* c = nullptr;
  std::vector<std::vector<double>> plays = std::vector<std::vector<double>>(6);

  template <typename T>
  T* Element(const std::string& name, Vector2 at = {0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>()->SetAnchoredPosition(at);
    go->AddComponent<ui::Image>();
    return go->AddComponent<T>();
  }
  Ref<RadiationWave> NewWave(const std::string& name) {
    auto* w = Element<Wave>(name, {0, 0});
    w->targetPos = {100, 0};
    return Ref<RadiationWave>(w);
  }
  Ref<ImageFadeOut> NewPicture(const std::string& name) { return Ref<ImageFadeOut>(Element<Picture>(name)); }
  Ref<ImageTextShortwave> Label(int topic) {
    auto* l = Element<NotingLabel>("Label" + std::to_string(topic + 1));
    l->plays = &plays[topic];
    return Ref<ImageTextShortwave>(l);
  }
  static Vector2 At(const Ref<RadiationWave>& w) { return RectTransform::From(w->transform())->anchoredPosition(); }

  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    BaseAnimation::isOverview = false;
    c = GameObject::Create("Diagram")->AddComponent<HeatingDiagramController>();
    GameObject* panelObj = GameObject::Create("Panel");
    panelObj->AddComponent<RectTransform>();
    c->interodutionPanel = Ref<InterodutionPanel>(panelObj->AddComponent<InterodutionPanelOf<kAtmosphericHeating>>());
    c->imageTextShortwave = Label(0);
    c->imageTextWeaken = Label(1);
    c->imageTextDimainChangbo = Label(2);
    c->imageTextDaqixishoudimianfushe = Label(3);
    c->imageTextDaqifushechangbofushe = Label(4);
    c->imageTextBaowenzuoyong = Label(5);
    c->taiyangfusheWaves = {NewWave("Sun1"), NewWave("Sun2")};
    c->taiyangfusheImages = {NewPicture("SunPicture")};
    c->xueruozuoyongWaves = {NewWave("Weak1")};
    c->xueruozuoyongSecWaves = {NewWave("WeakSec1")};
    c->xueruozuoyongImages = {NewPicture("WeakPicture")};
    c->xueruozuoyongSecImages = {NewPicture("WeakSecPicture")};
    c->dimianfusheWaves = {NewWave("Ground1")};
    c->dimianfusheImages = {NewPicture("GroundPicture")};
    c->daqifusheWaves = {NewWave("Air1")};
    c->daqifusheImages = {NewPicture("AirPicture")};
    GameObject* fixed = GameObject::Create("Fixed");
    c->xueruozuoyongFixedWaves = {Ref<ui::Image>(fixed->AddComponent<ui::Image>())};
    GameObject* mark = GameObject::Create("Mark");
    c->xueruozuoyongSecXishou = Ref<ui::Image>(mark->AddComponent<ui::Image>());
    GameObject* text = GameObject::Create("OzoneText");
    c->ozoneLayerText = Ref<ui::Text>(text->AddComponent<ui::Text>());
    c->Keys = {"g2_2_1_1", "g2_2_1_2", "g2_2_1_3", "g2_2_1_4", "g2_2_1_5", "g2_2_1_6"};
    StepFrames(1);
  }
  void TearDown() override {
    BaseAnimation::isOverview = false;
    EngineTest::TearDown();
  }
};

TEST_F(HeatingDiagramTest, EachTopicArmsItsChainAndSetsItsMarksOverWhatEarlierTopicsLeft) {
  struct Case {
    const char* key;
    bool sun, weakening, ground, atmosphere;
    bool fixedWaves, mark, ozoneText;
  };
  const Case cases[] = {
      {"g2_2_1_1", true, false, false, false, false, false, false},
      {"g2_2_1_2", false, true, false, false, true, true, true},
      {"g2_2_1_3", false, false, true, false, true, false, true},
      {"g2_2_1_4", false, false, false, false, true, false, true},
      {"g2_2_1_5", false, false, false, true, true, false, true},
      {"g2_2_1_6", false, false, false, false, true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    c->Change(k.key, false);
    EXPECT_EQ(c->isTaiYangFushePlay, k.sun);
    EXPECT_EQ(c->isXueruozuoyong, k.weakening);
    EXPECT_EQ(c->isDimainfushe, k.ground);
    EXPECT_EQ(c->isDaqifushe, k.atmosphere);
    EXPECT_EQ(c->xueruozuoyongFixedWaves[0]->enabled(), k.fixedWaves);
    EXPECT_EQ(c->xueruozuoyongSecXishou->enabled(), k.mark);
    EXPECT_EQ(c->ozoneLayerText->enabled(), k.ozoneText);
    EXPECT_TRUE(c->interodutionPanel->gameObject()->activeSelf());
    StepFrames(2);
  }
  // The ground topic after the sun's: the weakening waves stand finished at their targets, the
  // sun's are back at their starts, and the ground waves travel from the next frame.
  c->Change("g2_2_1_1", false);
  StepSeconds(0.5);
  c->Change("g2_2_1_3", false);
  EXPECT_EQ(At(c->xueruozuoyongWaves[0]), Vector2(100, 0));
  EXPECT_EQ(At(c->xueruozuoyongSecWaves[0]), Vector2(100, 0));
  EXPECT_EQ(At(c->taiyangfusheWaves[0]), Vector2(0, 0));
  StepSeconds(0.5);
  EXPECT_GT(At(c->dimianfusheWaves[0]).x, 10);
  EXPECT_EQ(At(c->taiyangfusheWaves[0]), Vector2(0, 0));
}

TEST_F(HeatingDiagramTest, AChainRepeatsUntilAnotherTopicAndAnArmedChainNeverRunsInTheNextTopic) {
  // Sun radiation: waves 1.5 s, the picture waits 1.5 s and fades in 0.5 s, then again.
  c->Change("g2_2_1_1", false);
  int starts = 0;
  float last = 0;
  for (int i = 0; i < 200; ++i) {  // 10 s
    StepFrames(1);
    const float x = At(c->taiyangfusheWaves[0]).x;
    if (x < last - 50) ++starts;
    last = x;
  }
  EXPECT_EQ(starts, 2) << "cycles of 3.5 s restart at 3.5 s and 7 s";

  // Pressing the topic again while its pictures fade restarts it from its waves.
  c->Change("g2_2_1_1", false);
  StepFrames(2);
  EXPECT_LT(At(c->taiyangfusheWaves[0]).x, 20);

  // Armed and at once replaced by a topic without a chain: the sun's waves never leave.
  c->Change("g2_2_1_1", false);
  c->Change("g2_2_1_4", false);
  StepSeconds(4);
  EXPECT_EQ(At(c->taiyangfusheWaves[0]), Vector2(0, 0));
  EXPECT_FALSE(c->isTaiYangFushePlay);
}

TEST_F(HeatingDiagramTest, TheOverviewVisitsEveryTopicOnItsScheduleSilentlyAndAPressStopsIt) {
  const double start = Time::time();
  c->Change("Overview", false);
  EXPECT_TRUE(BaseAnimation::isOverview);
  EXPECT_FALSE(c->interodutionPanel->gameObject()->activeSelf());
  StepSeconds(22);
  // 1.5 s sun waves + 1; 3 s weakening + 1; 1.5 s ground + 1; 4 s hold + 1; 1.5 s air + 1.
  const double expected[] = {0, 2.5, 6.5, 9, 14, 16.5};
  for (int topic = 0; topic < 6; ++topic) {
    SCOPED_TRACE(topic + 1);
    ASSERT_EQ(plays[topic].size(), 1u) << "played at " << (plays[topic].empty() ? -1 : plays[topic][0] - start);
    // Each wait for a chain or a flag costs up to a frame (0.05 s here).
    EXPECT_NEAR(plays[topic][0] - start, expected[topic], 0.26);
  }
  EXPECT_TRUE(BaseAnimation::isOverview) << "overview mode stays after the last key";
  EXPECT_FALSE(c->interodutionPanel->gameObject()->activeSelf());
  EXPECT_FALSE(c->isDaqifushe) << "in overview mode no chain repeats";

  // A topic press mid-overview (the lesson controller stops it first) ends it there.
  for (auto& p : plays) p.clear();
  c->StopOverview();
  c->Change("Overview", false);
  StepSeconds(3);
  c->StopOverview();
  c->Change("g2_2_1_2", false);
  EXPECT_FALSE(BaseAnimation::isOverview);
  EXPECT_TRUE(c->interodutionPanel->gameObject()->activeSelf());
  StepSeconds(20);
  EXPECT_EQ(plays[1].size(), 2u) << "once by the overview, once by the press";
  for (int topic = 2; topic < 6; ++topic) EXPECT_TRUE(plays[topic].empty()) << topic + 1;
}

}  // namespace
