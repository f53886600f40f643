/*
 * Turns script text into checked lines and runs them as the player's frames come due.
 * Script::Parse goes line by line through ParseWhen and ParseCommand, which leave a due time and
 * an action in each Line, and it gives back a script only when no line is bad. Attach then
 * installs a frame hook that calls RunDue, where lines are started, waits hold the rest back and
 * failures are counted. Copies of a Script share one State, so the hook's progress shows in the
 * caller's copy. Registered parsers live in a separate table behind a mutex and must be there
 * before a script that uses them is parsed.
 */
#include "engine/player/Script.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Format.h"
#include "engine/core/Boundary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostChannel.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/MainLoop.h"

namespace engine {
namespace {

struct Commands {
  std::mutex mutex;  // an embedding host may register the libraries from its own thread
  // Keys are lower case: Register, Unregister and Has lower the name they are given, and Parse
  // lowers the command word before the lookup.
  std::map<std::string, ScriptCommands::Parser> parsers;
};

Commands& C() {
  // Built on first use, so a registration made during static initialisation of another source file
  // still finds a constructed table.
  static Commands c;
  return c;
}

// Changes ASCII letters only and ignores the locale; the bytes of UTF-8 text pass through
// unchanged.
std::string Lower(std::string s) {
  for (auto& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off the first word; `rest` is what follows it and its blanks.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  // Both results are views into the caller's text and live no longer than it. "  tap 5 6" gives
  // "tap" and leaves "5 6"; blank text gives two empty views. Since blanks after the word are
  // skipped too, an empty rest means that no further word follows.
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  size_t start = i;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  std::string_view word = text.substr(start, i - start);
  while (i < text.size() && IsBlank(text[i])) ++i;
  rest = text.substr(i);
  return word;
}

// Sets either line.frame or line.seconds and leaves the other at -1, which is how RunDue tells the
// two kinds apart.
std::string ParseWhen(std::string_view word, Script::Line& line) {
  if (!word.empty() && word[0] == '@') {
    std::optional<int64_t> frame = TryParseLong(word.substr(1));
    // A bare "@" is refused, and so is a signed number such as "@+5", whether or not the number
    // parser would take the sign.
    if (!frame || *frame < 1 || word.size() < 2 || word[1] == '+' || word[1] == '-') {
      return "'" + std::string(word) + "' is not a frame number (@1, @2, ...)";
    }
    line.frame = *frame;
    return {};
  }
  std::optional<double> seconds = TryParseDouble(word);
  // NaN and infinity must be refused here: the comparison in RunDue would never hold for them, so
  // the line would never come due.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
    return "'" + std::string(word) + "' is not a time (seconds >= 0, or @FRAME)";
  }
  line.seconds = *seconds;
  return {};
}

std::string ParseQuit(std::string_view args, std::function<void()>& action) {
  int code = 0;
  if (!args.empty()) {
    std::string_view rest;
    std::string_view word = FirstWord(args, rest);
    std::optional<int> parsed = TryParseInt(word);
    // A non-empty rest means a second word, so "quit 3" passes while "quit 3 4" and "quit 256" are
    // refused.
    if (!rest.empty() || !parsed || *parsed < 0 || *parsed > 255) {
      return "quit: the exit code must be a whole number from 0 to 255, not '" + std::string(args) + "'";
    }
    code = *parsed;
  }
  action = [code] { Application::Quit(code); };
  return {};
}

// seed N: restarts the shared random sequence, so a walk-through that draws at random draws the
// same each run.
std::string ParseSeed(std::string_view args, std::function<void()>& action) {
  std::string_view rest;
  std::optional<int> seed = TryParseInt(FirstWord(args, rest));
  if (!seed || !rest.empty()) return "seed: a whole number is needed (seed N), not '" + std::string(args) + "'";
  // The seed is applied when the line comes due; reading a script leaves the random sequence as it
  // was.
  action = [n = *seed] { Random::InitState(n); };
  return {};
}

// The parsed message serves only as a check here and is dropped; PostHostLine parses the same
// arguments again when the line is due.
std::string ParseHost(std::string_view args, std::function<void()>& action) {
  Result<HostMessage> m = HostChannel::ParseLine(args);
  if (!m) return "host: " + m.Error() + " (host OBJECT METHOD [ARGUMENT])";
  action = [] {};  // posted by RunDue, which sees whether it is delivered
  return {};
}

// A host line's message goes through the main loop as the host's would; its delivery is the
// line's outcome.
void PostHostLine(const Script::Line& line, const std::function<void()>& failed) {
  Result<HostMessage> m = HostChannel::ParseLine(line.arguments);
  if (!m) return failed();  // checked when the script was read
  // The closure owns the message and the callback, because it runs later, when RunDue has already
  // moved on from this line.
  MainLoop::Post([m = std::move(*m), failed] {
    if (HostChannel::Deliver(m) != HostDelivery::Delivered) failed();
  });
}

// waitscene / waitobject NAME [SECONDS]: checked here, carried out by RunDue, which owns the
// script's clock.
std::string ParseWait(const std::string& command, std::string_view args, std::function<void()>& action) {
  const char* what = command == "waitscene" ? "a scene" : "an object";
  std::string_view rest;
  std::string_view name = FirstWord(args, rest);
  if (name.empty()) return command + ": " + what + " name is needed (" + command + " NAME [SECONDS])";
  if (!rest.empty()) {
    std::string_view after;
    std::string_view word = FirstWord(rest, after);
    std::optional<double> seconds = TryParseDouble(word);
    // Zero is refused as well: RunDue would find such a limit used up at its next call and count a
    // failure.
    if (!after.empty() || !seconds || !std::isfinite(*seconds) || *seconds <= 0) {
      return command + ": the time limit must be a number of seconds > 0, not '" + std::string(rest) + "'";
    }
  }
  action = [] {};
  return {};
}

std::string ParseCommand(Script::Line& line) {
  // The built-in commands are matched first, so registering a parser under one of their names has
  // no effect on scripts.
  if (line.command == "waitscene" || line.command == "waitobject") return ParseWait(line.command, line.arguments, line.action);
  if (line.command == "host") return ParseHost(line.arguments, line.action);
  if (line.command == "quit") return ParseQuit(line.arguments, line.action);
  if (line.command == "seed") return ParseSeed(line.arguments, line.action);
  // The parser is copied out under the lock and called after its release, so a parser may itself
  // use ScriptCommands without deadlocking on the mutex.
  ScriptCommands::Parser registered;
  {
    std::lock_guard lock(C().mutex);
    auto it = C().parsers.find(line.command);
    if (it != C().parsers.end()) registered = it->second;
  }
  if (registered) {
    std::string error = registered(line.arguments, line.action);
    if (error.empty() && !line.action) error = line.command + ": the command gave nothing to run";
    return error;
  }
  InputCommand input;
  std::string error = ParseInputScriptLine(line.command + " " + line.arguments, input);
  // The input parser's own text is replaced here because it cannot know of the script's other
  // commands. Its other errors, such as bad arguments, pass through as they are.
  if (error.rfind("unknown command", 0) == 0) {
    return "unknown command '" + line.command + "' (host, quit, seed, an input command or a command of this build)";
  }
  if (!error.empty()) return error;
  line.action = [input] { ApplyInputCommand(input); };
  return {};
}

}  // namespace

void ScriptCommands::Register(const std::string& name, Parser parser) {
  std::lock_guard lock(C().mutex);
  C().parsers[Lower(name)] = std::move(parser);
}

// Scripts already parsed keep working, since each Line holds its own action and the table is not
// consulted again when it runs.
void ScriptCommands::Unregister(const std::string& name) {
  std::lock_guard lock(C().mutex);
  C().parsers.erase(Lower(name));
}

bool ScriptCommands::Has(const std::string& name) {
  std::lock_guard lock(C().mutex);
  return C().parsers.count(Lower(name)) > 0;
}

std::optional<Script> Script::Parse(std::string_view text, const std::string& fileName, std::vector<std::string>& errors) {
  Script script;
  script.state_->fileName = fileName;
  bool ok = true;
  int number = 0;
  size_t pos = 0;
  // The <= gives empty text, or the empty piece after a final newline, one pass; the end ==
  // text.size() breaks then stop the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // The carriage return goes before the blanks, so "quit  " followed by CR LF is trimmed down to
    // "quit".
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    while (!raw.empty() && IsBlank(raw.back())) raw.remove_suffix(1);
    std::string_view rest;
    std::string_view when = FirstWord(raw, rest);
    if (when.empty() || when[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      errors.push_back(fileName + ":" + std::to_string(number) + ": " + why);
      ok = false;
    };
    Line line;
    line.number = number;
    if (std::string error = ParseWhen(when, line); !error.empty()) {
      fail(error);
    } else {
      std::string_view arguments;
      std::string_view command = FirstWord(rest, arguments);
      if (command.empty()) {
        fail("a time with no command");
      } else {
        line.command = Lower(std::string(command));
        line.arguments = std::string(arguments);
        if (std::string error = ParseCommand(line); !error.empty()) fail(error);
        else script.state_->lines.push_back(std::move(line));
      }
    }
    if (end == text.size()) break;
  }
  // One bad line discards the good ones as well, but only after the whole text has been read, so
  // errors holds every problem.
  if (!ok) return std::nullopt;
  script.state_->done.assign(script.state_->lines.size(), false);
  script.state_->remaining = script.state_->lines.size();
  return script;
}

std::optional<Script> Script::Load(const std::string& path, std::vector<std::string>& errors) {
  Result<std::string> text = ReadFile(path);
  if (!text) {
    errors.push_back(path + ": cannot read the file");
    return std::nullopt;
  }
  return Parse(*text, path, errors);
}

void Script::RunDue(int64_t frame, double gameTime) {
  State& s = *state_;
  if (s.holding) {
    // Looked up before the limit is tested, so a scene or object that is there by now counts as a
    // success even if the time has also run out.
    const bool loaded = s.holdForObject ? GameObject::Find(s.holdName) != nullptr : SceneManager::IsSceneLoaded(s.holdName);
    // The limit is real time: the load runs in real time, however fast the frames go.
    if (!loaded && Time::realtimeSinceStartupAsDouble() - s.holdRealStart < s.holdLimit) return;
    if (!loaded) {
      Log::Error("script " + s.fileName + ": " + (s.holdForObject ? "object '" : "scene '") + s.holdName +
                 (s.holdForObject ? "' did not appear within " : "' did not load within ") + Format("{0}", s.holdLimit) +
                 " s; the script goes on");
      Failed(state_);
    }
    // Later lines keep their distance to the wait: the time spent waiting is added to them.
    s.offsetSeconds += gameTime - s.holdSeconds;
    s.offsetFrames += frame - s.holdFrame;
    s.holding = false;
  }
  // Scans from the top on each call because due times may be in any order in the file; done skips
  // what has already started.
  for (size_t i = 0; i < s.lines.size(); ++i) {
    if (s.done[i]) continue;
    const Line& line = s.lines[i];
    // The small tolerance absorbs rounding in summed frame times: 0.1 added ten times gives
    // slightly less than 1, yet a line at 1 s must run before that frame.
    bool due = line.frame >= 0 ? frame >= line.frame + s.offsetFrames
                               : gameTime + 1e-9 >= line.seconds + s.offsetSeconds;
    if (!due) continue;
    // Marked before the action runs, so a line that throws is not tried again on the next frame.
    s.done[i] = true;
    s.remaining -= 1;
    Log::Info("script " + s.fileName + ":" + std::to_string(line.number) + ": " + line.command +
              (line.arguments.empty() ? "" : " " + line.arguments));
    if (line.command == "waitscene" || line.command == "waitobject") {
      std::string_view rest;
      std::string name(FirstWord(line.arguments, rest));
      const bool forObject = line.command == "waitobject";
      // When the target is already there, no hold begins and the lines after it can still run in
      // this same frame.
      if (forObject ? GameObject::Find(name) != nullptr : SceneManager::IsSceneLoaded(name)) continue;
      s.holding = true;
      s.holdForObject = forObject;
      s.holdName = name;
      // FirstWord takes its text by value, so rest can be both input and output.
      s.holdLimit = rest.empty() ? kDefaultWaitSceneSeconds : TryParseDouble(FirstWord(rest, rest)).value_or(kDefaultWaitSceneSeconds);
      s.holdSeconds = gameTime;
      s.holdRealStart = Time::realtimeSinceStartupAsDouble();
      s.holdFrame = frame;
      // Leaves the remaining lines, even those already due, for the call that ends the wait.
      return;
    }
    if (line.command == "host") {
      // The posted message may run after the script is gone. A weak pointer does not keep the
      // State alive for it, and a failure reported then is dropped.
      std::weak_ptr<State> weak = state_;
      PostHostLine(line, [weak] {
        if (auto st = weak.lock()) Failed(st);
      });
    } else if (!Guard("script", [&] { return s.fileName + ":" + std::to_string(line.number); }, line.action)) {
      Failed(state_);
    }
  }
}

// Takes the State instead of a Script so that a posted host message can report through it. Without
// an attached player, the failure is only counted.
void Script::Failed(const std::shared_ptr<State>& state) {
  state->failures += 1;
  if (state->player) state->player->ReportFailure();
}

void Script::Attach(Player& player) {
  Player* p = &player;
  state_->player = p;
  // The hook keeps its own copy, which shares state_, so the caller may drop its Script, or keep
  // it to read finished() and failures().
  Script self = *this;
  player.AddFrameHook([self, p](int64_t frame) mutable { self.RunDue(frame, p->gameTime()); });
}

bool Script::finished() const { return state_->remaining == 0; }

}  // namespace engine
