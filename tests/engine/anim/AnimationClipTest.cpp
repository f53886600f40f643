// Clips: sampling and wrap modes, bindings that do not resolve, events, the legacy Animation
// component, clip files and their errors, loading by path and from template fields.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Plays and samples animation clips and compares poses, events and error texts with values worked
// out by hand. Most tests build a clip in code, give it to an Animation component and step frames
// of 0.25 s. The first frame after Play shows time 0 and later ones advance, so after n frames at
// speed 1 the clip is at (n - 1) * frameTime. SampleAnimation poses an object without running a
// frame. EventProbe appends the calls it receives to this list, which SetUp empties for each test.
std::vector<std::string> g_calls;

// Receives animation events.
class EventProbe : public MonoBehaviour {
 public:
  static void Reflect(TypeBuilder<EventProbe>& t) {
    // Events find a method by the name registered here, not by its C++ name: an event "Stop" calls
    // StopAll.
    t.Method("Mark", &EventProbe::Mark).Method("Count", &EventProbe::Count).Method("Stop", &EventProbe::StopAll);
  }
  void Mark(std::string s) { g_calls.push_back(s); }
  // The prefix keeps number events apart from text events in the shared list, so Count(7) is
  // recorded as "n7".
  void Count(int n) { g_calls.push_back("n" + std::to_string(n)); }
  void StopAll() {
    // Recorded before the stop, so the list shows that the event arrived.
    g_calls.push_back("stop");
    GetComponent<Animation>()->Stop();
  }
};

}  // namespace

// Clip curves use this registered name to reach the component, as the "enabled" curve further down
// does.
ENGINE_TEST_TYPE(EventProbe, engine::MonoBehaviour, "AnimTest.EventProbe")

namespace {

class AnimationClipTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A quarter second is exact in binary, so adding up frames brings no rounding error into the
    // expected positions.
    frameTime = 0.25;
    // The list is global and outlives a test, so calls from an earlier one would otherwise still
    // be in it.
    g_calls.clear();
    SceneManager::CreateScene("Test");
  }

  // x goes 0 -> 4 over two seconds.
  static AnimationClip* Ramp(WrapMode mode) {
    AnimationClip* c = AnimationClip::Create("Ramp");
    // The slope is 4 / 2, so x is twice the clip time. The expected positions in the tests below
    // follow from that.
    c->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 2, 4));
    c->wrapMode = mode;
    return c;
  }

  static AnimationEvent Event(float t, const std::string& fn, const std::string& s = {}) {
    AnimationEvent e;
    e.time = t;
    e.functionName = fn;
    e.stringParameter = s;
    return e;
  }
};

TEST_F(AnimationClipTest, SamplingWrapsAtTheClipsBoundaries) {
  // Times outside 0 to 2 are folded back first. Loop takes -0.5 to 1.5, so x is 3, and takes 2 to
  // 0, because the end of one pass is the start of the next. PingPong runs backwards after 2, so
  // 2.5 also becomes 1.5, and 4.5 becomes 0.5 on the way up again.
  struct Case {
    WrapMode mode;
    float time;
    float x;
  } cases[] = {
      {WrapMode::Once, -1, 0},        {WrapMode::Once, 0, 0},          {WrapMode::Once, 2, 4},
      {WrapMode::Once, 3, 4},         {WrapMode::Loop, 1.5f, 3},       {WrapMode::Loop, 2, 0},
      {WrapMode::Loop, 2.5f, 1},      {WrapMode::Loop, -0.5f, 3},      {WrapMode::PingPong, 2, 4},
      {WrapMode::PingPong, 2.5f, 3},  {WrapMode::PingPong, 4, 0},      {WrapMode::PingPong, 4.5f, 1},
      {WrapMode::ClampForever, 9, 4}, {WrapMode::ClampForever, 0.5f, 1},
  };
  GameObject* go = GameObject::Create("x");
  for (const Case& c : cases) {
    AnimationClip* clip = Ramp(c.mode);
    clip->SampleAnimation(go, c.time);
    EXPECT_NEAR(go->transform()->localPosition().x, c.x, 1e-5f) << WrapModeName(c.mode) << " at " << c.time;
  }
}

TEST_F(AnimationClipTest, AStateThatPlaysOnceStopsAtItsEndHoldingTheLastPose) {
  GameObject* go = GameObject::Create("x");
  auto* anim = go->AddComponent<Animation>();
  // Keeps the component from starting by itself, so that the Play call below sets the start.
  anim->playAutomatically = false;
  anim->AddClip(Ramp(WrapMode::Once), "Ramp");
  ASSERT_TRUE(anim->Play("Ramp"));
  StepFrames(1);  // the start
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0);
  // Five frames in all put the clip at 4 * 0.25 = 1 s, so x is 2.
  StepFrames(4);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
  EXPECT_TRUE(anim->IsPlaying("Ramp"));
  // The tenth frame would be at 9 * 0.25 = 2.25 s, past the end. The state stops there and x stays
  // at 4 instead of returning to 0.
  StepFrames(5);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4);
  EXPECT_FALSE(anim->isPlaying());
  StepFrames(2);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4);
}

TEST_F(AnimationClipTest, APathToAMissingObjectIsSkippedWithOneLogLine) {
  GameObject* go = GameObject::Create("x");
  AnimationClip* clip = Ramp(WrapMode::Loop);
  clip->SetCurve("Missing/Child", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  // A second curve on the same missing path. With five frames stepped, a single log line proves
  // that the report is made per path and not per curve or frame.
  clip->SetCurve("Missing/Child", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 1));
  auto* anim = go->AddComponent<Animation>();
  anim->SetClip(clip);
  anim->Play();
  StepFrames(5);
  EXPECT_EQ(CountLog("no object at path 'Missing/Child'"), 1) << LogText();
  // The curve that does resolve keeps playing: 4 * 0.25 = 1 s gives 2.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
}

TEST_F(AnimationClipTest, EventsFireOncePerPassInOrderEvenWhenAFrameSkipsThem) {
  GameObject* go = GameObject::Create("x");
  go->AddComponent<EventProbe>();
  AnimationClip* clip = AnimationClip::Create("Beats");
  // This curve ends at 0.1 s and so sets the length of one pass.
  clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 0.1f, 1));
  clip->wrapMode = WrapMode::Loop;
  // The events are added out of time order on purpose, because they have to fire by their time.
  clip->AddEvent(Event(0.09f, "Mark", "c"));
  clip->AddEvent(Event(0.02f, "Mark", "a"));
  clip->AddEvent(Event(0.0f, "Mark", "start"));
  AnimationEvent count = Event(0.05f, "Count");
  count.intParameter = 7;
  clip->AddEvent(count);
  auto* anim = go->AddComponent<Animation>();
  anim->SetClip(clip);
  frameTime = 0.07;
  anim->Play();
  // An event at time 0 belongs to the first frame, although no time has passed yet.
  StepFrames(1);  // t = 0
  EXPECT_EQ(g_calls, (std::vector<std::string>{"start"}));
  // The first of these frames crosses 0.02 and 0.05. The second crosses 0.09, the wrap at 0.1 and
  // then 0.12, which is the event at 0.02 in the second pass.
  StepFrames(2);  // 0 -> 0.07 -> 0.14
  EXPECT_EQ(g_calls, (std::vector<std::string>{"start", "a", "n7", "c", "start", "a"}));
  // A frame of several passes calls every event once per pass.
  g_calls.clear();
  frameTime = 0.2;
  // The frame begins 0.04 into the second pass, so 0.05 and 0.09 come first, then one full pass,
  // then the start and 0.02 of the pass after it. The next event would be due at 0.35.
  StepFrames(1);  // 0.14 -> 0.34
  EXPECT_EQ(g_calls, (std::vector<std::string>{"n7", "c", "start", "a", "n7", "c", "start", "a"}));
}

TEST_F(AnimationClipTest, AnEventThatStopsThePlayEndsTheFramesEventsAndAnEventWithoutReceiverIsReported) {
  GameObject* go = GameObject::Create("x");
  go->AddComponent<EventProbe>();
  AnimationClip* clip = Ramp(WrapMode::Loop);
  clip->AddEvent(Event(0.1f, "Stop"));
  clip->AddEvent(Event(0.2f, "Mark", "after"));
  clip->AddEvent(Event(0.3f, "NoSuchMethod"));
  auto* anim = go->AddComponent<Animation>();
  anim->SetClip(clip);
  anim->Play();
  // The second frame covers 0 to 0.25 and so reaches both 0.1 and 0.2. The stop at 0.1 has to keep
  // the event at 0.2 from being called.
  StepFrames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"stop"}));
  EXPECT_FALSE(anim->isPlaying());
  anim->Play();
  g_calls.clear();
  // Moves the clip past the stop event at 0.1, which would otherwise end the play again before 0.3
  // is reached.
  go->GetComponent<Animation>()->GetState("Ramp")->time = 0.25f;
  StepFrames(1);
  // The frame before shows 0.25 itself. This one runs from 0.25 to 0.5 and crosses the event at
  // 0.3.
  StepFrames(1);
  EXPECT_TRUE(LogContains("AnimationEvent 'NoSuchMethod' on animation 'Ramp' has no receiver on 'x'"));
}

TEST_F(AnimationClipTest, ASpeedOfZeroHoldsAndSpeedsScaleStatesByName) {
  GameObject* go = GameObject::Create("x");
  auto* anim = go->AddComponent<Animation>();
  anim->SetClip(Ramp(WrapMode::Loop));
  anim->Play();
  StepFrames(3);  // t = 0.5
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1);
  // Speed belongs to the state and not to the component, so holding the animation means setting it
  // on each state.
  for (AnimationState* s : anim->states()) s->speed = 0;
  StepFrames(4);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1);
  (*anim)["Ramp"]->speed = 2;
  // One frame at double speed moves the clip from 0.5 to 0.5 + 0.25 * 2 = 1 s, so x is 2.
  StepFrames(1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
  // An unknown name gives null or false, so a caller can test for a clip before using it.
  EXPECT_EQ((*anim)["Nope"], nullptr);
  EXPECT_FALSE(anim->Play("Nope"));
}

TEST_F(AnimationClipTest, EnablingAModelsAnimationPlaysItsDefaultClip) {
  GameObject* go = GameObject::Create("model");
  auto* anim = go->AddComponent<Animation>();
  // Disabled before the clip is set, so neither the clip nor the frames that follow can start the
  // play.
  anim->SetEnabled(false);
  anim->SetClip(Ramp(WrapMode::Loop));
  StepFrames(2);
  EXPECT_FALSE(anim->isPlaying());
  anim->SetEnabled(true);
  // Checked before a frame runs, so enabling the component has to start the clip at once.
  EXPECT_TRUE(anim->IsPlaying("Ramp"));
  StepFrames(3);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1);
}

TEST_F(AnimationClipTest, ClipCurvesReachActiveStateEnabledAndReflectedFields) {
  GameObject* go = GameObject::Create("x");
  GameObject* child = GameObject::Create("Panel");
  child->transform()->SetParent(go->transform());
  auto* probe = child->AddComponent<EventProbe>();
  AnimationClip* clip = AnimationClip::Create("Show");
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents make a stepped curve: it holds 1 until 0.5 s and then jumps to 0, with no
  // values in between for a flag to round.
  AnimationCurve off({Keyframe(0, 1, inf, inf), Keyframe(0.5f, 0, inf, inf)});
  clip->SetCurve("Panel", "GameObject", "active", off);
  clip->SetCurve("Panel", "AnimTest.EventProbe", "enabled", off);
  clip->SetCurve("Panel", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
  // Before the step both flags are still on, while the linear angle has reached 0.25 * 90 = 22.5
  // degrees.
  clip->SampleAnimation(go, 0.25f);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(probe->enabled());
  EXPECT_NEAR(child->transform()->localEulerAngles().y, 22.5f, 1e-3f);
  clip->SampleAnimation(go, 0.75f);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(probe->enabled());
}

TEST_F(AnimationClipTest, BadClipFilesGiveOneClearErrorNamingFileAndCurve) {
  // Every text holds one mistake, and the misspelt "localPositon" is one of them, so it must stay.
  // The index in a message counts from 0: in the third text key 1 is the second key, refused
  // because its time equals that of the key before.
  struct Case {
    const char* text;
    // Compared as a whole, so rewording a message in the loader means changing it here too.
    const char* error;
  } cases[] = {
      {"{", "Bad.anim: not a JSON document"},
      {R"({"curves": [{"type": "Transform", "property": "localPositon.x", "keys": [[0, 1]]}]})",
       "Bad.anim: curve 0 (Transform.localPositon.x): Transform has no animatable property \"localPositon.x\""},
      {R"({"curves": [{"path": "A", "type": "Transform", "property": "localScale.y", "keys": [[0, 1], [0, 2]]}]})",
       "Bad.anim: curve 0 (A Transform.localScale.y): key 1: time is not after the key before"},
      {R"({"curves": [{"type": "NoSuchType", "property": "alpha", "keys": [[0, 1]]}]})",
       "Bad.anim: curve 0 (NoSuchType.alpha): unknown component type \"NoSuchType\""},
      {R"({"curves": [{"type": "Transform", "property": "localScale.y", "keys": [["a", 1]]}]})",
       "Bad.anim: curve 0 (Transform.localScale.y): key 0: time is not a number"},
      {R"({"wrapMode": "Sometimes"})", "Bad.anim: unknown wrap mode \"Sometimes\""},
      {R"({"events": [{"time": 1}]})", "Bad.anim: event 0: \"function\" is missing"},
      {R"({"curve": []})", "Bad.anim: unknown member \"curve\""},
  };
  for (const Case& c : cases) {
    // "Bad.anim" is the part that opens each message, while "Bad" is the name given to the clip.
    auto clip = AnimationClip::FromText(c.text, "Bad", "Bad.anim");
    ASSERT_FALSE(clip) << c.text;
    EXPECT_EQ(clip.Error(), c.error);
  }
}

TEST_F(AnimationClipTest, ClipsAndControllersLoadByPathAndAsTemplateFields) {
  // The root is shared by all loading through Resources, so it is kept here and put back at the
  // end for the tests that follow.
  std::string oldRoot = Resources::root();
  Resources::SetRoot(GLOBE_TEST_DIR "/fixtures");
  auto* clip = Resources::Load<AnimationClip>("Anim/Slide");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
  EXPECT_FLOAT_EQ(clip->length(), 2);
  // Cleared so that the count below covers the two broken files alone, each of which has to log
  // one error.
  ClearLog();
  EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Broken"), nullptr);
  EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Broken"), nullptr);
  EXPECT_EQ(CountLogOfType(LogType::Error), 2) << LogText();
  EXPECT_TRUE(LogContains("Broken.anim: curve 0 (Arm Transform.localPositon.x)"));
  EXPECT_TRUE(LogContains("Broken.controller: layer \"Base Layer\": state \"A\": transition 0: no state \"B\""));

  auto* prefab = Resources::Load<Prefab>("Anim/Door");
  ASSERT_NE(prefab, nullptr);
  GameObject* door = Instantiate(prefab);
  auto* animator = door->GetComponent<Animator>();
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  // Compares pointers: the prefab's field has to hold the same clip object that the load by path
  // returned, not a second copy.
  EXPECT_EQ(door->GetComponent<Animation>()->clip(), clip);
  // The controller enters its first state on this frame, and the tag shows which one that is.
  StepFrames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("shut"));
  animator->SetTrigger("Open");
  StepFrames(1);  // Opening entered at its start
  StepFrames(2);  // 0.5 s at speed 2: one second of the clip
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Opening"));
  EXPECT_TRUE(info.IsName("Base Layer.Opening"));
  // One second of the clip is half of it, so the clip lasts two seconds. The frames run at 0.25 s
  // each and the state's speed of 2 doubles them.
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(door->transform()->localPosition().x, 2);
  EXPECT_FLOAT_EQ(door->transform()->Find("Child")->localScale().y, 2);
  Resources::SetRoot(oldRoot);
}

}  // namespace
