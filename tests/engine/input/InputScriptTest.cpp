// The input script line format: what parses to what, and what is refused with which message.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using Kind = InputCommand::Kind;

// Feeds single lines to the parser and compares every field of the command, so a value that lands
// in the wrong field is caught too. Fields a line doesn't use must stay at zero or None. Words are
// matched without regard to case, and blanks and tabs may repeat. The id holds the finger for
// touch commands and the button for mouse commands, 0 when left out. Empty lines and comments are
// no error; they give Kind::None.
TEST(InputScriptTest, GoodLinesParseToTheirCommands) {
  struct Case {
    const char* line;
    Kind kind;
    Vector2 a;
    // Used by drag alone, for its end point. Scroll fills a with its first value as y and the
    // optional second as x, so "scroll 1 2" becomes (2, 1).
    Vector2 b;
    int frames;
    int id;
    KeyCode key;
  };
  const Case cases[] = {
      {"tap 100 200", Kind::Tap, {100, 200}, {}, 0, 0, KeyCode::None},
      {"  TAP\t1.5  -2 3 ", Kind::Tap, {1.5f, -2}, {}, 0, 3, KeyCode::None},
      {"press 10 20 1", Kind::Press, {10, 20}, {}, 0, 1, KeyCode::None},
      {"move 11 21", Kind::Move, {11, 21}, {}, 0, 0, KeyCode::None},
      {"release", Kind::Release, {}, {}, 0, 0, KeyCode::None},
      {"release 2", Kind::Release, {}, {}, 0, 2, KeyCode::None},
      {"cancel 1", Kind::Cancel, {}, {}, 0, 1, KeyCode::None},
      {"drag 10 10 200 10 5", Kind::Drag, {10, 10}, {200, 10}, 5, 0, KeyCode::None},
      {"drag 0 0 1 1 1 4", Kind::Drag, {0, 0}, {1, 1}, 1, 4, KeyCode::None},
      {"pinch 640 360 100 300 10", Kind::Pinch, {640, 360}, {}, 10, 0, KeyCode::None},
      {"key Escape", Kind::Key, {}, {}, 0, 0, KeyCode::Escape},
      {"keydown space", Kind::KeyDown, {}, {}, 0, 0, KeyCode::Space},
      {"keyup Alpha1", Kind::KeyUp, {}, {}, 0, 0, KeyCode::Alpha1},
      {"mouse 5 6", Kind::Mouse, {5, 6}, {}, 0, 0, KeyCode::None},
      {"mousedown", Kind::MouseDown, {}, {}, 0, 0, KeyCode::None},
      {"mouseup 2", Kind::MouseUp, {}, {}, 0, 2, KeyCode::None},
      {"click 7 8 1", Kind::Click, {7, 8}, {}, 0, 1, KeyCode::None},
      {"scroll -3", Kind::Scroll, {0, -3}, {}, 0, 0, KeyCode::None},
      {"scroll 1 2", Kind::Scroll, {2, 1}, {}, 0, 0, KeyCode::None},
      {"wait 30", Kind::Wait, {}, {}, 30, 0, KeyCode::None},
      {"", Kind::None, {}, {}, 0, 0, KeyCode::None},
      {"   # a comment", Kind::None, {}, {}, 0, 0, KeyCode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    InputCommand cmd;
    EXPECT_EQ(ParseInputScriptLine(c.line, cmd), "");
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(cmd.a, c.a);
    EXPECT_EQ(cmd.b, c.b);
    EXPECT_EQ(cmd.frames, c.frames);
    EXPECT_EQ(cmd.id, c.id);
    EXPECT_EQ(cmd.key, c.key);
  }
  // Pinch keeps its two distances in fields of their own, which the table has no columns for.
  InputCommand pinch;
  ASSERT_EQ(ParseInputScriptLine("pinch 1 2 100 300 10", pinch), "");
  EXPECT_EQ(pinch.d0, 100.0f);
  EXPECT_EQ(pinch.d1, 300.0f);
}

// The message is the return value, and an empty one means success. Each names the command and,
// where a value is at fault, that value as it was written. Fractions are refused for fingers, and
// "nan" is refused as a number although common number parsers accept it.
TEST(InputScriptTest, BadLinesAreRefusedWithAMessageAndLeaveNoCommand) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"tapp 1 2", "unknown command 'tapp'"},
      {"tap 1", "tap: expected 2 or 3 values, got 1"},
      {"tap 1 2 3 4", "tap: expected 2 or 3 values, got 4"},
      {"tap x 2", "tap: 'x' is not a number"},
      {"tap 1 2 -1", "tap: finger must be a whole number >= 0, not '-1'"},
      {"tap 1 2 0.5", "tap: finger must be a whole number >= 0, not '0.5'"},
      {"drag 1 2 3 4", "drag: expected 5 or 6 values, got 4"},
      {"drag 1 2 3 4 0", "drag: frames must be a whole number >= 1, not '0'"},
      {"pinch 1 2 3 4", "pinch: expected 5 values, got 4"},
      {"pinch 1 2 -3 4 5", "pinch: distances must not be negative"},
      {"key", "key: expected 1 value, got 0"},
      {"key Escap", "key: unknown key 'Escap'"},
      {"mousedown 3", "mousedown: button must be 0, 1 or 2, not '3'"},
      {"wait", "wait: expected 1 value, got 0"},
      {"wait 0", "wait: frames must be a whole number >= 1, not '0'"},
      {"release 1 2", "release: expected 0 or 1 values, got 2"},
      {"move nan 1", "move: 'nan' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    InputCommand cmd;
    // Starts from a valid kind, so the None below proves that the parser cleared the command and
    // did not just leave it alone.
    cmd.kind = Kind::Tap;
    EXPECT_EQ(ParseInputScriptLine(c.line, cmd), c.error);
    EXPECT_EQ(cmd.kind, Kind::None);
  }
}

class InputScriptRunTest : public testing::EngineTest {};

// The lines are handed over before the first frame and play one after another, not all at once.
// The tap takes two frames, phase 0 (Began) and phase 3 (Ended), the wait leaves two empty ones,
// and the key goes down in the fifth and up in the sixth.
TEST_F(InputScriptRunTest, AScriptDrivesTheInjectorFrameByFrame) {
  for (const char* line : {"tap 100 200", "wait 2", "key Escape"}) ASSERT_EQ(RunInputScriptLine(line), "");
  std::vector<std::string> frames;
  for (int f = 0; f < 6; ++f) {
    StepFrames();
    // Whatever happened in a frame is joined into one string, so two events falling in the same
    // frame would show up as a mismatch.
    std::string s;
    if (Input::touchCount() > 0) s += "touch" + std::to_string(static_cast<int>(Input::GetTouch(0).phase));
    if (Input::GetKeyDown(KeyCode::Escape)) s += "esc-down";
    if (Input::GetKeyUp(KeyCode::Escape)) s += "esc-up";
    frames.push_back(s);
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"touch0", "touch3", "", "", "esc-down", "esc-up"}));
  // A refused line returns its message here as well.
  EXPECT_NE(RunInputScriptLine("bogus"), "");
}

// Parsing and doing are separate: the parser checks the arguments and hands back an action, and
// the sensor changes when that action is called. The steps build on each other, since the keypad
// turns from the attitude that the first action set.
TEST_F(InputScriptRunTest, TheGyroLinesDriveASimulatedSensorAndTheKeypadTurnsIt) {
  struct Case { const char* args; const char* error; };
  const Case bad[] = {{"", "gyro: takes off, on or RX RY RZ"},
                      {"sideways", "gyro: takes off, on or RX RY RZ"},
                      {"1 2", "gyro: takes off, on or RX RY RZ"},
                      {"1 x 3", "gyro: 'x' is not a number"},
                      {"1 2 nan", "gyro: 'nan' is not a number"}};
  for (const Case& c : bad) {
    std::function<void()> action;
    EXPECT_EQ(ParseGyroScriptArguments(c.args, action), c.error) << c.args;
    // A refused line must leave the function empty, so a caller can't run half-read arguments.
    EXPECT_FALSE(action) << c.args;
  }

  // Enabling the gyro does not make it supported; the check before the action runs relies on that
  // difference.
  Input::gyro().SetEnabled(true);
  std::function<void()> action;
  ASSERT_EQ(ParseGyroScriptArguments("0 90 0", action), "");
  EXPECT_FALSE(Input::gyro().supported()) << "nothing happens before the action runs";
  action();
  EXPECT_TRUE(Input::gyro().supported());
  // Compared by angle, because rounding makes the parts of a quaternion unfit for an exact test.
  EXPECT_LT(Quaternion::Angle(Input::gyro().attitude(), Quaternion::Euler(0, 90, 0)), 0.01f);

  // Keypad 6 held for ten frames turns the sensor right about the world's up axis at 45 degrees
  // per second; 8 tilts it about its own x axis.
  ASSERT_EQ(RunInputScriptLine("keydown Keypad6"), "");
  StepFrames(10);
  ASSERT_EQ(RunInputScriptLine("keyup Keypad6"), "");
  StepFrames();
  // What the key added to the starting 90 degrees. With frames of 1/60 second, ten of them at 45
  // degrees per second give 7.5. One more frame would add 0.75, well over the tolerance of 0.05,
  // so the frame after the release must not turn the sensor.
  float turned = Input::gyro().attitude().eulerAngles().y - 90.0f;
  EXPECT_NEAR(turned, 45.0f * 10 * Time::unscaledDeltaTime(), 0.05f);
  ASSERT_EQ(RunInputScriptLine("keydown Keypad8"), "");
  StepFrames(2);
  // Measured from the attitude after the first turn, not from the starting 90 degrees; otherwise
  // that turn alone would pass the check and the tilt would go untested.
  EXPECT_GT(Quaternion::Angle(Input::gyro().attitude(), Quaternion::Euler(0, 90 + turned, 0)), 0.1f);

  // Off is accepted in capitals. It takes the sensor away and puts the attitude back to identity,
  // so the turns made above don't linger.
  ASSERT_EQ(ParseGyroScriptArguments("OFF", action), "");
  action();
  EXPECT_FALSE(Input::gyro().supported());
  EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity());
}

}  // namespace
}  // namespace engine
