// The UI text: layout at its rectangle under the fixed-advance test font, and the rebuild
// notifications the auto-resizers and line-break adjusters rely on.
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "tests/engine/ui/UITestUtil.h"

namespace engine {
namespace {

using namespace engine::uitest;

// Drives a UI text through its setters and checks the layout that results: where lines start, the
// preferred sizes, the best-fit size and the font in use. TestFont has fixed advances, so each
// expected number can be worked out from the text and the width of its box. Callbacks registered
// for dirty vertices run inside the setter that caused the change, which lets the tests read
// results without stepping a frame.
class TextTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDefaultFont(std::make_shared<TestFont>());
    Screen::SetResolution(1000, 800);
    canvas = MakeCanvas();
  }
  void TearDown() override {
    // The default font outlives a single test, so it is cleared here to keep TestFont from
    // reaching the tests that follow.
    SetDefaultFont(nullptr);
    EngineTest::TearDown();
  }
  // A text of font size 20 (TestFont: 10 px per Latin character, 20 per CJK one, 24 per line).
  Text* MakeText(float width, float height = 200) {
    RectTransform* rt = MakeBox(canvas->transform(), "Text", Rect(0, 0, width, height));
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(20);
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, ChangesMarkTheGeometryForRebuildAtOnce) {
  Text* t = MakeText(100);
  int calls = 0;
  // A lambda can't be compared with another, so this key is what names the registration when it is
  // removed in the last step.
  const HandlerKey key{&calls, 1};
  t->RegisterDirtyVerticesCallback([&] { ++calls; }, key);
  struct Step {
    const char* what;
    std::function<void()> act;
    int calls;
  };
  // The steps share one text and run in order: "the same text" adds no call only because the step
  // before it already set "abc", and the unregistering has to come last.
  const Step steps[] = {
      {"a new text", [&] { t->SetText("abc"); }, 1},
      {"the same text", [&] { t->SetText("abc"); }, 0},
      {"a font size", [&] { t->SetFontSize(24); }, 1},
      {"a colour", [&] { t->SetColor(Color::red()); }, 1},
      {"a wider rectangle", [&] { t->rectTransform()->SetSizeDelta({150, 200}); }, 1},
      {"a moved rectangle", [&] { t->rectTransform()->SetAnchoredPosition({5, 5}); }, 0},
      {"while inactive", [&] {
         // The hidden change and the reactivation are counted together: the three calls must give
         // one notification in all.
         t->gameObject()->SetActive(false);
         t->SetText("xyz");
         t->gameObject()->SetActive(true);
       }, 1},
      {"after unregistering", [&] {
         t->UnregisterDirtyVerticesCallback(key);
         t->SetText("other");
       }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    calls = 0;
    s.act();
    EXPECT_EQ(calls, s.calls);
  }
}

TEST_F(TextTest, TheLayoutAtTheRectangleGivesLinesAndLineStartsInUtf16Units) {
  struct Case {
    const char* text;
    float width;
    std::vector<int> starts;
  };
  // At 100 units a line holds five CJK characters of 20, so ten of them start lines at 0 and 5.
  // "ab" and four CJK characters also fill 100, so the next line starts at 6. Five emoji fill a
  // line too, but each takes two UTF-16 units, hence 10. "one two " is eight characters and
  // "three" no longer fits after it. A line break counts as a unit of its own line, so the second
  // line there starts at 4.
  const Case cases[] = {
      {"中文字符测试一下好的", 100, {0, 5}},
      {"ab中文字符测试ok", 100, {0, 6}},
      {"😀😀😀😀😀😀", 100, {0, 10}},
      {"one two three", 100, {0, 8}},
      {"第一行\n第二行", 300, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text* t = MakeText(c.width);
    t->SetText(c.text);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24.0f * c.starts.size());
    EXPECT_EQ(t->cachedTextGeneratorForLayout().LineStarts(), c.starts);
    EXPECT_EQ(t->cachedTextGenerator().LineStarts(), c.starts);
    Object::DestroyImmediate(t->gameObject());
  }
  Text* t = MakeText(100);
  t->SetText("中文字符测试一下好的");
  t->SetLineSpacing(1.5f);
  // Two lines of 24 at 1.5 spacing give 72.
  EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 24 * 1.5f);
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->cachedTextGenerator().LineCount(), 1);
  // With overflow the ten characters stay on one line, 10 x 20 = 200, wider than the box.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 200.0f);
}

TEST_F(TextTest, AHeightResizerFollowsTheTextAsSoonAsItIsSet) {
  Text* t = MakeText(100, 24);
  RectTransform* rt = t->rectTransform();
  // The callback changes the rectangle that it is told about. It keeps the width, which is what
  // decides the wrapping, so a repeated call arrives at the same height and the resizing settles.
  t->RegisterDirtyVerticesCallback([t, rt] { rt->SetSizeDelta({rt->sizeDelta().x, t->preferredHeight()}); });
  t->SetText("中文");
  EXPECT_FLOAT_EQ(rt->sizeDelta().y, 24);
  // Twelve characters at five to a line make lines of 5, 5 and 2, so 3 x 24 = 72.
  t->SetText("中文字符测试一下好的中文");
  EXPECT_FLOAT_EQ(rt->sizeDelta().y, 72) << "three lines, without waiting for a frame";
  // The old height of 72 is passed in, and the callback replaces it: ten characters now fit on a
  // line, leaving two lines, 48.
  rt->SetSizeDelta({200, rt->sizeDelta().y});
  EXPECT_FLOAT_EQ(rt->sizeDelta().y, 48) << "a wider rectangle re-lays the text out";
}

TEST_F(TextTest, BestFitPicksTheLargestWholeSizeThatFits) {
  Text* t = MakeText(100, 50);
  t->SetText("abcdefghij");
  t->SetResizeTextForBestFit(true);
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 40;
  // At size 20 the ten letters are exactly 100 wide on one line. With advances in proportion, size
  // 21 needs 105, so the text would wrap to two lines of 25.2, which is more than the height of
  // 50.
  EXPECT_EQ(t->resizedFontSize(), 20);
  EXPECT_EQ(t->cachedTextGenerator().LineCount(), 1);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 24.0f) << "preferred sizes use the font size";
}

TEST_F(TextTest, AMissingFontFileFallsBackToTheDefaultFont) {
  Text* t = MakeText(100);
  t->SetText("abc");
  t->SetFont(std::string("/nonexistent/fonts/Missing.ttf"));
  // Three Latin characters at 10 each: the width comes from TestFont although the named file could
  // not be loaded, and the failure is logged as an error.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 30.0f);
  EXPECT_GE(CountLogOfType(LogType::Error), 1);
  t->SetFont(std::string("Arial"));
  EXPECT_EQ(t->ResolvedFont()->Name(), "TestFont");
}

}  // namespace
}  // namespace engine
