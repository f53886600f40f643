// The thermal circulation board on the test clock: a step press finishes the earlier steps, plays
// its own and leaves the later ones reset, with its sprite chosen; play-all starts the steps at 0,
// 5, 8 and 11 s (only those there are) and a step press stops it; a button is registered once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lessons/thermalcirculation/ThermalCirculation.h"

using namespace engine;
using globe::TimeUIControllerUtil;
using globe::thermal::ThermalCirculationUIManager;

namespace {

// Each test calls Make once before anything else: until then the pointers are null and the lists
// empty, and a second call would append to the same lists.
class ThermalCirculationTest : public engine::testing::EngineTest {
 protected:
  ThermalCirculationUIManager* m = nullptr;
  std::vector<TimeUIControllerUtil*> players;
  std::vector<RectTransform*> steps;
  Sprite* normal = nullptr;
  Sprite* selected = nullptr;

  // The Image is added because the tests read the chosen sprite back from it.
  RectTransform* Button(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<RectTransform>();
    go->AddComponent<ui::Image>();
    return r;
  }
  void Make(int count) {
    frameTime = 0.05;
    Texture2D* tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, false, "t");
    // Two separate sprites over one texture, so comparing pointers tells which one a button shows.
    normal = Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 100);
    selected = Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 100);
    GameObject* go = GameObject::Create("Board");
    go->SetActive(false);  // no start-up: these tests drive the handlers themselves
    m = go->AddComponent<ThermalCirculationUIManager>();
    for (int i = 0; i < count; ++i) {
      auto* p = GameObject::Create("Step" + std::to_string(i))->AddComponent<TimeUIControllerUtil>();
      p->Init();
      p->ResetAll();
      players.push_back(p);
      // Index i means the same step in players, steps, timeUIControllers, btn_otherRects and
      // clickSpriteArrs; a test presses steps[i] and reads players[i] on that basis.
      m->timeUIControllers.push_back(Ref<TimeUIControllerUtil>(p));
      RectTransform* b = Button("step" + std::to_string(i));
      steps.push_back(b);
      m->btn_otherRects.push_back(Ref<RectTransform>(b));
      m->clickSpriteArrs.push_back({Ref<RectTransform>(b), Ref<Sprite>(normal), Ref<Sprite>(selected)});
    }
    m->btn_global = Ref<RectTransform>(Button("global"));
    // The play-all row goes in after the step rows, which keeps row i on step i.
    m->clickSpriteArrs.push_back({m->btn_global, Ref<Sprite>(normal), Ref<Sprite>(selected)});
    m->Register(m->btn_global.get());
    for (RectTransform* b : steps) m->Register(b);
    go->SetActive(true);
  }
  // One flag per step, in step order. A step that has jumped to its end still counts as playing
  // here, so true means started and not reset since.
  std::vector<bool> Playing() const {
    std::vector<bool> out;
    for (auto* p : players) out.push_back(p->isPlaying);
    return out;
  }
};

TEST_F(ThermalCirculationTest, AStepPressFinishesTheEarlierStepsPlaysItsOwnAndChoosesItsSprite) {
  Make(4);
  m->BottomBtnEvent(steps[2]->gameObject());
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true, false}));
  // The flags are true for steps 0 to 2 alike; only the speed scale separates the steps rushed to
  // their end from the pressed one.
  EXPECT_GE(players[0]->global_SpeedScale, 100) << "earlier steps jump to their end";
  EXPECT_GE(players[1]->global_SpeedScale, 100);
  EXPECT_LT(players[2]->global_SpeedScale, 100) << "the pressed step plays at its pace";
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(steps[i]->GetComponent<ui::Image>()->sprite(), i == 2 ? selected : normal) << i;
  EXPECT_EQ(m->btn_global->GetComponent<ui::Image>()->sprite(), normal);
}

TEST_F(ThermalCirculationTest, PlayAllStartsTheStepsOnScheduleAndAStepPressStopsIt) {
  Make(4);
  m->BtnBottomGlobalEvent(m->btn_global->gameObject());
  EXPECT_TRUE(m->is_GlobalAniStart);
  // No time has been stepped yet: the first step starts within the press itself.
  EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false, false}));
  // The checks fall just around the start times: 4.9 s is short of 5, then 5.1, 8.1 and 11.1 s are
  // each 0.1 s past a start.
  StepSeconds(4.9);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false, false}));
  StepSeconds(0.2);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, false, false}));
  StepSeconds(3);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true, false}));
  StepSeconds(3);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(m->btn_global->GetComponent<ui::Image>()->sprite(), selected);

  // Again, stopped by a step press at 6 s: the third and fourth steps never start.
  m->BtnBottomGlobalEvent(m->btn_global->gameObject());
  StepSeconds(6);
  // By 6 s the steps at 0 and 5 s have started; pressing the first one resets the second, hence a
  // single true below.
  m->BottomBtnEvent(steps[0]->gameObject());
  EXPECT_FALSE(m->is_GlobalAniStart);
  // This runs to 14 s after play-all began, beyond the starts at 8 and 11 s, so one still pending
  // would show.
  StepSeconds(8);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ThermalCirculationTest, PlayAllWithFewerStepsPlaysThoseThereAreAndAButtonRegistersOnce) {
  Make(2);
  m->BtnBottomGlobalEvent(m->btn_global->gameObject());
  // 12 s passes the 8 and 11 s starts, for which this board has no steps.
  StepSeconds(12);
  EXPECT_EQ(Playing(), (std::vector<bool>{true, true}));
  EXPECT_FALSE(m->Register(steps[0])) << "a second registration is refused";
  EXPECT_FALSE(m->Register(m->btn_global.get()));
  // Make registered two steps and the play-all button, 2 + 1 = 3; the refused calls added nothing.
  EXPECT_EQ(m->regBtnSpriteDic.size(), 3u);
}

}  // namespace
