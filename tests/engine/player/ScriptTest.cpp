// The player's script: the line format, its errors, and lines running at the right frame.
#include "engine/player/Script.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace scripttest {

using namespace engine;

// What happened, with the frame it happened in.
inline std::vector<std::string> g_events;

// Parses script text, checks the message for each bad line, and runs scripts both in a player and
// by hand. Receiver is the target in the "Stage" scene: host lines call its hello and key lines
// show up in its Update, and both add to g_events with the frame number. Play attaches a script to
// a player and keeps the exit code and frame count for the test. The file and wait tests use no
// player and call RunDue themselves with a frame number and a time, which lets them choose every
// step.
class Receiver : public MonoBehaviour {
 public:
  void hello(std::string s) { g_events.push_back("hello '" + s + "' in frame " + std::to_string(Time::frameCount())); }
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Space)) g_events.push_back("space in frame " + std::to_string(Time::frameCount()));
  }
  // The name given here is the one a host line uses for its method, as in "host Receiver hello".
  static void Reflect(TypeBuilder<Receiver>& t) { t.Method("hello", &Receiver::hello); }
};

}  // namespace scripttest

ENGINE_TEST_TYPE(scripttest::Receiver, engine::MonoBehaviour, "ScriptTestReceiver")

namespace {

using namespace engine;
using scripttest::g_events;

class ScriptTest : public engine::testing::EngineTest {
 protected:
  // g_events is a global that outlives a test, so it is emptied here. "Stage" is only registered;
  // its Receiver exists once a player has started the scene.
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    SceneManager::RegisterScene("Stage", [] { GameObject::Create("Receiver")->AddComponent<scripttest::Receiver>(); });
  }
  // The probe actions hold references to locals of a test body that has already returned, so the
  // command must not stay registered. This also runs after tests that never registered it.
  void TearDown() override {
    ScriptCommands::Unregister("probe");
    EngineTest::TearDown();
  }
  // Text that does not parse fails the test with its first error, then gives an empty script, so
  // the caller never reads an empty optional.
  static Script Parse(const std::string& text) {
    std::vector<std::string> errors;
    std::optional<Script> s = Script::Parse(text, "t.script", errors);
    EXPECT_TRUE(s.has_value()) << (errors.empty() ? "" : errors.front());
    return s ? *s : Script();
  }
  // Runs the script in a player on "Stage" for the given frames.
  void Play(const Script& script, int64_t frames, double frameTime = 0.1) {
    PlayerOptions o;
    o.firstScene = "Stage";
    o.frames = frames;
    o.frameTime = frameTime;
    Player player(o);
    // A failed assertion returns from Play but not from the test that called it, which then finds
    // exitCode still at -1.
    ASSERT_TRUE(player.Start());
    // The parameter is const, so a local copy is attached. It is alive for the whole of Run.
    Script copy = script;
    copy.Attach(player);
    exitCode = player.Run();
    framesRun = player.framesRun();
  }
  // Starts at a value no quit line can set, since codes such as 256 are refused and a normal run
  // gives 0 or the script's code.
  int exitCode = -1;
  int64_t framesRun = 0;
  Script script;
};

TEST_F(ScriptTest, GoodLinesParseIntoTimesCommandsAndArguments) {
  // Comments and blank lines yield no entry but still count as lines, so the first command is
  // number 3. The text also covers a tab as separator, a CRLF ending and a last line without a
  // newline.
  Script s = Parse(
      "# a comment\n"
      "\n"
      "0 host Receiver hello world and all\n"
      "   1.25\tTAP 10 20\n"
      "@7 quit 3\r\n"
      "  # indented comment\n"
      "2 host Scene Root\tping\t\n"
      "0.5 key Space");
  // A line is timed by seconds or by frame, and the one not used is -1: "@7" gives frame 7 and
  // seconds -1, "1.25" gives seconds 1.25 and frame -1. Commands come out in lower case, so TAP
  // reads as tap.
  struct Want {
    int number;
    double seconds;
    int64_t frame;
    std::string command;
    std::string arguments;
  };
  const Want want[] = {
      {3, 0, -1, "host", "Receiver hello world and all"},
      {4, 1.25, -1, "tap", "10 20"},
      {5, -1, 7, "quit", "3"},
      {7, 2, -1, "host", "Scene Root\tping"},  // trailing blanks are not part of a line
      {8, 0.5, -1, "key", "Space"},
  };
  ASSERT_EQ(s.lines().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const Script::Line& l = s.lines()[i];
    EXPECT_EQ(l.number, want[i].number);
    // An exact comparison works because 0, 1.25, 2 and 0.5 have exact binary forms.
    EXPECT_EQ(l.seconds, want[i].seconds) << l.number;
    EXPECT_EQ(l.frame, want[i].frame) << l.number;
    EXPECT_EQ(l.command, want[i].command) << l.number;
    EXPECT_EQ(l.arguments, want[i].arguments) << l.number;
  }
}

TEST_F(ScriptTest, EveryBadLineIsReportedWithItsFileAndLineNumber) {
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {"soon tap 1 2", "'soon' is not a time"},
      {"-1 tap 1 2", "'-1' is not a time"},
      {"inf tap 1 2", "'inf' is not a time"},
      {"@0 quit", "not a frame number"},
      {"@x quit", "not a frame number"},
      {"@-2 quit", "not a frame number"},
      {"3", "a time with no command"},
      {"1 fly away", "unknown command 'fly'"},
      {"1 screenshot shot.jpg", "does not end in .png"},
      {"1 host Receiver", "host: expected an object and a method"},
      {"1 host", "host: expected an object and a method"},
      {"1 quit soon", "exit code"},
      {"1 quit 256", "exit code"},
      {"1 quit 1 2", "exit code"},
      {"1 tap 10", "tap: expected 2 or 3 values"},
      {"1 key NoSuchKey", "unknown key"},
      {"1 waitscene", "waitscene: a scene name is needed"},
      {"1 waitscene Later soon", "waitscene: the time limit"},
      {"1 waitobject", "waitobject: an object name is needed"},
      {"1 seed", "seed: a whole number is needed"},
      {"1 seed 1.5", "seed: a whole number is needed"},
      {"1 seed 1 2", "seed: a whole number is needed"},
  };
  // The valid first line adds no error and moves the cases down by one, so case i stands on line i
  // + 2. It also shows that one bad line is enough to lose the whole script.
  std::string text = "0 tap 1 1\n";
  for (const auto& c : cases) text += c.line + "\n";
  std::vector<std::string> errors;
  EXPECT_FALSE(Script::Parse(text, "bad.script", errors).has_value());
  // Parsing goes on after an error, one message to a bad line. This has to be an assertion, as the
  // loop below indexes errors by case.
  ASSERT_EQ(errors.size(), std::size(cases)) << ::testing::PrintToString(errors);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string prefix = "bad.script:" + std::to_string(i + 2) + ": ";
    // rfind with position 0 can match only at the start, so this tests the prefix: case 0 must
    // begin with "bad.script:2: ".
    EXPECT_EQ(errors[i].rfind(prefix, 0), 0u) << errors[i];
    EXPECT_NE(errors[i].find(cases[i].error), std::string::npos) << errors[i];
  }

  errors.clear();
  EXPECT_FALSE(Script::Load(dataDir() + "/missing.script", errors).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missing.script: cannot read"), std::string::npos);
}

TEST_F(ScriptTest, AHostLineIsDeliveredInTheFrameItIsDueFor) {
  // Frames of 0.1 s: frame n starts at (n - 1) * 0.1 s, so 0.5 s is the sixth frame.
  Play(Parse("@3 host Receiver hello third\n"
             "0.5 host Receiver hello at half a second\n"
             "0 host Receiver hello first\n"
             "0 host Nobody hello lost\n"),
       8);
  // The lines stand in the text in another order than they fall due; what counts is the frame, 1,
  // 3 and then 6. All the words after the method name arrive as one string.
  EXPECT_EQ(g_events, (std::vector<std::string>{"hello 'first' in frame 1", "hello 'third' in frame 3",
                                                "hello 'at half a second' in frame 6"}));
  EXPECT_TRUE(LogContains("no active object 'Nobody'"));
}

TEST_F(ScriptTest, InputQuitAndRegisteredCommandsRunWhenDue) {
  std::vector<int64_t> probed;
  // The handler runs while the script is parsed. It returns an error text, or an empty string and
  // the action to run when the line is due, so wrong arguments are found before anything plays.
  ScriptCommands::Register("Probe", [&](std::string_view args, std::function<void()>& action) -> std::string {
    if (args != "ok") return "probe: wants 'ok'";
    action = [&] { probed.push_back(Time::frameCount()); };
    return {};
  });
  std::vector<std::string> errors;
  EXPECT_FALSE(Script::Parse("1 probe nope", "p.script", errors).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "p.script:1: probe: wants 'ok'");

  // PROBE finds the command registered as "Probe", so case does not matter. The quit in frame 5
  // ends the run well before the 20 frames, and the line for frame 9 is never reached.
  Play(Parse("@2 key Space\n@4 PROBE ok\n@5 quit 7\n@9 probe ok\n"), 20);
  EXPECT_EQ(g_events, std::vector<std::string>{"space in frame 2"});
  // A line runs before its frame begins, while the frame counter still shows the last one.
  EXPECT_EQ(probed, std::vector<int64_t>{3});
  EXPECT_EQ(framesRun, 5);
  EXPECT_EQ(exitCode, 7);
}

TEST_F(ScriptTest, ASeedLineRestartsTheRandomSequence) {
  std::vector<int> drawn;
  ScriptCommands::Register("probe", [&](std::string_view, std::function<void()>& action) -> std::string {
    action = [&] { drawn.push_back(Random::Range(0, 1000000)); };
    return {};
  });
  // Lines due in the same frame run in the order of the text, so each seed takes effect before the
  // probe beside it. Draws 0 and 1 follow the first seed 42, draw 2 the second, and draw 3 the
  // seed -7.
  Play(Parse("@2 seed 42\n@2 probe\n@3 probe\n@4 seed 42\n@4 probe\n@5 seed -7\n@5 probe\n"), 6);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[2], drawn[0]) << "the same seed, the same draw";
  EXPECT_NE(drawn[1], drawn[0]);
  // The generator is shared, so it is seeded again only after Play, right before the draw that is
  // compared with the script's.
  Random::InitState(-7);
  EXPECT_EQ(drawn[3], Random::Range(0, 1000000));
}

TEST_F(ScriptTest, AScriptFileIsReadAndFinishesWhenItsLastLineHasRun) {
  std::string path = dataDir() + "/run.script";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // Load reads it.
  std::ofstream(path) << "# two lines\n0 host Receiver hello a\n0.2 host Receiver hello b\n";
  std::vector<std::string> errors;
  std::optional<Script> s = Script::Load(path, errors);
  ASSERT_TRUE(s.has_value());
  EXPECT_FALSE(s->finished());
  // No scene is started here, so the host lines have no Receiver to call. They still count as run,
  // which is all that finished looks at.
  s->RunDue(1, 0.0);
  EXPECT_FALSE(s->finished());
  s->RunDue(2, 0.1);
  EXPECT_FALSE(s->finished());
  s->RunDue(3, 0.2);  // 0.1 + 0.1 lands a hair below 0.2 in binary: still due
  EXPECT_TRUE(s->finished());
}

TEST_F(ScriptTest, AWaitHoldsTheScriptUntilTheSceneLoadsAndLaterLinesKeepTheirDistance) {
  std::vector<std::pair<int64_t, double>> probed;
  double now = 0;
  int64_t frame = 0;
  ScriptCommands::Register("probe", [&](std::string_view, std::function<void()>& action) -> std::string {
    // Reads the test's own frame and now at the moment it runs, since no engine frame is stepped
    // here.
    action = [&] { probed.push_back({frame, now}); };
    return {};
  });
  // Steps in 0.5 s up to but not including end; the small margin absorbs rounding. The real clock
  // moves along with now. at3 is called before RunDue, so what it creates is already there for the
  // step at 3 s, which is frame 7.
  auto runUntil = [&](double end, std::function<void()> at3 = nullptr) {
    for (; now < end - 1e-9; now += 0.5, AdvanceRealClock(0.5)) {
      ++frame;
      if (at3 && std::abs(now - 3) < 1e-9) at3();
      script.RunDue(frame, now);
    }
  };
  // Frames of 0.5 s: frame n starts at (n - 1) * 0.5 s. The scene loads at 3 s, two seconds (four
  // frames) after the wait began, so every line still to run comes that much later.
  script = Parse("0.5 probe\n1 waitscene Later\n1 probe\n2 probe\n@4 probe\n");
  runUntil(6, [] { SceneManager::CreateScene("Later"); });
  using P = std::pair<int64_t, double>;
  // The wait lasts from 1 s to 3 s, so the line for 1 s runs at 3 s, the one for 2 s at 4 s in
  // frame 9, and "@4" in frame 8.
  EXPECT_EQ(probed, (std::vector<P>{{2, 0.5}, {7, 3.0}, {8, 3.5}, {9, 4.0}}));
  EXPECT_TRUE(script.finished());

  // A scene that is already there lets the script go on at once; one that never comes holds it
  // for the time limit, with an error, and then the script goes on.
  probed.clear();
  // The new script counts from its own start, so both counters go back to zero. The scene "Later"
  // is still loaded.
  now = 0, frame = 0;
  script = Parse("0 waitscene Later\n0 probe\n0.5 waitscene Never 1\n0.5 probe\n");
  runUntil(3);
  // The wait for "Never" begins at 0.5 s and gives up 1 s later, so the last probe runs at 1.5 s,
  // in frame 4.
  EXPECT_EQ(probed, (std::vector<P>{{1, 0.0}, {4, 1.5}}));
  EXPECT_TRUE(LogContains("scene 'Never' did not load within 1 s"));

  // waitobject holds the same way until an active object of that name exists.
  probed.clear();
  now = 0, frame = 0;
  script = Parse("0.5 waitobject Done\n0.5 probe\n1 waitobject Missing 0.5\n1 probe\n");
  runUntil(4.5, [] { GameObject::Create("Done"); });
  // "Done" appears at 3 s, 2.5 s after its wait began, which moves the second wait from 1 s to 3.5
  // s. That one gives up after 0.5 s, so the last probe runs at 4 s, in frame 9.
  EXPECT_EQ(probed, (std::vector<P>{{7, 3.0}, {9, 4.0}}));
  EXPECT_TRUE(LogContains("object 'Missing' did not appear within 0.5 s"));
}

}  // namespace
