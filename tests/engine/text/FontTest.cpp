/*
 * Checks font loading, metrics, rasterizing, kerning and fallback against fonts installed on the
 * system, then the box glyph and TestFont against exact numbers. Tests load a shared font, pass
 * its raw pointer to the layout through TextSettings, and compare the layout with the font's own
 * metrics. The default font is global state that fallback relies on, so the fixture resets it
 * before each test. Tests on installed fonts are skipped where a font file is absent, while the
 * last two tests need no font file.
 */
#include "engine/text/Font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/TestFont.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

const std::string kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char32_t kInNoFont = 0x10380;  // Ugaritic: neither font has it

// Also false for a bitmap without pixels, so an empty glyph counts as having no ink.
bool HasInk(const GlyphBitmap& b) {
  return std::any_of(b.pixels.begin(), b.pixels.end(), [](uint8_t p) { return p != 0; });
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp returns at once and keeps the test body from running. The Latin font is
    // checked separately in the tests that use it.
    if (!std::filesystem::exists(kCjkFont)) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    SetDefaultFont(nullptr);
  }
};

TEST_F(FontTest, LoadsFacesOnceAndRefusesWhatIsNoFont) {
  auto font = Font::Load(kCjkFont);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Name(), "WenQuanYi Micro Hei");
  EXPECT_EQ(Font::Load(kCjkFont), font);
  // Compares pointers: another spelling of the same path must give the same font object and not a
  // second copy.
  EXPECT_EQ(Font::Load("/usr/share/fonts/truetype/wqy/../wqy/wqy-microhei.ttc"), font);

  // The file is a collection, so a face is identified by path and index together, and index 1
  // gives a different object.
  ASSERT_GE(Font::FaceCount(kCjkFont), 2);
  auto second = Font::Load(kCjkFont, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, font);
  EXPECT_EQ(second->FaceIndex(), 1);
  EXPECT_NE(second->Name(), font->Name());

  std::vector<std::string> errors;
  // The sink holds a reference to the local vector, so it has to be removed before the test
  // returns. Only EXPECT checks, which do not return early, stand between here and the reset.
  Log::SetSink([&](LogType type, const std::string& line) {
    if (type == LogType::Error) errors.push_back(line);
  });
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(Font::Load(kCjkFont, 99), nullptr);
  EXPECT_EQ(Font::Load(GLOBE_TEST_DIR "/FontTest.cpp"), nullptr);
  Log::SetSink({});
  // One error for each refused load: a missing file, a face index out of range and a file that is
  // no font. FaceCount is called after the sink is gone, so it cannot add to the count.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(Font::FaceCount("/nonexistent/font.ttf"), 0);
}

TEST_F(FontTest, DefaultFontIsTheCjkSystemFont) {
  auto font = Font::Load(kCjkFont);
  EXPECT_EQ(DefaultFont(), font);
  auto test = std::make_shared<TestFont>();
  SetDefaultFont(test);
  EXPECT_EQ(DefaultFont(), test);
  // Null does not mean "no font"; it brings the system default back.
  SetDefaultFont(nullptr);
  EXPECT_EQ(DefaultFont(), font);
}

TEST_F(FontTest, ChineseTextHasRealMetricsThatScaleLinearly) {
  auto font = Font::Load(kCjkFont);
  ASSERT_NE(font, nullptr);
  const LineMetrics lm = font->GetLineMetrics(20);
  EXPECT_GT(lm.ascent, 0);
  EXPECT_GT(lm.descent, 0);
  EXPECT_GE(lm.lineHeight, lm.ascent + lm.descent - 0.01f);

  for (char32_t c : std::u32string(U"中国地球仪A1")) {
    const GlyphMetrics m20 = font->GetGlyphMetrics(c, 20);
    const GlyphMetrics m40 = font->GetGlyphMetrics(c, 40);
    EXPECT_EQ(m20.source, GlyphSource::Font);
    EXPECT_GT(m20.advance, 0);
    EXPECT_GT(m20.width, 0);
    // Holds only if metrics are not rounded to whole pixels at each size: an advance of 10.4 px
    // would round to 10 at size 20 but to 21 at size 40.
    EXPECT_FLOAT_EQ(m40.advance, 2 * m20.advance);
    EXPECT_FLOAT_EQ(m40.bearingY, 2 * m20.bearingY);
  }

  TextSettings s;
  // The settings hold a plain pointer, so the shared font must stay alive while layouts are made
  // from them.
  s.font = font.get();
  s.fontSize = 20;
  s.width = 1000;
  TextLayout layout = LayoutText("中国地球仪", s);
  ASSERT_EQ(layout.LineCount(), 1);
  EXPECT_GT(layout.lines[0].width, 0);
  for (const CharInfo& c : layout.characters) EXPECT_GT(c.advance, 0);
  EXPECT_NEAR(layout.preferredHeight, lm.lineHeight, 0.001f);
}

TEST_F(FontTest, BreakRulesHoldWithTheRealFont) {
  auto font = Font::Load(kCjkFont);
  ASSERT_NE(font, nullptr);
  const float zhong = font->GetGlyphMetrics(U'中', 20).advance;
  const float guo = font->GetGlyphMetrics(U'国', 20).advance;
  const float c = font->GetGlyphMetrics(U'C', 20).advance;
  TextSettings s;
  s.font = font.get();
  s.fontSize = 20;
  s.width = zhong + guo + c / 2;  // "中国" fits, the C does not
  const std::vector<int> starts = LayoutText("中国China2024年", s).LineStarts();
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[0], 0);
  EXPECT_EQ(starts[1], 2);
  // Wide enough for the Latin and number run: it moves down whole and 年 stays with it.
  s.width = std::max(zhong + guo + c / 2, PreferredWidth("China2024年", s));
  // The width now holds the whole tail but not the full text, so there is exactly one break.
  EXPECT_THAT(LayoutText("中国China2024年", s).LineStarts(), ::testing::ElementsAre(0, 2));
}

TEST_F(FontTest, GlyphsRasterizeToCoverage) {
  auto font = Font::Load(kCjkFont);
  ASSERT_NE(font, nullptr);
  const GlyphBitmap b = font->RasterizeGlyph(U'中', 32);
  EXPECT_GT(b.width, 10);
  EXPECT_GT(b.height, 10);
  // One byte per pixel, with no padding between rows.
  EXPECT_EQ(b.pixels.size(), static_cast<size_t>(b.width * b.height));
  EXPECT_TRUE(HasInk(b));
  // top counts pixels from the baseline up to the bitmap's first row.
  EXPECT_GT(b.top, 16);  // stands on the baseline, reaching well above it
  EXPECT_LE(b.top, 34);
  EXPECT_FLOAT_EQ(b.advance, font->GetGlyphMetrics(U'中', 32).advance);

  const GlyphBitmap space = font->RasterizeGlyph(U' ', 32);
  // A blank glyph has no bitmap but keeps its advance, so it still moves the pen.
  EXPECT_EQ(space.width * space.height, 0);
  EXPECT_TRUE(space.pixels.empty());
  EXPECT_GT(space.advance, 0);
}

TEST_F(FontTest, MissingGlyphsFallBackToTheDefaultFontThenToABox) {
  if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  auto latin = Font::Load(kLatinFont);
  auto cjk = Font::Load(kCjkFont);
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(cjk, nullptr);

  // HasGlyph speaks for the font itself, while the metrics call below still succeeds and names the
  // fallback as its source.
  EXPECT_FALSE(latin->HasGlyph(U'中'));
  const GlyphMetrics fallback = latin->GetGlyphMetrics(U'中', 20);
  EXPECT_EQ(fallback.source, GlyphSource::Fallback);
  // The fallback glyph keeps the default font's advance at the same size; it is not fitted to the
  // Latin font.
  EXPECT_FLOAT_EQ(fallback.advance, cjk->GetGlyphMetrics(U'中', 20).advance);
  EXPECT_TRUE(HasInk(latin->RasterizeGlyph(U'中', 20)));
  EXPECT_EQ(latin->GetGlyphMetrics(U'A', 20).source, GlyphSource::Font);

  // Neither font: a box, from the font and from the default font alike.
  for (const auto& font : {latin, cjk}) {
    const GlyphMetrics box = font->GetGlyphMetrics(kInNoFont, 20);
    EXPECT_EQ(box.source, GlyphSource::Box);
    EXPECT_FLOAT_EQ(box.advance, BoxGlyphMetrics(20).advance);
    const GlyphBitmap bitmap = font->RasterizeGlyph(kInNoFont, 20);
    EXPECT_EQ(bitmap.pixels, RasterizeBoxGlyph(20).pixels);
  }

  // A text in the Latin font lays the Chinese characters out with the fallback's advances.
  TextSettings s;
  s.font = latin.get();
  s.fontSize = 20;
  s.width = 1000;
  TextLayout layout = LayoutText("A中", s);
  EXPECT_FLOAT_EQ(layout.characters[1].advance, fallback.advance);
}

// wqy-microhei maps the third-tone pinyin vowels to empty glyphs: they count as missing and come
// from the Latin fallback, so "Mǎmén" shows every letter.
TEST_F(FontTest, AGlyphTheFontMapsButDoesNotDrawComesFromTheFallback) {
  if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  auto cjk = Font::Load(kCjkFont);
  ASSERT_NE(cjk, nullptr);
  for (char32_t c : {U'ǎ', U'ǐ', U'ǒ', U'ǔ'}) {
    // The character map alone would answer yes for these vowels, so HasGlyph also has to take
    // account of whether the glyph draws anything.
    EXPECT_FALSE(cjk->HasGlyph(c));
    EXPECT_EQ(cjk->GetGlyphMetrics(c, 20).source, GlyphSource::Fallback);
    EXPECT_TRUE(HasInk(cjk->RasterizeGlyph(c, 20)));
  }
  EXPECT_EQ(cjk->GetGlyphMetrics(U'á', 20).source, GlyphSource::Font) << "the vowels it does draw stay its own";
  EXPECT_EQ(cjk->GetGlyphMetrics(U' ', 20).source, GlyphSource::Font) << "a space is blank by right";
  // The ideographic space is blank by right too, and must not be taken for a missing glyph.
  EXPECT_EQ(cjk->GetGlyphMetrics(0x3000, 20).source, GlyphSource::Font);
}

TEST_F(FontTest, KerningComesFromTheFace) {
  if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  auto latin = Font::Load(kLatinFont);
  ASSERT_NE(latin, nullptr);
  // Negative, because the pair is drawn closer together. Like the advances, it scales with the
  // size.
  const float kern = latin->GetKerning(U'A', U'V', 20);
  EXPECT_LT(kern, 0);
  EXPECT_FLOAT_EQ(latin->GetKerning(U'A', U'V', 40), 2 * kern);
  EXPECT_EQ(latin->GetKerning(U'A', U'中', 20), 0);  // a fallback glyph does not kern

  TextSettings s;
  s.font = latin.get();
  s.fontSize = 20;
  s.width = 1000;
  const float a = latin->GetGlyphMetrics(U'A', 20).advance;
  // The kerning moves the V itself: it starts at the advance of A, shifted left by the pair's
  // value.
  EXPECT_FLOAT_EQ(LayoutText("AV", s).characters[1].x, a + kern);
}

TEST(BoxGlyphTest, IsAHollowRectangle) {
  const GlyphBitmap b = RasterizeBoxGlyph(32);
  ASSERT_EQ(b.width, 16);
  ASSERT_EQ(b.height, 22);
  // top equals the height, so the box stands on the baseline with nothing below it.
  EXPECT_EQ(b.top, 22);
  EXPECT_EQ(b.left, 2);
  // Pixels are stored row by row from the top, so (15, 21) is the bottom right corner of the 16 x
  // 22 bitmap.
  const auto at = [&](int x, int y) { return b.pixels[static_cast<size_t>(y) * b.width + x]; };
  EXPECT_EQ(at(0, 0), 255);
  EXPECT_EQ(at(15, 21), 255);
  EXPECT_EQ(at(1, 10), 255);  // stroke of 2 px at size 32
  EXPECT_EQ(at(8, 10), 0);
  EXPECT_TRUE(RasterizeBoxGlyph(0).pixels.empty());
}

TEST(TestFontTest, AdvancesByCharacterClass) {
  // Advances in em: half for narrow characters, including the no-break space and halfwidth
  // katakana; one for CJK, fullwidth forms and emoji; zero for the combining accent, zero-width
  // space and variation selector.
  const std::pair<char32_t, float> cases[] = {
      {U'a', 0.5f},    {U'Z', 0.5f},    {U'7', 0.5f},    {U',', 0.5f},    {U' ', 0.5f},    {0x00A0, 0.5f},
      {U'é', 0.5f},    {U'中', 1.0f},   {0x3400, 1.0f},  {0xF900, 1.0f},  {U'あ', 1.0f},   {U'ア', 1.0f},
      {U'한', 1.0f},   {0x3000, 1.0f},  {U'。', 1.0f},   {U'，', 1.0f},   {U'Ａ', 1.0f},   {0xFF71, 0.5f},
      {0x20000, 1.0f}, {0x1F600, 1.0f}, {0x0301, 0.0f},  {0x200B, 0.0f},  {0xFE0F, 0.0f},
  };
  TestFont font;
  for (const auto& [c, em] : cases) {
    // At size 10, 0.5 em is 5 px. A failure prints the code point in hex, since some of these
    // characters cannot be seen.
    EXPECT_FLOAT_EQ(font.GetGlyphMetrics(c, 10).advance, 10 * em) << std::hex << static_cast<uint32_t>(c);
  }
  const LineMetrics lm = font.GetLineMetrics(10);
  EXPECT_FLOAT_EQ(lm.ascent, 10);
  EXPECT_FLOAT_EQ(lm.descent, 2);
  // Ascent and descent add up to exactly the line height, so this font has no extra leading.
  EXPECT_FLOAT_EQ(lm.lineHeight, 12);

  const GlyphBitmap b = font.RasterizeGlyph(U'中', 10);
  EXPECT_EQ(b.width, 10);
  EXPECT_EQ(b.height, 10);
  EXPECT_EQ(b.top, 10);
  // A visible character is a solid square one em wide, which makes coverage easy to predict.
  EXPECT_TRUE(std::all_of(b.pixels.begin(), b.pixels.end(), [](uint8_t p) { return p == 255; }));
  EXPECT_TRUE(font.RasterizeGlyph(U' ', 10).pixels.empty());
}

}  // namespace
}  // namespace engine
