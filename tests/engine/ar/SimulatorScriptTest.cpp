// The player script's `ar` command: good lines and what they set, bad lines and their texts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/player/Script.h"
#include "tests/engine/ar/ArTestSupport.h"

namespace artest {
namespace {

// Parsing and acting are separate steps in these tests: ParseScriptArguments returns an error
// text, empty for a good line, and fills in an action that changes the simulator when it is
// called.
class SimulatorScriptTest : public ArTest {};

TEST_F(SimulatorScriptTest, GoodLinesSetWhatTheCameraSees) {
  struct Case {
    const char* line;
    const char* target;  // checked afterwards
    Status status;
    Vector3 position;
    Vector3 euler;
  };
  const Pose def;
  // The rows cover "found" and "lost" as other words for Tracked and NoPose, any letter case, tabs
  // and repeated spaces, exponents, and none, three or six numbers. Without numbers the default
  // pose applies; with three the rotation stays zero.
  const Case cases[] = {
      {"earth tracked", "earth", Status::Tracked, def.position, {0, 0, 0}},
      {"earth FOUND", "earth", Status::Tracked, def.position, {0, 0, 0}},
      {"earth lost", "earth", Status::NoPose, def.position, {0, 0, 0}},
      {"\tearth   extended  0  0.1\t0.5", "earth", Status::ExtendedTracked, {0, 0.1f, 0.5f}, {0, 0, 0}},
      {"earth limited -0.2 0 1e-1 0 90 0", "earth", Status::Limited, {-0.2f, 0, 0.1f}, {0, 90, 0}},
      {"* nopose", "anything", Status::NoPose, def.position, {0, 0, 0}},
      {"* Tracked 1 2 3", "other", Status::Tracked, {1, 2, 3}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Most rows reuse "earth", so without a fresh engine the status left by one row would break
    // the next row's NoPose check.
    ResetInside();
    std::function<void()> action;
    ASSERT_EQ(Simulator::ParseScriptArguments(c.line, action), "");
    ASSERT_TRUE(action);
    EXPECT_EQ(Simulator::TargetStatus(c.target), Status::NoPose) << "nothing happens until the line is due";
    action();
    EXPECT_EQ(Simulator::TargetStatus(c.target), c.status);
    Pose p = Simulator::TargetPose(c.target);
    EXPECT_LT(Vector3::Distance(p.position, c.position), 1e-6f);
    // Compares rotations rather than angles, since different Euler angles can describe the same
    // rotation.
    EXPECT_LT(Quaternion::Angle(p.rotation, Quaternion::Euler(c.euler)), 0.01f);
  }
}

TEST_F(SimulatorScriptTest, InitErrorLinesForceTheNextInitialisation) {
  std::vector<InitError> answers;
  AREngine::initialized += [&](InitError e) { answers.push_back(e); };
  std::function<void()> set, clear;
  ASSERT_EQ(Simulator::ParseScriptArguments("init-error camera-unavailable", set), "");
  ASSERT_EQ(Simulator::ParseScriptArguments("init-error None", clear), "");
  set();
  // Undoes the forced error before it is used, so the initialisation below answers None.
  clear();
  AREngine::Initialize();
  StepFrames(1);
  set();
  AREngine::Initialize();  // already initialised: the error waits for a next initialisation
  StepFrames(1);
  // One answer for two calls: initialising again while already initialised raises no second event.
  EXPECT_EQ(answers, std::vector<InitError>{InitError::None});

  ResetInside();
  answers.clear();
  // The fresh engine has dropped the earlier subscription; had it survived, the single answer
  // expected below would arrive twice.
  AREngine::initialized += [&](InitError e) { answers.push_back(e); };
  std::function<void()> license;
  ASSERT_EQ(Simulator::ParseScriptArguments("init-error LicenseInvalid", license), "");
  license();
  AREngine::Initialize();
  StepFrames(1);
  EXPECT_EQ(answers, std::vector<InitError>{InitError::LicenseInvalid});
}

TEST_F(SimulatorScriptTest, BadLinesAreRefusedWithWhatIsWrong) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Two, four and seven numbers are refused because a pose takes three or six. A decimal comma is
  // no number, and neither is "nan", which common parsing functions would accept.
  const Case cases[] = {
      {"", "takes TARGET STATUS"},
      {"earth", "takes TARGET STATUS"},
      {"earth tracked 1 2", "takes TARGET STATUS"},
      {"earth tracked 1 2 3 4", "takes TARGET STATUS"},
      {"earth tracked 1 2 3 4 5 6 7", "takes TARGET STATUS"},
      {"earth flying", "unknown status 'flying'"},
      {"earth tracked 1 two 3", "'two' is not a number"},
      {"earth tracked 1,5 2 3", "'1,5' is not a number"},
      {"earth tracked 1 2 nan", "'nan' is not a number"},
      {"init-error", "takes TARGET STATUS"},
      {"init-error broken", "unknown init error 'broken'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::function<void()> action;
    std::string error = Simulator::ParseScriptArguments(c.line, action);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // rfind with position 0 can match at the start only, so this checks that the message begins
    // with "ar: ".
    EXPECT_EQ(error.rfind("ar: ", 0), 0u) << error;
    // A refused line must leave the action empty, so there is nothing a caller could run by
    // mistake.
    EXPECT_FALSE(action);
  }
}

TEST_F(SimulatorScriptTest, TheCommandIsPartOfThePlayerScript) {
  ASSERT_TRUE(engine::ScriptCommands::Has("ar"));
  std::vector<std::string> errors;
  // The third line alone is bad, yet no script comes back: one error refuses the whole text. "AR"
  // in capitals on the second line is accepted.
  auto script = engine::Script::Parse("0 ar earth tracked 0 0 0.4\n@3 AR earth lost\n1 ar earth jumping\n",
                                      "run.script", errors);
  EXPECT_FALSE(script);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("run.script:3"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("unknown status 'jumping'"), std::string::npos) << errors[0];

  errors.clear();
  script = engine::Script::Parse("0 ar earth tracked 0 0 0.4\n@3 AR earth lost\n", "run.script", errors);
  ASSERT_TRUE(script) << (errors.empty() ? "" : errors[0]);
  // Runs the "0" line but not the "@3" line, as the Tracked status below shows; that one becomes
  // due when the first argument reaches 3, whatever the small time value beside it.
  script->RunDue(1, 0);
  EXPECT_EQ(Simulator::TargetStatus("earth"), Status::Tracked);
  EXPECT_NEAR(Simulator::TargetPose("earth").position.z, 0.4f, 1e-6f);
  script->RunDue(3, 0.05);
  EXPECT_EQ(Simulator::TargetStatus("earth"), Status::NoPose);
  EXPECT_TRUE(script->finished());
}

}  // namespace
}  // namespace artest
