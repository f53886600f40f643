// The earth structure lessons: the inner lesson's start on the crust, its layer toggles with their
// blinks and the overview, the narration of each topic number, the camera's turn window; the
// outer lesson's model buttons and cloud drifts. Clips are served on loopback, each topic's of its
// own length, so the one playing is told by how long it plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "lessons/earthmotion/EarthStructure.h"
#include "tests/engine/ui/UITestUtil.h"
#include "tests/lessons/LoopbackContent.h"

using namespace engine;
using namespace globe::earthmotion;

namespace {

// A topic clip's length in seconds: 1, 1.5, 2, ... by its number.
float Length(int number) { return 1.0f + 0.5f * static_cast<float>(number); }

class EarthStructureTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    frameTime = 0.05;
    SceneManager::RegisterScene("StudentDownloadManager", [] { GameObject::Create("Catalogue"); });
  }
  void Serve(const EarthStructureModule& m) {
    content.Add(std::string(m.clickClip), lessontest::Wav(0.1f), "AudioClip");
    for (int i = 0; i < m.topics; ++i)
      content.Add(std::string(m.clips[static_cast<size_t>(i)]), lessontest::Wav(Length(i)), "AudioClip");
  }
  void StartContent() { ASSERT_TRUE(content.Start([this](const std::function<bool()>& p) { return StepUntil(p); })); }
  // Every clip of the lesson has arrived.
  bool Loaded(const EarthStructureController* c) {
    return StepUntil([&] {
      for (int i = 0; i < c->module().topics; ++i)
        if (!c->Clip(i)) return false;
      return c->clickSource->clip() != nullptr;
    });
  }

  static ui::Toggle* MakeToggle(const std::string& name, bool on) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* t = go->AddComponent<ui::Toggle>();
    t->SetIsOnWithoutNotify(on);
    return t;
  }
  template <class Panel>
  static Panel* MakePanel(const std::string& name, int audioId, bool active = false) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    for (const char* child : {"arrow", "sound"}) {
      GameObject* c = GameObject::Create(child);
      c->AddComponent<RectTransform>();
      c->AddComponent<ui::Button>();
      c->transform()->SetParent(go->transform(), false);
    }
    auto* p = go->AddComponent<Panel>();
    p->relativeDis = 100;
    p->audioId = audioId;
    go->SetActive(active);
    return p;
  }
  static AudioSource* Source(const std::string& name) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    return s;
  }

  // Whether the narration still plays after `seconds` more, and no longer a frame and a half later.
  bool PlaysFor(float seconds) {
    StepSeconds(seconds - 0.1);
    if (!explain->isPlaying()) return false;
    StepSeconds(0.15);
    return !explain->isPlaying();
  }

  lessontest::LoopbackContent content;
  AudioSource* explain = nullptr;
};

// --- the inner spheres ---------------------------------------------------------------------------

class InnerEarthStructureTest : public EarthStructureTest {
 protected:
  // The lesson, its toggles outside any group so that each can be switched on its own.
  void MakeLesson() {
    Serve(kInnerEarthStructure);
    StartContent();
    c = GameObject::Create("Lesson")->AddComponent<InnerEarthStuctureController>();
    explain = Source("Explain");
    c->explainSource = Ref<AudioSource>(explain);
    c->clickSource = Ref<AudioSource>(Source("Click"));
    const char* names[] = {"diqiao", "diman", "dihe", "yanshiquan", "ruanliuceng", "zongshu"};
    Ref<ui::Toggle>* toggles[] = {&c->diqiao, &c->diman, &c->dihe, &c->yanshiquan, &c->ruanliuceng, &c->zongshu};
    Ref<ExplainPanel>* panels[] = {&c->diqiaoE, &c->dimanE, &c->diheE, &c->yanshiquanE, &c->ruanliucengE, &c->zongshuE};
    Ref<CanvasGroup>* highlights[] = {&c->diqiaoC, &c->dimanC, &c->diheC, &c->yanshiquanC, &c->ruanliucengC};
    for (int i = 0; i < 6; ++i) {
      *toggles[i] = Ref<ui::Toggle>(MakeToggle(names[i], i == 0));
      *panels[i] = Ref<ExplainPanel>(MakePanel<InnerEarthStuctureExpand>(std::string(names[i]) + "E", i));
      if (i < 5) {
        GameObject* h = GameObject::Create(std::string(names[i]) + "C");
        h->AddComponent<RectTransform>();
        *highlights[i] = Ref<CanvasGroup>(h->AddComponent<CanvasGroup>());
        (*highlights[i])->SetAlpha(0);  // dark, as the scene has them
      }
    }
  }
  float Alpha(int layer) const { return c->Highlight(layer)->alpha(); }
  bool Shown(int number) const {
    ExplainPanel* p[] = {c->diqiaoE.get(), c->dimanE.get(), c->diheE.get(), c->yanshiquanE.get(), c->ruanliucengE.get(), c->zongshuE.get()};
    return p[number]->gameObject()->activeSelf();
  }
  ui::Toggle* ToggleOf(int number) const {
    ui::Toggle* t[] = {c->diqiao.get(), c->diman.get(), c->dihe.get(), c->yanshiquan.get(), c->ruanliuceng.get(), c->zongshu.get()};
    return t[number];
  }

  InnerEarthStuctureController* c = nullptr;
};

TEST_F(InnerEarthStructureTest, TheLessonOpensOnTheCrustAndPlaysItsNarrationAsSoonAsItArrives) {
  content.Hold(std::string(kInnerEarthStructure.clips[0]));
  MakeLesson();
  StepFrames(1);  // started
  EXPECT_EQ(InnerEarthStuctureController::instance.get(), c);
  EXPECT_TRUE(Shown(0));
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(Shown(i)) << i;
  // The crust blinks four times in 0.8 s and stays lit.
  StepSeconds(0.1);
  const float first = Alpha(0);
  EXPECT_GT(first, 0.1f);
  EXPECT_LT(first, 0.9f);
  StepSeconds(0.2);
  EXPECT_NEAR(Alpha(0), first, 0.01f) << "the second blink starts again from dark";
  StepSeconds(0.6);
  EXPECT_EQ(Alpha(0), 1.0f);
  EXPECT_FALSE(c->diqiaoTweener.IsActive());
  for (int layer = 1; layer < 5; ++layer) EXPECT_EQ(Alpha(layer), 0.0f);

  ASSERT_TRUE(StepUntil([&] { return c->Clip(5) != nullptr; }));
  EXPECT_FALSE(explain->isPlaying()) << "nothing plays until the crust's clip arrives";
  content.Release(std::string(kInnerEarthStructure.clips[0]));
  ASSERT_TRUE(StepUntil([&] { return explain->isPlaying(); }));
  EXPECT_TRUE(PlaysFor(Length(0)));
}

TEST_F(InnerEarthStructureTest, EachTopicNumberPlaysItsOwnClipOnceAndAnyOtherOnlyStops) {
  MakeLesson();
  ASSERT_TRUE(Loaded(c));
  for (int id = 0; id < 6; ++id) {
    c->PlayExplainClip(id);
    EXPECT_TRUE(PlaysFor(Length(id))) << id;
  }
  for (int id : {-1, 6}) {
    c->PlayExplainClip(2);
    StepFrames(1);
    c->PlayExplainClip(id);
    EXPECT_FALSE(explain->isPlaying()) << id;
  }
  // A panel's sound button replays its own topic through the controller.
  c->dimanE->Show();
  StepFrames(1);
  c->dimanE->OnClickSound();
  EXPECT_TRUE(PlaysFor(Length(1)));
}

TEST_F(InnerEarthStructureTest, ALayerBlinksWhileOnAndGoesDarkWhenOffEvenDuringItsBlink) {
  MakeLesson();
  ASSERT_TRUE(Loaded(c));
  StepSeconds(1.0);
  c->diqiao->SetIsOn(false);
  EXPECT_EQ(Alpha(0), 0.0f);
  for (int layer = 0; layer < 5; ++layer) {
    ToggleOf(layer)->SetIsOn(true);
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(layer)) << layer;
    EXPECT_GT(Alpha(layer), 0.1f) << layer;
    EXPECT_LT(Alpha(layer), 0.9f) << layer;
    EXPECT_TRUE(explain->isPlaying());
    StepSeconds(0.8);
    EXPECT_EQ(Alpha(layer), 1.0f) << layer;

    // Switched on again and off in the middle of the blink: dark, and it stays dark.
    ToggleOf(layer)->SetIsOn(false);
    ToggleOf(layer)->SetIsOn(true);
    StepSeconds(0.3);
    ToggleOf(layer)->SetIsOn(false);
    EXPECT_EQ(Alpha(layer), 0.0f) << layer;
    EXPECT_FALSE(Shown(layer)) << layer;
    StepSeconds(1.0);
    EXPECT_EQ(Alpha(layer), 0.0f) << layer;
  }
}

TEST_F(InnerEarthStructureTest, TheOverviewLightsEveryLayerAtOnceAndDarkensEveryOneWhenOff) {
  MakeLesson();
  ASSERT_TRUE(Loaded(c));
  StepSeconds(1.0);  // the crust's opening blink has ended lit
  c->zongshu->SetIsOn(true);
  for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(Alpha(layer), 1.0f) << layer;
  EXPECT_TRUE(Shown(5));
  EXPECT_TRUE(PlaysFor(Length(5)));

  // Off: the crust (lit by its own toggle) and the mantle (still blinking) go dark with the rest.
  c->diman->SetIsOn(true);
  StepSeconds(0.1);
  c->zongshu->SetIsOn(false);
  EXPECT_FALSE(Shown(5));
  for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(Alpha(layer), 0.0f) << layer;
  StepSeconds(1.0);
  EXPECT_EQ(Alpha(1), 0.0f) << "the mantle's blink does not light it again";
}

// --- the camera ----------------------------------------------------------------------------------

TEST_F(EarthStructureTest, TheCameraTurnsRoundTheModelWithinTenDegreesAndDropsATurnBeyondWhole) {
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetPosition({1, 0, 0});
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  camGo->transform()->SetPosition({1, 0, -9});
  auto* cam = camGo->AddComponent<InnerEarthStructureCamCtrl>();
  cam->watchPoint = Ref<Transform>(model->transform());
  StepFrames(1);
  EXPECT_EQ(cam->rotateSpeed, 2.0f);
  auto distance = [&] { return Vector3::Distance(camGo->transform()->position(), model->transform()->position()); };
  auto yawPitch = [&] { return InnerEarthStructureCamCtrl::YawPitch(camGo->transform()->forward()); };

  // 12 pixels a frame at 0.05 s and 2 degrees per pixel per second: 1.2 degrees a frame.
  InputInjector::Drag({640, 360}, {700, 360}, 5);
  StepFrames(7);
  EXPECT_NEAR(std::abs(yawPitch().x), 6.0f, 1.3f);
  EXPECT_NEAR(distance(), 9.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Dot(camGo->transform()->forward(), (model->transform()->position() - camGo->transform()->position()).normalized()),
              1.0f, 1e-4f)
      << "it still faces the model";
  // Each frame of a fast drag the same way would pass the window: none is applied.
  const Vector3 pos = camGo->transform()->position();
  const Quaternion rot = camGo->transform()->rotation();
  InputInjector::Drag({640, 360}, {940, 360}, 5);
  StepFrames(7);
  EXPECT_EQ(camGo->transform()->position(), pos);
  EXPECT_EQ(camGo->transform()->rotation(), rot);
  // Upwards, the pitch has the same window.
  InputInjector::Drag({640, 360}, {640, 860}, 5);
  StepFrames(7);
  EXPECT_EQ(camGo->transform()->position(), pos);
  InputInjector::Drag({640, 360}, {640, 400}, 5);
  StepFrames(7);
  EXPECT_NE(camGo->transform()->position(), pos);
  EXPECT_LE(std::abs(yawPitch().y), 10.0f);
  EXPECT_LE(std::abs(yawPitch().x), 10.0f);

  // A drag that starts on the interface turns nothing.
  uitest::MakeEventSystem();
  uitest::MakeButton(uitest::MakeCanvas()->transform(), "Button", Rect(0, 0, 200, 100));
  const Vector3 before = camGo->transform()->position();
  InputInjector::Drag({100, 50}, {130, 50}, 5);
  StepFrames(7);
  EXPECT_EQ(camGo->transform()->position(), before);
  EXPECT_FALSE(cam->isSlide);
}

// --- the outer spheres ---------------------------------------------------------------------------

class OuterEarthStructureTest : public EarthStructureTest {
 protected:
  void MakeLesson() {
    Serve(kOuterEarthStructure);
    StartContent();
    c = GameObject::Create("Lesson")->AddComponent<OuterEarthStuctureController>();
    explain = Source("Explain");
    c->explainSource = Ref<AudioSource>(explain);
    c->clickSource = Ref<AudioSource>(Source("Click"));
    const char* names[] = {"waibuquanceng", "shengwuquan", "shuiquan", "daqiquan"};
    Ref<ui::Toggle>* toggles[] = {&c->waibuquanceng, &c->shengwuquan, &c->shuiquan, &c->daqiquan};
    Ref<ExplainPanel>* panels[] = {&c->waibuquancengE, &c->shengwuquanE, &c->shuiquanE, &c->daqiquanE};
    for (int i = 0; i < 4; ++i) {
      *toggles[i] = Ref<ui::Toggle>(MakeToggle(names[i], i == 0));
      *panels[i] = Ref<ExplainPanel>(MakePanel<OuterEarthStuctureExpand>(std::string(names[i]) + "E", i, i == 0));
    }
    Ref<ui::Button>* buttons[] = {&c->shengwuquanBtn, &c->shuiquanBtn, &c->daqiquanBtn};
    for (int i = 0; i < 3; ++i) {
      GameObject* b = GameObject::Create(std::string(names[i + 1]) + "Btn");
      b->AddComponent<RectTransform>();
      *buttons[i] = Ref<ui::Button>(b->AddComponent<ui::Button>());
    }
    Ref<Transform>* clouds[] = {&c->cloud1, &c->cloud2, &c->cloud3};
    for (int i = 0; i < 3; ++i) {
      GameObject* cloud = GameObject::Create("Cloud" + std::to_string(i + 1));
      cloud->transform()->SetPosition({static_cast<float>(i), 1, 2});
      *clouds[i] = Ref<Transform>(cloud->transform());
    }
  }
  OuterEarthStuctureController* c = nullptr;
};

TEST_F(OuterEarthStructureTest, TheLessonOpensWithTheOuterSpheresNarration) {
  MakeLesson();
  ASSERT_TRUE(StepUntil([&] { return explain->isPlaying(); }));
  EXPECT_EQ(OuterEarthStuctureController::instance.get(), c);
  ASSERT_NE(c->Clip(0), nullptr);
  EXPECT_TRUE(PlaysFor(Length(0)));
}

TEST_F(OuterEarthStructureTest, ItsCloudsDriftToAndFroWithoutEnd) {
  MakeLesson();
  StepFrames(1);  // started: each cloud moves 10 units each way in 3 s and back
  struct Case {
    double after;  // seconds since the last row
    float along;   // fraction of the way out
  };
  const Vector3 way[] = {{10, 10, 0}, {-10, -10, 0}, {10, 10, 0}};
  for (const Case& k : {Case{1.5, 0.5f}, Case{1.5, 1.0f}, Case{1.5, 0.5f}, Case{1.5, 0.0f}, Case{3.0, 1.0f}}) {
    StepSeconds(k.after);
    const Ref<Transform>* clouds[] = {&c->cloud1, &c->cloud2, &c->cloud3};
    for (int i = 0; i < 3; ++i) {
      const Vector3 expected = Vector3(static_cast<float>(i), 1, 2) + way[i] * k.along;
      EXPECT_LT(Vector3::Distance((*clouds[i])->position(), expected), 0.4f) << "cloud " << i + 1 << " at " << k.along;
    }
  }
}

TEST_F(OuterEarthStructureTest, AModelButtonSwitchesItsTopicOnOrReplaysItsNarrationFromTheStart) {
  MakeLesson();
  ASSERT_TRUE(Loaded(c));
  struct Case {
    ui::Button* button;
    ui::Toggle* toggle;
    ExplainPanel* panel;
    int number;
  };
  for (const Case& k : {Case{c->shengwuquanBtn.get(), c->shengwuquan.get(), c->shengwuquanE.get(), 1},
                        Case{c->shuiquanBtn.get(), c->shuiquan.get(), c->shuiquanE.get(), 2},
                        Case{c->daqiquanBtn.get(), c->daqiquan.get(), c->daqiquanE.get(), 3}}) {
    k.button->onClick.Invoke();
    EXPECT_TRUE(k.toggle->isOn()) << k.number;
    EXPECT_TRUE(k.panel->gameObject()->activeSelf()) << k.number;
    EXPECT_TRUE(PlaysFor(Length(k.number))) << k.number;

    // Pressed again part-way through its narration: it starts over and plays its whole length.
    k.button->onClick.Invoke();
    StepSeconds(0.6);
    k.button->onClick.Invoke();
    EXPECT_TRUE(k.toggle->isOn());
    EXPECT_TRUE(PlaysFor(Length(k.number))) << k.number;

    k.toggle->SetIsOn(false);
    EXPECT_FALSE(k.panel->gameObject()->activeSelf()) << k.number;
  }
}

}  // namespace
