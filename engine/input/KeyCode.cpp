/*
 * Turns a key's name into its KeyCode through a table that is built on first use and then kept for
 * the life of the process. Irregular names are listed by hand, while digits, letters, function
 * keys and mouse buttons are generated by counting up from the first code of each run. A lookup
 * scans the table from the start and ignores case, which is enough for occasional use such as
 * parsing script lines.
 */
#include "engine/input/KeyCode.h"

#include <utility>
#include <vector>

#include "engine/core/Strings.h"

namespace engine {
namespace {

// Returns the shared table by reference; the function-local static makes its construction happen
// once, even if several threads ask first at the same time.
const std::vector<std::pair<KeyCode, std::string>>& Names() {
  static const std::vector<std::pair<KeyCode, std::string>> names = [] {
    std::vector<std::pair<KeyCode, std::string>> v = {
        {KeyCode::None, "None"}, {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},
        {KeyCode::Clear, "Clear"}, {KeyCode::Return, "Return"}, {KeyCode::Pause, "Pause"},
        {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Exclaim, "Exclaim"},
        {KeyCode::DoubleQuote, "DoubleQuote"}, {KeyCode::Hash, "Hash"}, {KeyCode::Dollar, "Dollar"},
        {KeyCode::Percent, "Percent"}, {KeyCode::Ampersand, "Ampersand"}, {KeyCode::Quote, "Quote"},
        {KeyCode::LeftParen, "LeftParen"}, {KeyCode::RightParen, "RightParen"},
        {KeyCode::Asterisk, "Asterisk"}, {KeyCode::Plus, "Plus"}, {KeyCode::Comma, "Comma"},
        {KeyCode::Minus, "Minus"}, {KeyCode::Period, "Period"}, {KeyCode::Slash, "Slash"},
        {KeyCode::Colon, "Colon"}, {KeyCode::Semicolon, "Semicolon"}, {KeyCode::Less, "Less"},
        {KeyCode::Equals, "Equals"}, {KeyCode::Greater, "Greater"}, {KeyCode::Question, "Question"},
        {KeyCode::At, "At"}, {KeyCode::LeftBracket, "LeftBracket"}, {KeyCode::Backslash, "Backslash"},
        {KeyCode::RightBracket, "RightBracket"}, {KeyCode::Caret, "Caret"},
        {KeyCode::Underscore, "Underscore"}, {KeyCode::BackQuote, "BackQuote"},
        {KeyCode::LeftCurlyBracket, "LeftCurlyBracket"}, {KeyCode::Pipe, "Pipe"},
        {KeyCode::RightCurlyBracket, "RightCurlyBracket"}, {KeyCode::Tilde, "Tilde"},
        {KeyCode::Delete, "Delete"}, {KeyCode::KeypadPeriod, "KeypadPeriod"},
        {KeyCode::KeypadDivide, "KeypadDivide"}, {KeyCode::KeypadMultiply, "KeypadMultiply"},
        {KeyCode::KeypadMinus, "KeypadMinus"}, {KeyCode::KeypadPlus, "KeypadPlus"},
        {KeyCode::KeypadEnter, "KeypadEnter"}, {KeyCode::KeypadEquals, "KeypadEquals"},
        {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"},
        {KeyCode::RightArrow, "RightArrow"}, {KeyCode::LeftArrow, "LeftArrow"},
        {KeyCode::Insert, "Insert"}, {KeyCode::Home, "Home"}, {KeyCode::End, "End"},
        {KeyCode::PageUp, "PageUp"}, {KeyCode::PageDown, "PageDown"}, {KeyCode::Numlock, "Numlock"},
        {KeyCode::CapsLock, "CapsLock"}, {KeyCode::ScrollLock, "ScrollLock"},
        {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::RightControl, "RightControl"}, {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightAlt, "RightAlt"}, {KeyCode::LeftAlt, "LeftAlt"},
        {KeyCode::RightCommand, "RightCommand"}, {KeyCode::LeftCommand, "LeftCommand"},
        {KeyCode::Menu, "Menu"},
    };
    // The generated entries rely on each run having consecutive values in the enum; a gap or
    // reordering there would pair names with the wrong keys without any compile error. Here i = 7
    // adds "Alpha7" and "Keypad7", so a bare "7" names no key.
    for (int i = 0; i <= 9; ++i) {
      v.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i));
      v.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i), "Keypad" + std::to_string(i));
    }
    // Letters get one-character names: i = 0 gives "A" and i = 25 gives "Z".
    for (int i = 0; i < 26; ++i)
      v.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i)));
    // The name is one ahead of the offset, since function keys count from 1: i = 0 is "F1" and i =
    // 14 is "F15".
    for (int i = 0; i < 15; ++i)
      v.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), "F" + std::to_string(i + 1));
    // Mouse buttons count from 0, so the last of these is "Mouse6".
    for (int i = 0; i <= 6; ++i)
      v.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i), "Mouse" + std::to_string(i));
    return v;
  }();
  return names;
}

}  // namespace

// The whole name must match, apart from case: "escape" finds Escape, "esc" finds nothing. An
// unknown or empty name gives KeyCode::None, the same result as the listed name "None", so a
// caller cannot tell the two apart from the return value.
KeyCode KeyCodeFromName(std::string_view name) {
  for (auto& [k, n] : Names())
    if (EqualsOrdinalIgnoreCase(n, name)) return k;
  return KeyCode::None;
}

}  // namespace engine
