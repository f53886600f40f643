// The debug console: the logging switches it sets, the shared screen list, the log file, the
// on-screen drawing, and that a destroyed console stops listening.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/ui/GUI.h"
#include "frame/common/DebugManagerCorvel.h"
#include "frame/common/Debuger.h"

using namespace engine;
using globe::DebugManagerCorvel;
using globe::Debuger;

namespace {

// The screen lines and the file queue are static members of the console, so the tests read and
// clear them without an instance. Each test builds its own console from JSON and then logs through
// the engine, which makes message delivery part of what is tested.
class DebugManagerTest : public engine::testing::EngineTest {
 protected:
  // The base set-up runs first, and font and resolution are put on top of it. The height of 600 is
  // used again by the tap in the drawing test, so the two must change together.
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    Screen::SetResolution(800, 600);
  }
  // The shared test font is taken away before the base class closes the engine, the reverse of the
  // order in SetUp.
  void TearDown() override {
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }

  // A console as a scene carries it: fields set before it is created.
  DebugManagerCorvel* LoadConsole(const std::string& fields) {
    // `fields` must be a complete JSON object, because it is spliced in unchecked. The tail then
    // closes, in order, the component, the components array, the object, the objects array and the
    // root.
    const std::string scene = R"({"objects": [{"id": 1, "name": "Debug", "components": [
        {"id": 2, "type": "DebugManagerCorvel", "fields": )" + fields + "}]}]}";
    SceneFile::Loaded r = SceneFile::LoadText(scene, "console.scene");
    // front() on an empty list is no danger here: gtest evaluates the streamed operands only when
    // the expectation fails, which means there is at least one diagnostic.
    EXPECT_TRUE(r.Diagnostics().empty()) << r.Diagnostics().front();
    return r.Value().at(0)->GetComponent<DebugManagerCorvel>();
  }

  std::string LogFile() const { return dataDir() + "/logInfo.txt"; }
  // A failed read comes back as empty text, so a missing file shows up as a plain mismatch in the
  // comparison.
  std::string ReadLogFile() const { return engine::ReadFile(LogFile()).ValueOr(""); }

  // Only the text is copied, which lets a test compare content and order in one step; counts and
  // types are checked on the list itself.
  static std::vector<std::string> ScreenLines() {
    std::vector<std::string> out;
    for (const globe::strLog& l : DebugManagerCorvel::m_GuiTextLines) out.push_back(l.log);
    return out;
  }
};

TEST_F(DebugManagerTest, ScreenListCountsRepeatsAndKeepsThe21NewestLines) {
  LoadConsole(R"({"dm_OpenDebugOut": true})");
  for (int i = 0; i < 3; ++i) Log::Info("same");
  ASSERT_EQ(DebugManagerCorvel::m_GuiTextLines.size(), 1u);
  // `num` counts the repeats after the first message, so three equal messages give 2, and a line
  // seen once has 0.
  EXPECT_EQ(DebugManagerCorvel::m_GuiTextLines[0].num, 2u);

  Log::Warning("other");
  Log::Info("same");  // counts on the first line, which keeps its place
  EXPECT_EQ(ScreenLines(), (std::vector<std::string>{"same", "other"}));
  // The fourth "same" raises the count from 2 to 3 although "other" came in between, so a repeat
  // is matched against the whole list and not just its last line.
  EXPECT_EQ(DebugManagerCorvel::m_GuiTextLines[0].num, 3u);
  EXPECT_EQ(DebugManagerCorvel::m_GuiTextLines[1].type, LogType::Warning);

  DebugManagerCorvel::m_GuiTextLines.clear();
  for (int i = 0; i < 25; ++i) Log::Info("message " + std::to_string(i));
  std::vector<std::string> newest;
  // Of the messages 0 to 24 the oldest four are dropped, which leaves 4 to 24, that is 21 lines.
  for (int i = 4; i < 25; ++i) newest.push_back("message " + std::to_string(i));
  EXPECT_EQ(ScreenLines(), newest);
}

TEST_F(DebugManagerTest, SwitchesLoggingOnOrOffWhenCreated) {
  // Logging is switched off beforehand, so finding it on afterwards proves that the console did
  // it.
  Log::SetEnabled(false);
  LoadConsole(R"({"dm_OpenDebugOut": true})");
  EXPECT_TRUE(Debuger::EnableLog);
  EXPECT_TRUE(Log::Enabled());
  Debuger::Log("through the wrapper");
  EXPECT_TRUE(LogContains("through the wrapper"));
}

TEST_F(DebugManagerTest, WithOutputOffEverythingIsSilent) {
  // Starting from true makes the later false the console's doing.
  Debuger::EnableLog = true;
  DebugManagerCorvel* console = LoadConsole(R"({"dm_OpenDebugOut": false, "dm_SaveDebugFiles": true})");
  EXPECT_FALSE(Debuger::EnableLog);
  EXPECT_FALSE(Log::Enabled());
  // Whatever loading logged is dropped, so the empty log below speaks only for the two messages
  // that follow.
  ClearLog();
  Debuger::Log("wrapper line");
  Log::Error("engine line");
  // The file is written on a later frame, so frames must pass before its absence means anything.
  // Saving is asked for in the fields, and output being off overrides it.
  StepFrames(2);
  EXPECT_TRUE(logs().empty());
  EXPECT_TRUE(DebugManagerCorvel::m_GuiTextLines.empty());
  EXPECT_TRUE(DebugManagerCorvel::m_TxtSavetoFile.empty());
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  EXPECT_TRUE(console->m_DebugTextPath.empty());
}

TEST_F(DebugManagerTest, SavedMessagesBecomeLinesOfTheLogFileFromTheNextFrame) {
  DebugManagerCorvel* console = LoadConsole(R"({"dm_SaveDebugFiles": true})");
  Log::Info("first");
  Log::Error("第二");
  EXPECT_FALSE(std::filesystem::exists(LogFile())) << "nothing is written in the frame of the message";
  StepFrames(1);
  EXPECT_EQ(console->m_DebugTextPath, LogFile());
  // The literal is split after the byte-order mark because a hex escape takes every hex digit that
  // follows: "\xBFfirst" would read the "f" as part of the escape.
  EXPECT_EQ(ReadLogFile(), "\xEF\xBB\xBF" "first\n第二\n");
  EXPECT_TRUE(DebugManagerCorvel::m_TxtSavetoFile.empty());

  Log::Warning("third");
  StepFrames(1);
  EXPECT_EQ(ReadLogFile(), "\xEF\xBB\xBF" "first\n第二\nthird\n") << "appended, with one byte-order mark";
}

TEST_F(DebugManagerTest, AFailedWriteKeepsTheLineQueuedAndIsReportedOnce) {
  LoadConsole(R"({"dm_SaveDebugFiles": true})");
  // A directory of the same name makes opening the file for writing fail for as long as it exists.
  std::filesystem::create_directory(LogFile());  // a folder where the file should be
  Log::Info("kept");
  StepFrames(3);
  EXPECT_EQ(DebugManagerCorvel::m_TxtSavetoFile, (std::vector<std::string>{"kept"}))
      << "the report of the failure is not queued for the file it cannot write";
  // Three frames each find the queued line unwritten, yet one report is logged.
  EXPECT_EQ(CountLog("cannot write"), 1);

  // With the obstacle gone, the next frame writes the line that stayed queued, without a new
  // message being logged.
  std::filesystem::remove(LogFile());
  StepFrames(1);
  EXPECT_EQ(ReadLogFile(), "\xEF\xBB\xBF" "kept\n");
  EXPECT_TRUE(DebugManagerCorvel::m_TxtSavetoFile.empty());
}

TEST_F(DebugManagerTest, StackTracesBecomeLinesOfTheirOwnWhenAskedFor) {
  LoadConsole(R"({"dm_ShowTraceInfoInGUI": true})");
  // The last argument is the stack trace. It becomes a second entry with the type of its message,
  // while a message without a trace adds one entry.
  Log::Write(LogType::Error, "failed", {}, "at Load()");
  Log::Info("no stack");
  EXPECT_EQ(ScreenLines(), (std::vector<std::string>{"failed", "at Load()", "no stack"}));
  EXPECT_EQ(DebugManagerCorvel::m_GuiTextLines[1].type, LogType::Error);
}

TEST_F(DebugManagerTest, ADestroyedConsoleStopsListeningSoAReloadedOneCountsLinesOnce) {
  DebugManagerCorvel* first = LoadConsole(R"({"dm_SaveDebugFiles": true})");
  // The component goes with its game object, so `first` dangles from here on and must not be used
  // again.
  Object::DestroyImmediate(first->gameObject());
  Log::Info("after the first console");
  EXPECT_TRUE(DebugManagerCorvel::m_GuiTextLines.empty());
  EXPECT_TRUE(DebugManagerCorvel::m_TxtSavetoFile.empty());

  LoadConsole(R"({"dm_SaveDebugFiles": true})");
  Log::Info("with the second console");
  ASSERT_EQ(DebugManagerCorvel::m_GuiTextLines.size(), 1u);
  // A count of 0 and one queued line mean one delivery. A listener left over from the first
  // console would have raised the count to 1 and queued the line twice.
  EXPECT_EQ(DebugManagerCorvel::m_GuiTextLines[0].num, 0u);
  EXPECT_EQ(DebugManagerCorvel::m_TxtSavetoFile, (std::vector<std::string>{"with the second console"}));
}

TEST_F(DebugManagerTest, DrawsFontButtonsAndColouredCountedLines) {
  DebugManagerCorvel* console = LoadConsole(R"({"fontsize": 14})");
  Log::Error("bad");
  Log::Error("bad");
  Log::Warning("careful");
  Log::Info("fine");
  StepFrames(1);
  const auto& drawn = GUI::drawCommands();
  // Two buttons and three labels: the second "bad" is folded into the first and gets no label of
  // its own.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].kind, GUIDrawCommand::Kind::Button);
  EXPECT_EQ(drawn[0].text, "++");
  EXPECT_EQ(drawn[1].text, "--");
  EXPECT_FLOAT_EQ(drawn[0].rect.y, drawn[1].rect.y) << "the buttons share a row";
  struct Line {
    std::string text;
    Color color;
  };
  // The number in brackets is the repeat count, so two "bad" messages read 1. Errors are red,
  // warnings yellow and plain messages green.
  const Line lines[] = {
      {"【1】:bad", {1, 0, 0, 1}},
      {"【0】:careful", {1, 1, 0, 1}},
      {"【0】:fine", {0, 1, 0, 1}},
  };
  for (size_t i = 0; i < 3; ++i) {
    const GUIDrawCommand& c = drawn[2 + i];
    SCOPED_TRACE(lines[i].text);
    EXPECT_EQ(c.kind, GUIDrawCommand::Kind::Label);
    EXPECT_EQ(c.text, lines[i].text);
    EXPECT_EQ(c.style.normal.textColor, lines[i].color);
    EXPECT_EQ(c.style.fontSize, 14);
    EXPECT_EQ(c.style.alignment, TextAnchor::UpperLeft);
  }

  // A tap on "++" raises the size by one.
  const Rect plus = drawn[0].rect;
  // GUI rectangles measure y downwards from the top and input measures it upwards from the bottom,
  // hence the flip: a button centre at y 20 would be tapped at 580.
  InputInjector::Tap(Vector2(plus.x + plus.width / 2, 600 - (plus.y + plus.height / 2)));
  StepFrames(4);
  EXPECT_EQ(console->fontsize, 15);

  // The switch is read while running, and it hides the buttons along with the lines.
  console->dm_ShowLogInGUI = false;
  StepFrames(1);
  EXPECT_TRUE(GUI::drawCommands().empty());
}

}  // namespace
