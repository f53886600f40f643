// TextAdjusterCorvel: rewrites a laid-out UI text so that its lines break where a reader expects.
//
// The UI toolkit wraps a line wherever it is full. In mixed Chinese, Latin and number text that
// puts closing punctuation at the start of a line, opening punctuation at its end, splits numbers
// from their units and Latin words in two. Fix() first turns every plain space into a no-break
// space (U+00A0, which the layout never breaks next to), then walks the laid-out lines and inserts
// plain spaces just before the characters that must move to the next line (and "- " inside a
// Latin word), storing the text back after every change so that it is laid out again. The
// layout lets a break after a plain space win over every later CJK break on a full line, which
// is what makes one inserted space decide where the line ends.
//
// This class is the walk; a subclass supplies the character classes (ChineseTextAjusterCorvel).
// The wrap width is the text's current width: callers bring the canvases' layout up to date
// before calling Fix, and store its result into the text again.
//
// Indices are UTF-16 code units, as the layout's line starts are; the helpers therefore take
// UTF-16 text, and the character tests look at one code unit. Character classes are plain
// predicates rather than regular expressions: the standard regex library's "\s" and ranges follow
// the process locale, and the walk tests characters many times per pass.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ui {
class Text;
}

namespace globe {

class TextAdjusterCorvel : public engine::MonoBehaviour {
 public:
  // Adjusts the text in place (every intermediate text is stored into it) and returns the result.
  virtual std::string Fix(engine::ui::Text* text);
  // Character classes of the language; each looks at one UTF-16 code unit.
  virtual bool IsAlphaOrNumber(char16_t c) const = 0;
  virtual bool IsNotAllowedBeginChars(char16_t c) const = 0;
  virtual bool IsNotAllowedEndChars(char16_t c) const = 0;
  virtual bool IsNumbersType(char16_t c) const = 0;
  // The last index at or before start whose character does not belong to a number run.
  virtual int GetLastNonNumbersAndSpacesIndex(const std::u16string& text, int start) const = 0;

 protected:
  // Lays the text out at its current width (through its preferred height) and returns the number
  // of lines; LineStarts then gives each line's first UTF-16 index.
  static int GetLineCount(engine::ui::Text* text);
  static std::vector<int> LineStarts(engine::ui::Text* text);
  // The first index of the text from the start of line `line + 1`, or the text's length when
  // `line` is the last one.
  static int LineEnd(engine::ui::Text* text, int line, int length);
  // Keeps the first `index` units and removes every plain space (U+0020) from the rest; outside
  // the text, the text unchanged.
  static std::u16string RemoveLineBreakAfterIndex(const std::u16string& text, int index);
  // Walking down from start, the first index whose unit fails test; -1 when the text is empty,
  // start lies outside it or every unit down to 0 passes.
  static int GetLastNonIndex(const std::u16string& text, int start, const std::function<bool(char16_t)>& test);
  static bool IsAlpha(char16_t c);
  // Unicode white space as the runtime's "\s" matches it (U+00A0 and U+3000 included).
  static bool IsSpace(char16_t c);

  // The text inserted at index; an index between the halves of a surrogate pair moves before the
  // pair so that no character is cut.
  static std::u16string InsertAt(const std::u16string& text, int index, const std::u16string& what);
  // The component's text as UTF-16, and storing UTF-16 text into it (which lays it out again).
  static std::u16string Read(const engine::ui::Text* text);
  static void Store(engine::ui::Text* text, const std::u16string& value);
};

}  // namespace globe
