// The altitude lesson on the test clock: clips whose events lock and unlock the toggles (the first
// completion unlocks them while another clip still plays; toggles of inactive objects are left
// alone), and the blinker's flips, restart and interruption.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/testing/EngineTest.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Toggle.h"
#include "lessons/HaiBaGaoDu/Altitude.h"

using namespace engine;
using globe::HaiBaAn;
using globe::HaiBai;

namespace {

class AltitudeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Twenty frames make a second, which keeps the times added up in the tests on whole frames.
    frameTime = 0.05;
  }
};

// On the test's clock the long clip runs from 0 to 2 s and the short one from 0.6 to 1.6 s. The
// check at 1.8 s therefore falls between the two completions.
TEST_F(AltitudeTest, AnimationEventsLockTheShownTogglesUntilTheFirstCompletion) {
  GameObject* panel = GameObject::Create("Toggles");
  std::vector<ui::Toggle*> toggles;
  for (const char* name : {"a", "b", "hidden"}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(panel->transform(), false);
    toggles.push_back(go->AddComponent<ui::Toggle>());
  }
  // Its toggle component stays in the list but its object is inactive, so a lock that reached
  // every child would be seen here.
  toggles[2]->gameObject()->SetActive(false);
  // The function is given by name and resolved when the clip reaches that time, so the text must
  // match a method of HaiBaAn exactly.
  auto event = [](float time, const char* function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    return e;
  };
  // The object is inactive before its components are added, so nothing plays during the set-up;
  // activating it later starts the clip through playAutomatically. HaiBaAn sits on the same object
  // as the Animation because that is where the events are delivered.
  auto view = [&](const std::string& name, float length) {
    AnimationClip* clip = AnimationClip::Create(name);
    clip->SetLength(length);
    clip->AddEvent(event(0.0f, "OnAnimationStart"));
    clip->AddEvent(event(length, "OnAnimationComplete"));
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<HaiBaAn>()->toggles = Ref<Transform>(panel->transform());
    Animation* anim = go->AddComponent<Animation>();
    anim->SetClip(clip);
    anim->playAutomatically = true;
    return go;
  };
  GameObject* shortView = view("short", 1.0f);
  GameObject* longView = view("long", 2.0f);

  longView->SetActive(true);
  // The start event lies at time 0, so two frames are enough for it to have fired.
  StepFrames(2);
  EXPECT_TRUE(LogContains("动画播放开始"));
  EXPECT_FALSE(toggles[0]->interactable());
  EXPECT_FALSE(toggles[1]->interactable());
  EXPECT_TRUE(toggles[2]->interactable()) << "a toggle of an inactive object is not locked";
  StepSeconds(0.5);
  shortView->SetActive(true);
  StepSeconds(1.2);
  // The short clip ended first: its completion unlocks although the long one still plays.
  EXPECT_TRUE(LogContains("动画播放完成"));
  EXPECT_TRUE(longView->GetComponent<Animation>()->isPlaying());
  EXPECT_TRUE(toggles[0]->interactable());
  EXPECT_TRUE(toggles[1]->interactable());
  // This brings the clock to 2.4 s, past the long clip's end, so its completion makes the second
  // message.
  StepSeconds(0.6);
  EXPECT_EQ(CountLog("动画播放完成"), 2);
}

class BlinkTest : public AltitudeTest {
 protected:
  void SetUp() override {
    AltitudeTest::SetUp();
    GameObject* go = GameObject::Create("Blinker");
    blinker = go->AddComponent<HaiBai>();
    on = GameObject::Create("on");
    off = GameObject::Create("off");
    off->SetActive(false);
    // The two objects start in opposite states, so a flip can be told from setting both alike. The
    // empty reference between them has to be skipped without stopping the walk to the last one.
    blinker->objectsToBlink = {Ref<GameObject>(on), Ref<GameObject>(), Ref<GameObject>(off)};
  }
  HaiBai* blinker = nullptr;
  GameObject* on = nullptr;
  GameObject* off = nullptr;
};

// The flips fall at 0, 0.2, 0.4, 0.6 and 0.8 s. Five is odd, so the last flip leaves each object
// inverted, and the end of the blink has to put the recorded states back.
TEST_F(BlinkTest, FiveFlipsOverOneSecondThenEachObjectAsItWas) {
  blinker->StartBlinking();
  EXPECT_TRUE(LogContains("闪烁在进行"));
  // No frame has passed: the first flip happens inside StartBlinking itself.
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  std::vector<bool> seen;
  for (int i = 0; i < 5; ++i) {
    // The state is read before the step, so sample i shows the result of the flip at i × 0.2 s.
    seen.push_back(on->activeSelf());
    StepSeconds(0.2);
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
  StepFrames(1);
  EXPECT_FALSE(blinker->blinking());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
}

TEST_F(BlinkTest, ARestartOrDisablingStopsTheBlinkWithEveryObjectActive) {
  blinker->StartBlinking();
  // Two flips have happened by now, at 0 and 0.2 s, so the objects are back in their mixed
  // starting state.
  StepSeconds(0.3);
  // A fresh blink from the all-active state: it ends with every object active.
  blinker->StartBlinking();
  EXPECT_FALSE(on->activeSelf());
  // This tells the restart apart from a plain further flip: from the mixed state off would have
  // become active, but after both were first made active the flip turns both off.
  EXPECT_FALSE(off->activeSelf());
  StepSeconds(1.1);
  EXPECT_FALSE(blinker->blinking());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());

  // A mixed state again, so the stop below can be seen to activate off, although a blink that ran
  // to its end would have left it inactive.
  off->SetActive(false);
  blinker->StartBlinking();
  StepSeconds(0.1);
  // Disabling takes effect at once; the checks after it run without a frame in between.
  blinker->SetEnabled(false);
  EXPECT_FALSE(blinker->blinking());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // Longer than a whole blink, so any flip still scheduled would have come due.
  StepSeconds(1.2);
  EXPECT_TRUE(on->activeSelf()) << "the stopped blink flips nothing more";
}

}  // namespace
