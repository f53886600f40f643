// TextLayout: breaks a plain text into lines at a width and places its characters.
//
// LayoutText(text, settings) answers what the UI text and the line-break adjusters ask: the lines
// (first character, length, width), the line count, the line starts, the preferred width and
// height, and the pen position of every character for hit testing. Indices and lengths count
// UTF-16 code units (a character outside the BMP, such as an emoji, is one character of 2 units),
// as the original runtime's strings did. Markup is not interpreted: "<b>" is three characters.
//
// Units and coordinates: pixels; x to the right from the left edge of the layout rectangle
// (settings.width wide), y downwards from its top edge (settings.height high).
//
// Character widths: a character advances by its glyph's advance (plus the font's kerning with the
// character before it on the same line) plus the character spacing, which is given in 1/100 em
// (characterSpacing 10 at font size 20 adds 2 px) and goes between characters: a line's width
// ends at its last character's advance. Zero-width characters (line breaks, U+200B-U+200F, U+2060,
// U+FEFF, U+00AD, control characters) get no spacing. U+00A0 is as wide as U+0020; a tab is as
// wide as four U+0020 (no tab stops).
//
// Break rules (wrap mode Wrap), a break opportunity being a position between two characters:
//   - After U+0020, a tab or U+200B, never before them: a run of spaces stays at the end of the
//     earlier line and hangs there: it never makes a line overflow, and it is not counted in the
//     line's width (nor in the preferred width, nor in alignment). Spaces that begin a line (an
//     indent) are no break opportunity: they stay with what follows them.
//   - Before and after every CJK character (IsCjkCharacter): ideographs, kana, Hangul syllables,
//     CJK symbols and punctuation (U+3000 included) and the full-width forms.
//   - After a hyphen (U+002D, U+2010) that follows a character other than a space on the same
//     line and is followed by something other than an ASCII digit ("well-|known", but "-5", "2-3").
//   - Never next to U+00A0, U+2007, U+202F, U+2060 or U+FEFF (they glue both neighbours), and
//     never before a combining mark, U+200C/U+200D, a variation selector or an emoji modifier.
//   - Latin letters, digits and punctuation are word characters: they break only at the
//     opportunities above.
// A line takes characters while they fit (x + advance <= width). The first character that does not
// fit ends the line at the line's last break after a space (tab, U+200B) if it has one, else at its
// last CJK or hyphen break, else right before that character, which then starts the next line.
// Spaces win over later CJK breaks on purpose: the line-break adjusters turn every space into
// U+00A0 and then insert one plain space exactly where a line must end, which works only if that
// space decides the break even when CJK characters after it would still fit.
// The first character of a line is always placed, so a character wider than the width occupies a
// line of its own. "\n", "\r\n" and a lone "\r" end a line; they belong to the line they end
// ("\r\n" is 2 units of it), and a text ending in one has a last, empty line starting at the
// text's length. An empty text has no lines. Wrap mode Overflow breaks only at line breaks.
//
// Heights: every line box is lineHeight x lineSpacing high (the font's line height), so the
// preferred height is lines x lineHeight x lineSpacing; the baseline sits in the middle of the
// box's leading: topY + (boxHeight - ascent - descent) / 2 + ascent. The preferred width is the
// width of the widest line of the text laid out without wrapping.
//
// Alignment moves lines only: horizontally by (width - line width) x 0, 1/2 or 1, and the block
// of all lines vertically by (height - preferred height) x 0, 1/2 or 1, whether they overflow or
// not.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

// Where text sits in its rectangle (the original engine's order, so stored values map one to one).
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// Whether lines wrap at the width (Wrap) or run past it (Overflow).
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Whether lines below the height are dropped from the visible lines (Truncate) or kept (Overflow).
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
  const IFont* font = nullptr;  // nullptr: DefaultFont()
  float fontSize = 14.0f;       // em size in pixels
  float lineSpacing = 1.0f;     // multiplies the font's line height
  float characterSpacing = 0.0f;  // extra advance per character, 1/100 em
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float width = 0.0f;   // the rectangle: wrap width and horizontal alignment
  float height = 0.0f;  // the rectangle: vertical alignment and visible lines
};

struct LineInfo {
  int startCharIdx = 0;  // UTF-16 index of the line's first character
  int length = 0;        // UTF-16 units, hanging spaces and the ending line break included
  float width = 0.0f;    // without hanging spaces
  float x = 0.0f;        // left end of the line after alignment
  float topY = 0.0f;     // top of the line box
  float height = 0.0f;   // height of the line box
  float baselineY = 0.0f;
};

struct CharInfo {
  int index = 0;   // UTF-16 index
  int length = 1;  // UTF-16 units: 2 for a surrogate pair
  int line = 0;
  float x = 0.0f;        // pen position where the character starts, after alignment
  float advance = 0.0f;  // its own advance, without character spacing
};

struct TextLayout {
  std::vector<LineInfo> lines;
  std::vector<CharInfo> characters;  // one per character, in text order
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
  // Lines whose box ends within the height (all lines when verticalOverflow is Overflow).
  int visibleLineCount = 0;

  int LineCount() const { return static_cast<int>(lines.size()); }
  // The startCharIdx of every line.
  std::vector<int> LineStarts() const;
  // The line holding UTF-16 index i (the text's length gives the last line); -1 outside the text.
  int LineAt(int index) const;
};

// Lays the text (UTF-8) out under the settings (see top of file).
TextLayout LayoutText(std::string_view text, const TextSettings& settings);
// Width of the widest line without wrapping (ignores width and wrap mode).
float PreferredWidth(std::string_view text, const TextSettings& settings);
// Height of all lines at the settings' width and wrap mode.
float PreferredHeight(std::string_view text, const TextSettings& settings);

// CJK characters as the break rules count them: U+2E80-U+2FFF (radicals), U+3000-U+303F,
// U+3040-U+33FF (kana, Bopomofo, compatibility Jamo, strokes, enclosed and compatibility
// characters), U+3400-U+4DBF, U+4E00-U+9FFF, U+AC00-U+D7AF (Hangul syllables), U+F900-U+FAFF,
// U+FE30-U+FE6F (compatibility and small forms), U+FF00-U+FFEF and U+20000-U+3FFFF. Conjoining
// Hangul Jamo (U+1100-U+11FF) are not: breaking between them would split a syllable.
bool IsCjkCharacter(char32_t codepoint);

}  // namespace engine
