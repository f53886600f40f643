// The player's script: timed input, host messages and other commands, read from a file.
//
//   # tap the download button, then ask for the Earth scene
//   0.5   tap 540 1200
//   2     host SceneRoot loadScene Earth
//   @300  quit
//
// One command a line: WHEN COMMAND [ARGUMENTS], words separated by spaces or tabs.
//   WHEN      seconds of game time from the start of the run (a decimal number >= 0), or @N, the
//             frame number N (>= 1). A line runs just before the first frame that starts at or
//             after its time (frame n starts at the sum of the n - 1 frame times before it), so
//             "0" and "@1" run before the first frame. Lines need not be in time order; lines due
//             before the same frame run in the order of the file.
//   host OBJECT METHOD [ARGUMENT]
//             a host message (the line form of engine/platform/HostChannel.h: the argument is the
//             rest of the line; with tabs, tab-separated fields). It is posted and delivered in
//             that frame's main-loop drain, exactly as a message from the host would be.
//   quit [CODE]
//             asks the application to quit after that frame, with exit code CODE (0-255, default 0)
//   seed N    restarts the engine's shared random sequence from the whole number N
//             (Random::InitState), so what a run draws at random is the same on every run
//   waitscene NAME [SECONDS]
//             holds the script until a scene named NAME is loaded (at most SECONDS of real time,
//             default 30; past that an error is logged and the script goes on). No other line
//             runs meanwhile, and every line not yet run is due that much later: times after a
//             wait count as if the scene had loaded at once. Loads and downloads run in real
//             time while frames may run faster, so a script waits for them instead of guessing.
//   waitobject NAME [SECONDS]
//             the same, until an active object named NAME exists (a panel a transfer shows when
//             it is done, for example)
//   an input command
//             tap, press, move, release, cancel, drag, pinch, key, keydown, keyup, mouse,
//             mousedown, mouseup, click, scroll, wait: the input script line format of
//             engine/input/Input.h, handed to the input injector when due
//   a registered command
//             whatever another area adds with ScriptCommands::Register (the renderer's
//             `screenshot FILE.png`, the AR simulation's `ar ...`)
// Command names ignore case; blanks at the end of a line are dropped. Blank lines and lines whose first non-blank character is '#' are
// comments; there are no comments after a command (a '#' there is part of its arguments).
//
// Every line is checked when the script is read: a bad line is reported as FILE:LINE: what is
// wrong, every bad line of the file is reported, and the script is refused as a whole (the
// globe executable then refuses to start, with exit code 2). A line that fails when it runs (a
// command that throws, a host message that is not delivered, a waitscene whose scene does not
// load in time) is logged and counted (failures()), and fails the run of the player it is
// attached to (Player::ReportFailure: the exit code is not 0).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Player;

// Commands other areas add to the script. A parser checks its arguments when the script is read
// and returns "" with the action to run when due, or an error text. Registration is wiring (done
// once, by a library's registration call) and is not undone by engine::ResetProcessState().
class ScriptCommands {
 public:
  using Parser = std::function<std::string(std::string_view arguments, std::function<void()>& action)>;
  // Adds or replaces a command (name in lower case). Main thread.
  static void Register(const std::string& name, Parser parser);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
};

class Script {
 public:
  struct Line {
    int number = 0;           // line number in the file (1-based)
    double seconds = -1;      // due time in seconds, or -1
    int64_t frame = -1;       // due frame, or -1
    std::string command;      // lower case
    std::string arguments;    // the rest of the line after the command and its blanks
    std::function<void()> action;
  };

  // Reads script text; fileName names it in error texts. nullopt when a line is bad, with every
  // problem appended to errors as "FILE:LINE: text".
  static std::optional<Script> Parse(std::string_view text, const std::string& fileName, std::vector<std::string>& errors);
  // Reads a script file (errors as Parse, or "FILE: cannot read the file").
  static std::optional<Script> Load(const std::string& path, std::vector<std::string>& errors);

  // Runs, in file order, every line not yet run that is due before the frame numbered `frame`
  // (1-based) that starts at gameTime seconds. A throwing command is logged. Main thread.
  void RunDue(int64_t frame, double gameTime);
  // Makes the player run the script: a frame hook calls RunDue before each frame.
  void Attach(Player& player);
  // Whether every line has run.
  bool finished() const;
  // Lines that failed when they ran.
  int failures() const { return state_->failures; }
  const std::vector<Line>& lines() const { return state_->lines; }

 private:
  struct State {
    std::string fileName;
    std::vector<Line> lines;
    std::vector<bool> done;
    size_t remaining = 0;
    // A running waitscene or waitobject: the scene or object, since when, for how long at most;
    // and what earlier waits have added to the due times of later lines.
    bool holding = false;
    bool holdForObject = false;
    std::string holdName;
    double holdSeconds = 0, holdLimit = 0;
    double holdRealStart = 0;  // real time at the start of the wait (the limit counts real time)
    int64_t holdFrame = 0;
    double offsetSeconds = 0;
    int64_t offsetFrames = 0;
    int failures = 0;
    Player* player = nullptr;  // the player it is attached to, told of each failure
  };
  static constexpr double kDefaultWaitSceneSeconds = 30;
  static void Failed(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
