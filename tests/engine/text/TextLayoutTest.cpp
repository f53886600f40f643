#include "engine/text/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/text/TestFont.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// At size 10 the test font gives narrow characters 5 px, CJK and emoji 10 px, lines 12 px.
constexpr float kSize = 10.0f;

TextSettings Settings(float width, const IFont& font) {
  TextSettings s;
  s.font = &font;
  s.fontSize = kSize;
  s.width = width;
  s.height = 1000.0f;
  return s;
}

TEST(TextLayoutTest, LineStartsFollowTheBreakRules) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<int> starts;
    float characterSpacing = 0.0f;
  };
  const Case cases[] = {
      // Mixed CJK, Latin and numbers: breaks around CJK, Latin+number runs split only on overflow.
      {"mixed, all fits", "中国China2024年", 75, {0}},
      {"mixed, only 年 overflows", "中国China2024年", 70, {0, 11}},
      {"mixed, word moves after 中国", "中国China2024年", 60, {0, 2}},
      {"mixed, word split where full", "中国China2024年", 25, {0, 2, 7, 11}},
      {"mixed, narrow", "中国China2024年", 20, {0, 2, 6, 10}},
      {"every character alone at width 0", "中国China2024年", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"CJK punctuation breaks like ideographs", "你好，世界。", 25, {0, 2, 4}},
      {"kana and Hangul break anywhere", "ひらがなカタ한국", 20, {0, 2, 4, 6}},
      {"CJK then Latin after a space", "中 文", 15, {0, 2}},
      // A space on the line decides the break even where later CJK characters would still fit.
      {"space wins over CJK breaks", "ab 中文中文", 25, {0, 3, 5}},
      {"an inserted space moves the character before a comma down", "中中中 中，", 45, {0, 4}},
      {"without the space the comma starts the line", "中中中中，", 45, {0, 4}},
      {"an indent is no break", "  中文中文", 25, {0, 3, 5}},
      {"an indent after a newline is no break", "a\n  bcdef", 20, {0, 2, 6}},
      // Latin words break at spaces only; an overflowing word breaks at the character that does not fit.
      {"long word", "Internationalization", 30, {0, 6, 12, 18}},
      {"short word, then a long one", "an Internationalization", 30, {0, 3, 9, 15, 21}},
      {"glued punctuation and digits", "go, v2.0 now", 30, {0, 4, 9}},
      // Spaces hang at the end of a line: never counted for the fit, never starting a line.
      {"space hangs", "ab cd", 10, {0, 3}},
      {"run of spaces hangs", "ab   cd", 10, {0, 5}},
      {"exact fit", "ab cd", 25, {0}},
      {"tab is a space-like break of four spaces", "a\tb", 25, {0, 2}},
      {"tab fits", "a\tb", 30, {0}},
      {"zero-width space breaks", "abc\u200Bdef", 20, {0, 4}},
      // U+00A0 glues its neighbours, also next to CJK.
      {"plain space breaks", "x ab cd", 25, {0, 5}},
      {"no-break space keeps words together", "x ab\u00A0cd", 25, {0, 2}},
      {"no-break space glues CJK", "中中\u00A0中", 25, {0, 1}},
      // Hyphens: break after a hyphen inside a word, not before a digit, not after a leading one.
      {"hyphen in a word", "well-known", 30, {0, 5}},
      {"hyphen before a digit", "ab-123", 20, {0, 4}},
      {"leading hyphen stays with its word", "x -abcd", 20, {0, 2, 6}},
      // Line breaks: the break belongs to the earlier line; "\r\n" is two units of it.
      {"newline", "ab\ncd", 100, {0, 3}},
      {"CRLF", "ab\r\ncd", 100, {0, 4}},
      {"lone CR", "ab\rcd", 100, {0, 3}},
      {"trailing newline opens an empty line", "ab\n", 100, {0, 3}},
      {"blank lines", "\n\n", 100, {0, 1, 2}},
      {"newline after a full line", "abcd\r\n", 20, {0, 6}},
      {"empty text has no lines", "", 100, {}},
      // Surrogate pairs are one character of two units.
      {"emoji", "😀😀😀", 20, {0, 4}},
      {"emoji inside a word", "ab😀cd", 15, {0, 2, 5}},
      // Character spacing in 1/100 em goes between characters: 50 adds 5 px at size 10.
      {"character spacing", "abcd", 25, {0, 3}, 50},
      {"character spacing, exact fit", "abc", 25, {0}, 50},
  };
  TestFont font;
  for (const Case& c : cases) {
    TextSettings s = Settings(c.width, font);
    s.characterSpacing = c.characterSpacing;
    TextLayout layout = LayoutText(c.text, s);
    EXPECT_THAT(layout.LineStarts(), ElementsAreArray(c.starts)) << c.what;
    EXPECT_EQ(layout.LineCount(), static_cast<int>(c.starts.size())) << c.what;
  }
}

TEST(TextLayoutTest, LinesCoverTheTextAndMeasureWithoutHangingSpaces) {
  TestFont font;
  TextLayout layout = LayoutText("ab  cd ef\r\ngh", Settings(30, font));
  ASSERT_EQ(layout.LineCount(), 3);
  struct Expected {
    int start, length;
    float width;
  };
  const Expected expected[] = {{0, 7, 30}, {7, 4, 10}, {11, 2, 10}};  // "ab  cd ", "ef\r\n", "gh"
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(layout.lines[k].startCharIdx, expected[k].start) << k;
    EXPECT_EQ(layout.lines[k].length, expected[k].length) << k;
    EXPECT_FLOAT_EQ(layout.lines[k].width, expected[k].width) << k;
  }

  // Without wrapping the same text is one line up to the CRLF; inner spaces count, trailing do not.
  TextSettings s = Settings(30, font);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  layout = LayoutText("ab  cd ef   \r\ngh", s);
  ASSERT_EQ(layout.LineCount(), 2);
  EXPECT_EQ(layout.lines[0].length, 14);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 45);
  EXPECT_FLOAT_EQ(layout.preferredWidth, 45);
}

TEST(TextLayoutTest, PreferredSizes) {
  TestFont font;
  const std::string text = "ab cd\nlonger line";
  TextSettings s = Settings(30, font);
  TextLayout layout = LayoutText(text, s);
  // "ab cd\n", "longer ", "line": three lines at 30 px, while unwrapped the widest is "longer line".
  EXPECT_THAT(layout.LineStarts(), ElementsAre(0, 6, 13));
  EXPECT_FLOAT_EQ(layout.preferredWidth, 55);
  EXPECT_FLOAT_EQ(layout.preferredHeight, 3 * 12);
  EXPECT_FLOAT_EQ(PreferredWidth(text, s), 55);
  EXPECT_FLOAT_EQ(PreferredHeight(text, s), 3 * 12);

  s.lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(LayoutText(text, s).preferredHeight, 3 * 12 * 1.5f);
  EXPECT_FLOAT_EQ(PreferredHeight(text, s), 3 * 12 * 1.5f);

  s.width = 1000;  // wider: fewer lines, same preferred width
  EXPECT_FLOAT_EQ(PreferredHeight(text, s), 2 * 12 * 1.5f);
  EXPECT_FLOAT_EQ(PreferredWidth(text, s), 55);

  EXPECT_FLOAT_EQ(PreferredWidth("", s), 0);
  EXPECT_FLOAT_EQ(PreferredHeight("", s), 0);
  EXPECT_FLOAT_EQ(PreferredWidth("中文 ", s), 20);  // trailing space hangs
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  // Lines "ab" (10 px) and "abcd" (20 px), 24 px high together, in a 40 x 60 rectangle.
  struct Case {
    TextAnchor anchor;
    float x0, x1, top;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 0},     {TextAnchor::UpperCenter, 15, 10, 0}, {TextAnchor::UpperRight, 30, 20, 0},
      {TextAnchor::MiddleLeft, 0, 0, 18},   {TextAnchor::MiddleCenter, 15, 10, 18},
      {TextAnchor::MiddleRight, 30, 20, 18}, {TextAnchor::LowerLeft, 0, 0, 36},     {TextAnchor::LowerCenter, 15, 10, 36},
      {TextAnchor::LowerRight, 30, 20, 36},
  };
  TestFont font;
  for (const Case& c : cases) {
    TextSettings s = Settings(40, font);
    s.height = 60;
    s.alignment = c.anchor;
    TextLayout layout = LayoutText("ab\nabcd", s);
    ASSERT_EQ(layout.LineCount(), 2);
    const int anchor = static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.lines[0].x, c.x0) << anchor;
    EXPECT_FLOAT_EQ(layout.lines[1].x, c.x1) << anchor;
    EXPECT_FLOAT_EQ(layout.lines[0].topY, c.top) << anchor;
    EXPECT_FLOAT_EQ(layout.lines[1].topY, c.top + 12) << anchor;
    EXPECT_FLOAT_EQ(layout.lines[0].baselineY, c.top + 10) << anchor;  // ascent 10, no leading
    EXPECT_FLOAT_EQ(layout.characters[4].x, c.x1 + 5) << anchor;       // the 'b' of line 2
  }

  // Hanging spaces do not push a right-aligned line left; line spacing splits the leading.
  TextSettings s = Settings(40, font);
  s.alignment = TextAnchor::UpperRight;
  s.lineSpacing = 1.5f;
  TextLayout layout = LayoutText("ab   ", s);
  EXPECT_FLOAT_EQ(layout.lines[0].x, 30);
  EXPECT_FLOAT_EQ(layout.lines[0].height, 18);
  EXPECT_FLOAT_EQ(layout.lines[0].baselineY, 3 + 10);
}

TEST(TextLayoutTest, CharactersCarryIndexLineAndPosition) {
  TestFont font;
  TextLayout layout = LayoutText("a中😀\r\nb c", Settings(100, font));
  struct Expected {
    int index, length, line;
    float x, advance;
  };
  const Expected expected[] = {
      {0, 1, 0, 0, 5}, {1, 1, 0, 5, 10}, {2, 2, 0, 15, 10}, {4, 1, 0, 25, 0}, {5, 1, 0, 25, 0},
      {6, 1, 1, 0, 5}, {7, 1, 1, 5, 5},  {8, 1, 1, 10, 5},
  };
  ASSERT_EQ(layout.characters.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const CharInfo& c = layout.characters[i];
    EXPECT_EQ(c.index, expected[i].index) << i;
    EXPECT_EQ(c.length, expected[i].length) << i;
    EXPECT_EQ(c.line, expected[i].line) << i;
    EXPECT_FLOAT_EQ(c.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(c.advance, expected[i].advance) << i;
  }

  const std::pair<int, int> lineAt[] = {{-1, -1}, {0, 0}, {3, 0}, {5, 0}, {6, 1}, {9, 1}, {10, -1}};
  for (const auto& [index, line] : lineAt) EXPECT_EQ(layout.LineAt(index), line) << index;
  EXPECT_EQ(TextLayout{}.LineAt(0), -1);
}

TEST(TextLayoutTest, VisibleLinesEndWithinTheHeight) {
  TestFont font;
  TextSettings s = Settings(100, font);
  s.height = 30;  // room for two 12 px lines
  EXPECT_EQ(LayoutText("1\n2\n3\n4\n5", s).visibleLineCount, 2);
  s.height = 36;
  EXPECT_EQ(LayoutText("1\n2\n3\n4\n5", s).visibleLineCount, 3);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(LayoutText("1\n2\n3\n4\n5", s).visibleLineCount, 5);
}

TEST(TextLayoutTest, LinesTileAnyTextWithinTheWidth) {
  // Texts made of the pieces the break rules care about, at widths from 0 to 59 px.
  const char* pieces[] = {"a", "b", "1", "-", "中", "，", "😀", " ", "  ", "\t", "\u00A0", "\u200B", "\u0301", "\n", "\r\n"};
  std::mt19937 rng(7);
  TestFont font;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = static_cast<int>(rng() % 16); n > 0; --n) text += pieces[rng() % std::size(pieces)];
    const float width = static_cast<float>(rng() % 60);
    const TextLayout layout = LayoutText(text, Settings(width, font));
    const std::u16string units = ToUtf16(text);
    int next = 0;
    for (int k = 0; k < layout.LineCount(); ++k) {
      const LineInfo& line = layout.lines[k];
      ASSERT_EQ(line.startCharIdx, next) << text << " at " << width;
      next += line.length;
      // Wider than the width only when the first character alone does not fit.
      const auto first = std::find_if(layout.characters.begin(), layout.characters.end(),
                                      [&](const CharInfo& c) { return c.line == k; });
      if (line.width > width) {
        ASSERT_NE(first, layout.characters.end());
        EXPECT_GT(first->x + first->advance, width) << text << " at " << width << ", line " << k;
      }
      // A wrapped line never starts with a space or a line break.
      if (k > 0 && units[line.startCharIdx - 1] != u'\n' && units[line.startCharIdx - 1] != u'\r') {
        EXPECT_EQ(std::u16string(u" \t\u200B\r\n").find(units[line.startCharIdx]), std::u16string::npos)
            << text << " at " << width << ", line " << k;
      }
    }
    EXPECT_EQ(next, static_cast<int>(units.size())) << text;
  }
}

// A font that kerns "AV" by -2 px and is otherwise the test font.
class KerningFont : public IFont {
 public:
  std::string Name() const override { return "Kerning"; }
  bool HasGlyph(char32_t c) const override { return base_.HasGlyph(c); }
  LineMetrics GetLineMetrics(float size) const override { return base_.GetLineMetrics(size); }
  GlyphMetrics GetGlyphMetrics(char32_t c, float size) const override { return base_.GetGlyphMetrics(c, size); }
  float GetKerning(char32_t l, char32_t r, float) const override { return l == U'A' && r == U'V' ? -2.0f : 0.0f; }
  GlyphBitmap RasterizeGlyph(char32_t c, float size) const override { return base_.RasterizeGlyph(c, size); }

 private:
  TestFont base_;
};

TEST(TextLayoutTest, KerningAppliesWithinALineOnly) {
  KerningFont font;
  TextLayout layout = LayoutText("AVAV", Settings(100, font));
  EXPECT_FLOAT_EQ(layout.lines[0].width, 20 - 4);
  EXPECT_FLOAT_EQ(layout.characters[3].x, 15 - 4);
  // "AVA" fits in 13 px only thanks to kerning; the V that starts the next line is not kerned.
  layout = LayoutText("AVAV", Settings(13, font));
  EXPECT_THAT(layout.LineStarts(), ElementsAre(0, 3));
  EXPECT_FLOAT_EQ(layout.lines[0].width, 13);
  EXPECT_FLOAT_EQ(layout.lines[1].width, 5);
  EXPECT_FLOAT_EQ(layout.characters[3].x, 0);
}

TEST(TextLayoutTest, DefaultFontIsUsedWhenNoneIsGiven) {
  auto font = std::make_shared<TestFont>();
  SetDefaultFont(font);
  TextSettings s = Settings(20, *font);
  s.font = nullptr;
  TextLayout layout = LayoutText("中国China2024年", s);
  SetDefaultFont(nullptr);
  EXPECT_THAT(layout.LineStarts(), ElementsAre(0, 2, 6, 10));
}

}  // namespace
}  // namespace engine
