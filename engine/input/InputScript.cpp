// The input script line format (see Input.h): parsing and applying one line.
#include <cmath>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// One command's grammar: the lower-case word that selects it, the kind it produces and the
// inclusive range of argument words allowed after that word.
struct Form {
  const char* name;
  InputCommand::Kind kind;
  int minArgs;
  int maxArgs;
};

// A new command needs a row here, a case in the parser's switch and one in ApplyInputCommand.
// Names must be lower case, because the typed word is lowered before it is compared. In each row
// the two counts are equal or differ by one, which is what lets Expected write them as "5 or 6".
constexpr Form kForms[] = {
    {"tap", InputCommand::Kind::Tap, 2, 3},         {"press", InputCommand::Kind::Press, 2, 3},
    {"move", InputCommand::Kind::Move, 2, 3},       {"release", InputCommand::Kind::Release, 0, 1},
    {"cancel", InputCommand::Kind::Cancel, 0, 1},   {"drag", InputCommand::Kind::Drag, 5, 6},
    {"pinch", InputCommand::Kind::Pinch, 5, 5},     {"key", InputCommand::Kind::Key, 1, 1},
    {"keydown", InputCommand::Kind::KeyDown, 1, 1}, {"keyup", InputCommand::Kind::KeyUp, 1, 1},
    {"mouse", InputCommand::Kind::Mouse, 2, 2},     {"mousedown", InputCommand::Kind::MouseDown, 0, 1},
    {"mouseup", InputCommand::Kind::MouseUp, 0, 1}, {"click", InputCommand::Kind::Click, 2, 3},
    {"scroll", InputCommand::Kind::Scroll, 1, 2},   {"wait", InputCommand::Kind::Wait, 1, 1},
};

// Builds the wrong-count message from the table row, so the text follows the limits. "drag 1 2 3"
// gives "drag: expected 5 or 6 values, got 3", and a bare "key" gives "key: expected 1 value, got
// 0".
std::string Expected(const Form& s, size_t got) {
  std::string want = s.minArgs == s.maxArgs ? std::to_string(s.minArgs)
                                            : std::to_string(s.minArgs) + " or " + std::to_string(s.maxArgs);
  return std::string(s.name) + ": expected " + want + (s.minArgs == 1 && s.maxArgs == 1 ? " value" : " values") + ", got " +
         std::to_string(got);
}

// Reads the argument words in order, remembering the first error.
class Args {
 public:
  // Only references are kept, so the form and the word list must outlive this object and the list
  // must not change while it is being read.
  Args(const Form& form, const std::vector<std::string>& words) : form_(form), words_(words) {}

  // After an earlier failure the word is still consumed but yields 0, so callers can read a whole
  // argument list and check error() once at the end. Infinity and NaN are rejected along with
  // unparsable text.
  float Number() {
    const std::string& w = Next();
    if (!error_.empty()) return 0.0f;
    std::optional<float> v = TryParseFloat(w);
    if (!v || !std::isfinite(*v)) Fail("'" + w + "' is not a number");
    return v.value_or(0.0f);
  }
  // `what` names the argument in the error: "wait 0" gives "wait: frames must be a whole number >=
  // 1, not '0'".
  int Whole(const char* what, int min) {
    const std::string& w = Next();
    if (!error_.empty()) return 0;
    std::optional<int> v = TryParseInt(w);
    if (!v || *v < min) {
      Fail(std::string(what) + " must be a whole number >= " + std::to_string(min) + ", not '" + w + "'");
      return 0;
    }
    return *v;
  }
  int Button() {
    const std::string& w = Next();
    if (!error_.empty()) return 0;
    std::optional<int> v = TryParseInt(w);
    if (!v || *v < 0 || *v > 2) {
      Fail("button must be 0, 1 or 2, not '" + w + "'");
      return 0;
    }
    return *v;
  }
  // KeyCode::None doubles as the lookup's failure value, so the word "None" is reported as an
  // unknown key too.
  KeyCode Key() {
    const std::string& w = Next();
    if (!error_.empty()) return KeyCode::None;
    KeyCode k = KeyCodeFromName(w);
    if (k == KeyCode::None) Fail("unknown key '" + w + "'");
    return k;
  }
  // Tells whether an optional trailing argument was given. Ask before reading it, since reading
  // past the end would parse an empty word and record an error instead of keeping the default.
  bool More() const { return next_ < words_.size(); }
  const std::string& error() const { return error_; }

 private:
  // Returns a reference in both cases, so the empty fallback has to be static to outlive the call.
  const std::string& Next() {
    static const std::string kEmpty;
    if (next_ >= words_.size()) return kEmpty;
    return words_[next_++];
  }
  // The first failure wins: "tap x y" reports 'x' and never mentions 'y'.
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = std::string(form_.name) + ": " + why;
  }
  const Form& form_;
  const std::vector<std::string>& words_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace

std::string ParseInputScriptLine(std::string_view line, InputCommand& out) {
  // Reset first, so every error return below leaves the caller with Kind::None and not a
  // half-filled or stale command.
  out = InputCommand{};
  std::string trimmed = Trim(line);
  // This return also guarantees at least one word for words.front() below.
  if (trimmed.empty() || trimmed[0] == '#') return {};
  std::vector<std::string> words = SplitAny(trimmed, " \t", SplitOptions::RemoveEmptyEntries);
  std::string name = words.front();
  // Only the copy is lowered; words.front() keeps the typed spelling for the unknown-command
  // message.
  for (auto& ch : name) ch = static_cast<char>(ToLowerInvariant(static_cast<unsigned char>(ch)));
  const Form* form = nullptr;
  for (auto& s : kForms)
    if (name == s.name) form = &s;
  if (!form) return "unknown command '" + words.front() + "'";
  words.erase(words.begin());
  // Checked once here, after the command word is removed, so the cases below can read their
  // required arguments unconditionally and need More() only for the optional last one.
  if (static_cast<int>(words.size()) < form->minArgs || static_cast<int>(words.size()) > form->maxArgs)
    return Expected(*form, words.size());

  // Filled separately and copied to `out` only after everything has parsed.
  InputCommand c;
  c.kind = form->kind;
  Args a(*form, words);
  switch (form->kind) {
    case InputCommand::Kind::Tap:
    case InputCommand::Kind::Press:
    case InputCommand::Kind::Move:
      c.a.x = a.Number();
      c.a.y = a.Number();
      if (a.More()) c.id = a.Whole("finger", 0);
      break;
    case InputCommand::Kind::Release:
    case InputCommand::Kind::Cancel:
      if (a.More()) c.id = a.Whole("finger", 0);
      break;
    case InputCommand::Kind::Drag:
      c.a.x = a.Number();
      c.a.y = a.Number();
      c.b.x = a.Number();
      c.b.y = a.Number();
      c.frames = a.Whole("frames", 1);
      if (a.More()) c.id = a.Whole("finger", 0);
      break;
    case InputCommand::Kind::Pinch:
      c.a.x = a.Number();
      c.a.y = a.Number();
      c.d0 = a.Number();
      c.d1 = a.Number();
      c.frames = a.Whole("frames", 1);
      // A bad number is left for the common check after the switch, so it is reported in
      // preference to this one. A distance of 0 is accepted.
      if (a.error().empty() && (c.d0 < 0 || c.d1 < 0)) return "pinch: distances must not be negative";
      break;
    case InputCommand::Kind::Key:
    case InputCommand::Kind::KeyDown:
    case InputCommand::Kind::KeyUp:
      c.key = a.Key();
      break;
    case InputCommand::Kind::Mouse:
      c.a.x = a.Number();
      c.a.y = a.Number();
      break;
    case InputCommand::Kind::MouseDown:
    case InputCommand::Kind::MouseUp:
      if (a.More()) c.id = a.Button();
      break;
    case InputCommand::Kind::Click:
      c.a.x = a.Number();
      c.a.y = a.Number();
      if (a.More()) c.id = a.Button();
      break;
    case InputCommand::Kind::Scroll:
      // The vertical amount comes first in the line, the reverse of a position: "scroll 1 2" gives
      // y = 1 and x = 2, and "scroll 1" leaves x at 0.
      c.a.y = a.Number();
      if (a.More()) c.a.x = a.Number();
      break;
    case InputCommand::Kind::Wait:
      c.frames = a.Whole("frames", 1);
      break;
    case InputCommand::Kind::None:
      break;
  }
  if (!a.error().empty()) return a.error();
  out = c;
  return {};
}

// Does no range checks of its own; the parser has already enforced frames >= 1, finger >= 0 and
// button 0 to 2, so a command filled in by hand should keep to the same limits. Kind::None does
// nothing.
void ApplyInputCommand(const InputCommand& c) {
  switch (c.kind) {
    case InputCommand::Kind::None: break;
    case InputCommand::Kind::Tap: InputInjector::Tap(c.a, c.id); break;
    case InputCommand::Kind::Press: InputInjector::Press(c.a, c.id); break;
    case InputCommand::Kind::Move: InputInjector::Move(c.a, c.id); break;
    case InputCommand::Kind::Release: InputInjector::Release(c.id); break;
    case InputCommand::Kind::Cancel: InputInjector::Cancel(c.id); break;
    case InputCommand::Kind::Drag: InputInjector::Drag(c.a, c.b, c.frames, c.id); break;
    case InputCommand::Kind::Pinch: InputInjector::Pinch(c.a, c.d0, c.d1, c.frames); break;
    case InputCommand::Kind::Key: InputInjector::Key(c.key); break;
    case InputCommand::Kind::KeyDown: InputInjector::KeyDown(c.key); break;
    case InputCommand::Kind::KeyUp: InputInjector::KeyUp(c.key); break;
    case InputCommand::Kind::Mouse: InputInjector::MouseMove(c.a); break;
    case InputCommand::Kind::MouseDown: InputInjector::MouseDown(c.id); break;
    case InputCommand::Kind::MouseUp: InputInjector::MouseUp(c.id); break;
    case InputCommand::Kind::Click: InputInjector::Click(c.a, c.id); break;
    case InputCommand::Kind::Scroll: InputInjector::Scroll(c.a); break;
    case InputCommand::Kind::Wait: InputInjector::Wait(c.frames); break;
  }
}

// Parsing changes no sensor state; that happens when the caller runs `action`. On an error
// `action` is left as it was, so check the returned text before running it.
std::string ParseGyroScriptArguments(std::string_view arguments, std::function<void()>& action) {
  std::vector<std::string> words = SplitAny(arguments, " \t", SplitOptions::RemoveEmptyEntries);
  if (words.size() == 1 && (ToLowerInvariant(words[0]) == "off" || ToLowerInvariant(words[0]) == "on")) {
    bool on = ToLowerInvariant(words[0]) == "on";
    // With the attitude omitted, SetGyro falls back to the identity, so "on" also discards any
    // attitude simulated before.
    action = [on] { InputInjector::SetGyro(on); };
    return {};
  }
  if (words.size() != 3) return "gyro: takes off, on or RX RY RZ";
  float v[3] = {0, 0, 0};
  for (size_t i = 0; i < 3; ++i) {
    std::optional<float> n = TryParseFloat(words[i]);
    if (!n || !std::isfinite(*n)) return "gyro: '" + words[i] + "' is not a number";
    v[i] = *n;
  }
  // The quaternion is computed now and captured by value, so the action can run long after
  // `arguments` is gone.
  action = [a = Quaternion::Euler(v[0], v[1], v[2])] { InputInjector::SetGyro(true, a); };
  return {};
}

// A line that fails to parse queues nothing. Comments and blank lines return "" as well, so an
// empty result does not mean that input was queued.
std::string RunInputScriptLine(std::string_view line) {
  InputCommand c;
  std::string error = ParseInputScriptLine(line, c);
  if (error.empty()) ApplyInputCommand(c);
  return error;
}

}  // namespace engine
