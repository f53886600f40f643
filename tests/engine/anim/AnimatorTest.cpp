// The animator: states played by name from a normalised time, triggers, exit times and blends,
// state behaviours' calls, speed, and controller files' errors.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Sha256.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Shared by the recorders, which are made from the controller file and so are out of the test's
// reach. SetUp empties it, or one test's calls would show up in the next.
std::vector<std::string> g_seen;

std::string Fixed(float v) {
  char buf[32];
  // Four significant digits without trailing zeros: 0.125 gives "0.125" and 1 gives "1". The
  // expected strings in the tests rely on this form.
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// Records its calls with the state's normalised time.
class Recorder : public StateMachineBehaviour {
 public:
  // The field name given here is the key that "fields" in a controller file must use; the misspelt
  // "lable" further down is refused for that reason.
  static void Reflect(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
  void OnStateEnter(Animator*, const AnimatorStateInfo& info, int layer) override { Note("enter", info, layer); }
  void OnStateUpdate(Animator*, const AnimatorStateInfo& info, int layer) override { Note("update", info, layer); }
  void OnStateExit(Animator*, const AnimatorStateInfo& info, int layer) override { Note("exit", info, layer); }
  std::string label;

 private:
  // Builds one line such as "update move 0.125 L0": the call, the label from the file, the
  // normalised time and the layer.
  void Note(const char* what, const AnimatorStateInfo& info, int layer) {
    g_seen.push_back(std::string(what) + " " + label + " " + Fixed(info.normalizedTime) + " L" + std::to_string(layer));
  }
};

}  // namespace

// Stands between the two unnamed namespaces, at file scope. The string is the type name by which
// the controller texts ask for this behaviour.
ENGINE_TEST_TYPE(Recorder, engine::StateMachineBehaviour, "AnimTest.Recorder")

namespace {

// Idle (x = 0, loops over 1 s) --trigger Go--> Move (x 0 -> 4 over 2 s, once) --exit time 1--> Idle.
const char* kController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Fast", "type": "Bool"}],
  "layers": [{
    "name": "Base Layer",
    "states": [
      {"name": "Idle", "clip": {"asset": "idle"}, "tag": "rest",
       "behaviours": [{"type": "AnimTest.Recorder", "fields": {"label": "idle"}}],
       "transitions": [{"to": "Move", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
      {"name": "Move", "clip": {"asset": "move"},
       "behaviours": [{"type": "AnimTest.Recorder", "fields": {"label": "move"}}],
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Blend", "clip": {"asset": "move"},
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Fast", "mode": "IfNot"}], "duration": 0.5}]}
    ]
  }]
})";

// Fixture with two clips and a small controller. The clips must exist before a controller is read,
// because its asset names are resolved to them while the text is parsed.
class AnimatorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A quarter second is exact in binary, so times add up without rounding. One frame moves the 1
    // s Idle by 0.25 and the 2 s Move by 0.125 of its normalised time.
    frameTime = 0.25;
    g_seen.clear();
    SceneManager::CreateScene("Test");
    idle_ = AnimationClip::Create("idle");
    // Holds x at 0 over one second. The keys give the clip its length, which normalised time is
    // measured against.
    idle_->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
    idle_->wrapMode = WrapMode::Loop;
    move_ = AnimationClip::Create("move");
    move_->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 2, 4));
  }

  // Parses a controller text. On failure it returns null and, if the caller passed a string,
  // stores the message there; on success the registry takes ownership and the raw pointer stays
  // usable for the test.
  AnimatorController* Controller(const std::string& text, std::string* error = nullptr) {
    SerialContext ctx;
    ctx.file = "Test.controller";
    // Knows just the two fixture clips. Null for another name is what leads to the "no built-in
    // asset" error in the bad-file test.
    ctx.loadAsset = [this](const std::string& path, std::type_index) -> Object* {
      return path == "idle" ? idle_ : path == "move" ? move_ : nullptr;
    };
    auto c = AnimatorController::FromText(text, "Test", ctx);
    if (!c) {
      if (error) *error = c.Error();
      return nullptr;
    }
    return ObjectRegistry::Adopt(std::move(*c));
  }

  Animator* MakeAnimator() {
    GameObject* go = GameObject::Create("animated");
    auto* a = go->AddComponent<Animator>();
    // Each animator gets its own freshly parsed controller. The text names no default state, so
    // play begins in the first one listed, Idle.
    a->SetRuntimeAnimatorController(Controller(kController));
    return a;
  }

  float X(Animator* a) { return a->transform()->localPosition().x; }

  AnimationClip* idle_ = nullptr;
  AnimationClip* move_ = nullptr;
};

TEST_F(AnimatorTest, AStatePlayedByNameStartsAtTheGivenNormalisedTime) {
  Animator* a = MakeAnimator();
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("rest"));
  // The frame after Play shows the requested time itself and does not advance it: 0.5 of 2 s is 1
  // s, where x is 2. The frame after that adds 0.25 s, giving 0.625 and x = 2.5.
  a->Play("Move", 0, 0.5f);
  StepFrames(1);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Move"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 2);
  EXPECT_FLOAT_EQ(X(a), 2);
  StepFrames(1);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
  EXPECT_FLOAT_EQ(X(a), 2.5f);
  // Layer -1 finds the layer; a name no layer has plays nothing.
  a->Play("Move", -1, 0.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(X(a), 0);
  // An unknown name is logged and leaves the playing state alone; the layer defaults to a search,
  // as the message speaks of any layer.
  a->Play("Nowhere");
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_TRUE(LogContains("Animator.Play: no state 'Nowhere' on any layer of 'animated'"));
}

TEST_F(AnimatorTest, TriggersAndExitTimesMoveBetweenStatesAndBehavioursSeeEnterUpdateExit) {
  Animator* a = MakeAnimator();
  // The first frame enters Idle at 0, the second updates it to 0.25. In the third, with the
  // trigger set, Idle still advances to 0.5 before it is left, which is the time its exit call
  // reports.
  StepFrames(2);
  a->SetTrigger("Go");
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
  // A trigger is read through GetBool as well. It has to be cleared by the transition that uses
  // it, or Idle would go to Move again as soon as it was re-entered.
  EXPECT_FALSE(a->GetBool("Go"));  // consumed
  StepFrames(8);                   // 2 s of Move: at its exit time back to Idle
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // In a frame that changes state the old one gets its exit and the new one its enter, and neither
  // gets an update. So the eight frames of Move give seven updates, 0.125 to 0.875, and then an
  // exit at 1.
  EXPECT_EQ(g_seen, (std::vector<std::string>{
                        "enter idle 0 L0", "update idle 0.25 L0", "exit idle 0.5 L0", "enter move 0 L0",
                        "update move 0.125 L0", "update move 0.25 L0", "update move 0.375 L0", "update move 0.5 L0",
                        "update move 0.625 L0", "update move 0.75 L0", "update move 0.875 L0", "exit move 1 L0",
                        "enter idle 0 L0"}));
}

TEST_F(AnimatorTest, ATransitionWithADurationBlendsBothPoses) {
  Animator* a = MakeAnimator();
  // Fast is false from the start, so the transition's condition already holds, yet the frame that
  // carries out Play shows the plain pose. The blend begins one frame later.
  a->Play("Blend", 0, 0.5f);  // x = 2
  StepFrames(1);
  EXPECT_FLOAT_EQ(X(a), 2);
  StepFrames(1);  // Fast is false: blending towards Idle (x = 0) over 0.5 s; Blend goes on to 2.5
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));
  // The blend starts with weight 0, so this is still the pose of Blend alone, at 0.625 of its
  // clip. The weight then grows by 0.25 / 0.5 = 0.5 a frame and the transition ends two frames on.
  EXPECT_FLOAT_EQ(X(a), 2.5f);
  StepFrames(1);  // w = 0.5 between 3 and 0
  EXPECT_FLOAT_EQ(X(a), 1.5f);
  StepFrames(1);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(X(a), 0);
}

TEST_F(AnimatorTest, ASpeedOfZeroHoldsTheStateAndItsTime) {
  Animator* a = MakeAnimator();
  a->Play("Move", 0, 0.25f);
  StepFrames(1);
  // Speed 0 must hold the pose and not restart or stop the state: 0.25 of 2 s is 0.5 s, where x is
  // 1, however many frames pass.
  a->speed = 0;
  StepFrames(10);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(X(a), 1);
  a->speed = 2;
  StepFrames(1);
  // At speed 2 a frame covers 0.5 s of the clip, a quarter of its length: 0.25 + 0.25.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// Messages lead from the file through layer and state to the transition, so the spot can be found
// without a line number. A layer with no name is reported as "Base Layer".
TEST_F(AnimatorTest, BadControllerFilesGiveOneClearErrorAndNoController) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[", "Test.controller: not a JSON document"},
      {R"({"layers": []})", "Test.controller: a controller needs at least one layer"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {"asset": "nothing"}}]}]})",
       "Test.controller: layer \"Base Layer\": state \"A\": field 'clip': no built-in asset 'nothing' of type AnimationClip"},
      {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]}]}]})",
       "Test.controller: layer \"Base Layer\": state \"A\": transition 0: condition on \"P\", which is not a parameter"},
      {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Transform"}]}]}]})",
       "Test.controller: layer \"Base Layer\": state \"A\": \"Transform\" is not a state machine behaviour"},
      {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "AnimTest.Recorder", "fields": {"lable": "x"}}]}]}]})",
       "Test.controller: layer \"Base Layer\": state \"A\": AnimTest.Recorder has no field \"lable\""},
      {R"({"parameters": [{"name": "P", "type": "Trigger"}], "layers": [{"states": [{"name": "A",
          "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Greater"}]}]}]}]})",
       "Test.controller: layer \"Base Layer\": state \"A\": transition 0: condition mode Greater does not fit parameter \"P\""},
      {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
       "Test.controller: layer \"Base Layer\": no state \"Z\""},
  };
  for (const Case& c : cases) {
    std::string error;
    // The string is declared inside the loop and starts empty, so a message from the case before
    // cannot make this one pass.
    EXPECT_EQ(Controller(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

// A content pack on disk (catalogue and files) with a clip and a controller that names it.
class AnimatorContentTest : public engine::testing::EngineTest {
 protected:
  // Writes the files under the remote folder and a catalogue that lists them. An entry of the list
  // is address, relative file path, type name and contents.
  void Write(const std::string& remote, const std::vector<std::array<std::string, 4>>& files) {
    namespace fs = std::filesystem;
    Json assets = Json::object();
    std::vector<std::string> all;
    for (const auto& [address, file, type, bytes] : files) {
      fs::create_directories((fs::path(remote) / file).parent_path());
      // Binary mode keeps the bytes exactly as given; newline translation would break the size and
      // hash noted in the catalogue. The temporary stream closes at the end of the statement, so
      // the file is complete by then.
      std::ofstream(fs::path(remote) / file, std::ios::binary) << bytes;
      assets[address] = {{"file", file}, {"size", bytes.size()}, {"sha256", Sha256::Hex(bytes)}, {"type", type}};
      all.push_back(address);
    }
    // The list passed in must hold this controller: indexing a missing address would create an
    // entry with dependencies and nothing else.
    assets["Anim/Door.controller"]["dependencies"] = {"Anim/Slide.anim"};
    Json catalogue{{"format", 1}, {"version", "anim-1"}, {"assets", assets}, {"labels", {{"anim", all}}}};
    std::ofstream(fs::path(remote) / "catalogue.json", std::ios::binary) << catalogue.dump();
  }
  // File reads finish on a worker thread: frames until the operation is done (bounded).
  template <typename Op>
  void Wait(const std::shared_ptr<Op>& op) {
    // Real time, not frames, bounds the wait, since the worker's progress does not depend on how
    // many frames are stepped. The steady clock is unaffected by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1);
      std::this_thread::yield();
    }
    // A fatal assertion ends just this helper and not the test that called it, so tests go on to
    // check the operation's status themselves.
    ASSERT_TRUE(op->isDone());
  }
};

TEST_F(AnimatorContentTest, ClipsAndControllersLoadFromTheContentStoreByAddress) {
  std::string remote = dataDir() + "/remote";
  Write(remote, {{"Anim/Slide.anim", "anim/slide.anim", "AnimationClip",
                  R"({"wrapMode": "Loop", "curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [2, 4]]}]})"},
                 {"Anim/Door.controller", "anim/door.controller", "AnimatorController",
                  R"({"layers": [{"states": [{"name": "Open", "clip": {"address": "Anim/Slide.anim"}}]}]})"},
                 {"Anim/Bad.anim", "anim/bad.anim", "AnimationClip", R"({"wrapMode": 3})"}});
  auto init = ContentStore::Initialize(remote);
  Wait(init);
  ASSERT_EQ(init->status(), ContentStatus::Succeeded) << init->error();
  // "anim" is the label that Write puts on all the addresses, so one call covers the clip, the
  // controller and the bad clip.
  auto download = ContentStore::DownloadDependencies("anim");
  Wait(download);
  auto controller = ContentStore::LoadAsset<AnimatorController>("Anim/Door.controller");
  Wait(controller);
  ASSERT_EQ(controller->status(), ContentStatus::Succeeded) << controller->error() << LogText();
  ASSERT_NE(controller->result(), nullptr);
  SceneManager::CreateScene("Test");
  // Set after the waits, whose number of frames varies. The animator is created later still, so
  // its time starts with the three frames below.
  frameTime = 0.25;
  auto* a = GameObject::Create("door")->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(controller->result());
  StepFrames(3);
  // The first frame enters the state at 0 and the next two bring it to 0.5 s. The bare [time,
  // value] pairs run straight from 0 to 4 over 2 s, giving 1; flat slopes at the keys would give
  // 0.625.
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 1);
  auto bad = ContentStore::LoadAsset<AnimationClip>("Anim/Bad.anim");
  Wait(bad);
  EXPECT_NE(bad->status(), ContentStatus::Succeeded);
  // The catalogue's size and hash match this file, so it is the parser that refuses it. The
  // message names the clip by its file name without folder or extension.
  EXPECT_TRUE(LogContains("Bad: unknown wrap mode 3")) << LogText();
}

}  // namespace
