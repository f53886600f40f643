// The immediate-mode GUI: what OnGUI draws and when its buttons report a click.
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

// Tests the immediate-mode GUI through a component whose OnGUI runs whatever function a test has
// stored in draw. A test sets that function, queues pointer input, steps frames so that the GUI
// calls run, and then reads what they left behind: variables changed inside the function, or the
// list of draw commands. GUI points count from the top of the screen and injected input from the
// bottom, so taps pass through the fixture's point conversion.
class GuiProbe : public MonoBehaviour {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    // Calling an empty std::function throws, so a probe with nothing to draw is skipped.
    if (draw) draw();
  }
};

class GUITest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    // The height must match the 600 in the point conversion below, or the taps miss. A name before
    // :: is looked up among types and namespaces, so this finds the engine's Screen and not the
    // fixture's function.
    Screen::SetResolution(800, 600);
    probe = GameObject::Create("Console")->AddComponent<GuiProbe>();
  }
  void TearDown() override {
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
  // Screen point (bottom-left origin) of a GUI point (top-left origin).
  static Vector2 Screen(float x, float y) { return Vector2(x, 600 - y); }
  GuiProbe* probe = nullptr;
};

TEST_F(GUITest, AButtonClicksWhenReleasedInsideAfterBeingPressedInside) {
  int clicks = 0;
  std::vector<int> clickFrames;
  int frame = 0;
  probe->draw = [&] {
    if (GUI::Button(Rect(10, 10, 100, 30), "OK")) {
      ++clicks;
      clickFrames.push_back(frame);
    }
  };
  struct Case {
    const char* what;
    Vector2 press, release;
    int clicks;
  };
  const Case cases[] = {
      {"inside to inside", Screen(50, 20), Screen(60, 25), 1},
      {"inside to outside", Screen(50, 20), Screen(300, 300), 0},
      {"outside to inside", Screen(300, 300), Screen(50, 20), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the counter starts afresh. clickFrames gathers over all three cases, so the check after
    // the loop also shows that the last two added nothing.
    clicks = 0;
    InputInjector::Press(c.press);
    InputInjector::Wait(1);
    InputInjector::Move(c.release);
    InputInjector::Wait(1);
    InputInjector::Release();
    // The queued input plays over the frames: press in 0, move in 1, release in 2. Frame 3 would
    // reveal a click reported twice.
    for (int f = 0; f < 4; ++f) {
      frame = f;
      StepFrames();
    }
    EXPECT_EQ(clicks, c.clicks);
  }
  EXPECT_EQ(clickFrames, (std::vector<int>{2})) << "in the frame of the release";
  GUI::enabled = false;
  InputInjector::Tap(Screen(50, 20));
  StepFrames(3);
  EXPECT_EQ(clickFrames.size(), 1u);
}

TEST_F(GUITest, GUILayoutFlowsRowsAndColumnsAndRecordsWhatItDrew) {
  int size = 20;
  probe->draw = [&] {
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("++")) ++size;
    if (GUILayout::Button("--")) --size;
    GUILayout::EndHorizontal();
    GUIStyle style(GUI::skin.label);
    style.fontSize = size;
    style.alignment = TextAnchor::UpperLeft;
    style.normal.textColor = Color::red();
    GUILayout::Label("first", style);
    // The same style object is changed between the two labels. The first command must still say
    // red, so a command keeps the style as it was at the call.
    style.normal.textColor = Color::yellow();
    GUILayout::Label("second", style);
  };
  StepFrames();
  const auto& cmds = GUI::drawCommands();
  ASSERT_EQ(cmds.size(), 4u);
  // Buttons: the text at 12 px (6 px per character) plus padding 6+6, 3+3; margins 4, 2.
  EXPECT_EQ(cmds[0].kind, GUIDrawCommand::Kind::Button);
  EXPECT_RECT_NEAR(cmds[0].rect, Rect(4, 2, 24, 20.4f));
  // Neighbouring margins add up: 4 + 24 + 4 + 4 = 36.
  EXPECT_RECT_NEAR(cmds[1].rect, Rect(36, 2, 24, 20.4f));
  // Labels fill the width below the row; each is one line of 24 px plus padding 1+2.
  EXPECT_EQ(cmds[2].kind, GUIDrawCommand::Kind::Label);
  // Below the row: 2 + 20.4 + 2 + 2 = 26.4.
  EXPECT_RECT_NEAR(cmds[2].rect, Rect(4, 26.4f, 792, 27));
  EXPECT_RECT_NEAR(cmds[3].rect, Rect(4, 57.4f, 792, 27));
  EXPECT_EQ(cmds[2].text, "first");
  EXPECT_EQ(cmds[2].style.fontSize, 20);
  EXPECT_EQ(cmds[2].TextColor(), Color::red());
  EXPECT_EQ(cmds[3].TextColor(), Color::yellow());

  InputInjector::Tap(Screen(10, 10));
  StepFrames(2);
  EXPECT_EQ(size, 21);
  EXPECT_EQ(GUI::drawCommands()[2].style.fontSize, 21) << "the commands are those of the latest frame";
  InputInjector::Tap(Screen(40, 10));
  StepFrames(2);
  EXPECT_EQ(size, 20);
}

}  // namespace
}  // namespace engine
