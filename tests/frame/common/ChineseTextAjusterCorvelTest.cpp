// The line-break adjusters on mixed Chinese, Latin and number texts, laid out with the
// fixed-advance test font at font size 20: a CJK character (full-width forms included) is 20 px,
// everything else 10 px, so a 100 px text holds five CJK or ten Latin characters per line.
//
// Expected lines are written with "_" for U+00A0: the adjuster turns every given space into a
// no-break space and inserts plain spaces where a line must end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/ui/UI.h"
#include "frame/common/ChineseTextAjusterCorvel.h"

using namespace engine;
using globe::ChineseTextAjusterCorvel;

namespace {

// Lays out short texts in a narrow box, runs the adjuster over them and compares the resulting
// lines. MakeText builds a text of a given width and leaves its adjuster in the fixture;
// FixAndReadLines then stores the fixed string in that text, lays it out again and cuts it at the
// line starts. Two table tests cover the line walk alone and the walk with the short-line rule.
// The others check that Fix changes the text itself, that it follows a changed width, and how
// single characters are classed.
class ChineseTextAjusterTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    Screen::SetResolution(1000, 800);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The default font outlives a single test, so it is cleared here or later tests would measure
    // with the test font.
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }

  // A text `width` px wide carrying the adjuster, as the description panels have it.
  ui::Text* MakeText(float width) {
    GameObject* go = GameObject::Create("Description");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(canvas->transform(), false);
    // Both anchors sit on one point, so the size delta is the real size and the wrap width equals
    // `width`, whatever the canvas measures.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({width, 400});
    auto* text = go->AddComponent<ui::Text>();
    text->SetFontSize(20);
    // Each call replaces the fixture's adjuster, so a text must be fixed before the next one is
    // made.
    adjuster = go->AddComponent<ChineseTextAjusterCorvel>();
    return text;
  }

  // What a caller does: set the text, fix it, store the result; then the lines as laid out.
  std::vector<std::string> FixAndReadLines(ui::Text* text, const std::string& value) {
    text->SetText(value);
    const std::string fixed = adjuster->Fix(text);
    text->SetText(fixed);
    (void)text->preferredHeight();
    // Valid only after the preferredHeight call, which lays out the fixed string; without it the
    // starts could belong to an earlier text. They count UTF-16 units, hence the UTF-16 helpers
    // below. For "一二三四 五，六七" they are 0 and 5, and the length 9 closes the last line.
    const std::vector<int> starts = text->cachedTextGeneratorForLayout().LineStarts();
    std::vector<std::string> lines;
    for (size_t i = 0; i < starts.size(); ++i) {
      const int end = i + 1 < starts.size() ? starts[i + 1] : Utf16Length(fixed);
      lines.push_back(Replace(Utf16Substring(fixed, starts[i], end - starts[i]), "\u00A0", "_"));
    }
    return lines;
  }

  GameObject* canvas = nullptr;
  ChineseTextAjusterCorvel* adjuster = nullptr;
};

// One text with its expected lines. A fixed line keeps the plain space inserted at its end, so the
// tables show where each break was made.
struct Case {
  const char* what;
  const char* text;
  // The line-walk test compares only the number of these lines, not their content.
  std::vector<std::string> toolkitLines;  // as the toolkit alone would wrap it
  std::vector<std::string> fixedLines;
};

// An inserted space works by width. In "一二三四五，六七" the comma would begin line two, so a space goes
// in before 五: 80 + 10 + 20 = 110 px no longer fits in 100, and 五 wraps together with the comma. A
// hyphen takes the place of the letter it pushes down: "abcdefghij" fills 100 px, and so does
// "abcdefghi-", with j starting the next line.
TEST_F(ChineseTextAjusterTest, LineWalkMovesPunctuationNumbersAndWordsToTheirLine) {
  // The walk of the base adjuster alone (the short-line rule off), at 100 px.
  const std::vector<Case> cases = {
      {"a closing fullwidth comma takes the character before it along", "一二三四五，六七",
       {"一二三四五", "，六七"}, {"一二三四 ", "五，六七"}},
      {"an ideographic full stop takes the character before it along", "一二三四五。",
       {"一二三四五", "。"}, {"一二三四 ", "五。"}},
      {"an opening fullwidth parenthesis moves to the next line", "一二三四（五六）",
       {"一二三四（", "五六）"}, {"一二三四 ", "（五六）"}},
      {"an opening double angle bracket moves to the next line", "一二三四《五》",
       {"一二三四《", "五》"}, {"一二三四 ", "《五》"}},
      {"a percentage moves down whole", "一二三四五六七八3.5％",
       {"一二三四五", "六七八3.5", "％"}, {"一二三四五", "六七八 ", "3.5％"}},
      {"a temperature in fullwidth digits moves down whole", "一二三四五六七八２５℃",
       {"一二三四五", "六七八２５", "℃"}, {"一二三四五", "六七八 ", "２５℃"}},
      {"an opening parenthesis before a number moves with it", "一二三四五六七（２５℃）",
       {"一二三四五", "六七（２５", "℃）"}, {"一二三四五", "六七 ", "（２５℃）"}},
      {"a number and its closing mark leave a Latin word", "一二三四五abcdefgh12。",
       {"一二三四五", "abcdefgh12", "。"}, {"一二三四五 ", "abcdefgh ", "12。"}},
      {"a word split after several letters is hyphenated before its last letter",
       "一二三四abcdefghijkl", {"一二三四", "abcdefghij", "kl"}, {"一二三四 ", "abcdefghi- ", "jkl"}},
      {"a word split after its first letter moves down whole", "abcdefgh,xyz", {"abcdefgh,x", "yz"},
       {"abcdefgh, ", "xyz"}},
      {"spaces come back as no-break spaces; words split inside are hyphenated", "Hello wonderful world",
       {"Hello ", "wonderful ", "world"}, {"Hello_won- ", "derful_wo- ", "rld"}},
      {"words that end at the line end only get a break point", "The quick brown fox jumps",
       {"The quick ", "brown fox ", "jumps"}, {"The_quick_ ", "brown_fox_ ", "jumps"}},
      {"a one-line text only has its spaces replaced", "a b 中文", {"a b 中文"}, {"a_b_中文"}},
      {"a short last line stays without the short-line rule", "一二三四五六。", {"一二三四五", "六。"},
       {"一二三四五", "六。"}},
      {"an empty text stays empty", "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Text* text = MakeText(100);
    // The rule is on by default and every case has a new adjuster, so it is switched off each
    // time.
    adjuster->EnableSingleCharLine = false;
    text->SetText(c.text);
    (void)text->preferredHeight();
    EXPECT_EQ(text->cachedTextGeneratorForLayout().LineCount(), static_cast<int>(c.toolkitLines.size()));
    EXPECT_EQ(FixAndReadLines(text, c.text), c.fixedLines);
  }
}

TEST_F(ChineseTextAjusterTest, ShortLinesPullCharactersFromThePreviousLine) {
  // The rule can carry upwards. In "一二三四五六七１２３４" the lone ４ pulls １２３ down, which leaves 六七 with
  // two characters, so that line in turn takes 五 from the first.
  const std::vector<Case> cases = {
      {"one character and a full stop pull the previous character down", "一二三四五六。",
       {"一二三四五", "六。"}, {"一二三四 ", "五六。"}},
      {"a lone full stop gets two characters after the walk moved one", "一二三四五。",
       {"一二三四五", "。"}, {"一二三 ", "四五。"}},
      {"a short Latin line pulls the last Chinese character down", "一二三四五六七八九十ab",
       {"一二三四五", "六七八九十", "ab"}, {"一二三四五", "六七八九 ", "十ab"}},
      {"the last digits of a number pull the number's other digits down", "一二三四五六七１２３４",
       {"一二三四五", "六七１２３", "４"}, {"一二三四 ", "五六七 ", "１２３４"}},
      {"lines of three or more characters stay", "一二三四五六七八", {"一二三四五", "六七八"},
       {"一二三四五", "六七八"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Text* text = MakeText(100);
    ASSERT_TRUE(adjuster->EnableSingleCharLine);
    EXPECT_EQ(FixAndReadLines(text, c.text), c.fixedLines);
  }
}

TEST_F(ChineseTextAjusterTest, FixLeavesItsResultInTheText) {
  ui::Text* text = MakeText(100);
  text->SetText("一二三四五，六七");
  // Fix both returns the new string and stores it in the text, so a caller that needs the original
  // must keep its own copy.
  const std::string fixed = adjuster->Fix(text);
  EXPECT_EQ(fixed, "一二三四 五，六七");
  EXPECT_EQ(text->text(), fixed);
}

TEST_F(ChineseTextAjusterTest, TheWrapWidthIsTheTextsCurrentWidth) {
  ui::Text* text = MakeText(100);
  EXPECT_EQ(FixAndReadLines(text, "一二三四五，六七"), (std::vector<std::string>{"一二三四 ", "五，六七"}));
  text->rectTransform()->SetSizeDelta({120, 400});
  // The same adjuster is used again, so a width remembered from the first call would break the
  // line too early. At 120 px six characters fit; the comma would begin line two and takes 六 down
  // with it.
  EXPECT_EQ(FixAndReadLines(text, "一二三四五六，七"), (std::vector<std::string>{"一二三四五 ", "六，七"}));
}

TEST_F(ChineseTextAjusterTest, CharacterClasses) {
  MakeText(100);
  const ChineseTextAjusterCorvel& classes = *adjuster;
  // The classes overlap and are not what the names suggest at first: ℃ and the ASCII % count as
  // numbers but the fullwidth ％ does not, and the full stop is in the alpha-or-number class
  // without being a number.
  struct Row {
    char16_t c;
    bool notBegin, notEnd, number, alphaOrNumber;
  };
  const Row rows[] = {
      {u'\uFF0C', true, false, false, false},  // ，
      {u'\u3002', true, false, false, false},  // 。
      {u'\u2103', true, false, true, false},   // ℃
      {u'%', true, false, true, false},
      {u'\uFF05', true, false, false, false},  // ％
      {u'\u00B7', true, true, false, false},   // · in both classes
      {u'"', true, true, false, false},
      {u'\uFF0E', true, true, false, false},   // ．
      {u'\uFF08', false, true, false, false},  // （
      {u'\u300A', false, true, false, false},  // 《
      {u'$', false, true, false, false},
      {u'\uFFE5', false, true, false, false},  // ￥
      {u'\uFF15', false, false, true, true},   // ５
      {u'7', false, false, true, true},
      {u'.', true, false, false, true},
      {u'x', false, false, false, true},
      {u'\u4E2D', false, false, false, false},  // 中
      {u'\u00A0', false, false, false, false},
  };
  for (const Row& r : rows) {
    // Names the failing character by its decimal code, such as 65285 for ％.
    SCOPED_TRACE(static_cast<int>(r.c));
    EXPECT_EQ(classes.IsNotAllowedBeginChars(r.c), r.notBegin);
    EXPECT_EQ(classes.IsNotAllowedEndChars(r.c), r.notEnd);
    EXPECT_EQ(classes.IsNumbersType(r.c), r.number);
    EXPECT_EQ(classes.IsAlphaOrNumber(r.c), r.alphaOrNumber);
  }
  // A number run reaches back over digits, separators and every kind of space.
  EXPECT_EQ(classes.GetLastNonNumbersAndSpacesIndex(u"\u6E29 1\u00A02.5/3-\u3000\uFF14", 11), 0);
  // The run reaches back to the start of the string, so no index is left to return and the result
  // is -1.
  EXPECT_EQ(classes.GetLastNonNumbersAndSpacesIndex(u"12 3", 3), -1);
  // Index 5 lies past the end of a two-character string; this must give -1 too.
  EXPECT_EQ(classes.GetLastNonNumbersAndSpacesIndex(u"12", 5), -1);
}

}  // namespace
