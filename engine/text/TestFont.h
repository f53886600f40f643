// TestFont: a font with fixed advances per character class, so tests can state exact line starts.
//
// At font size s (pixels), every character's advance is one of:
//   - 1.0 s ("wide"): the CJK characters of IsCjkCharacter (TextLayout.h) except the half-width
//     forms U+FF61-U+FFDF and U+FFE8-U+FFEF, and the emoji and pictographs U+1F000-U+1FAFF;
//   - 0 ("zero-width"): combining marks U+0300-U+036F, U+200B-U+200F, U+2060, variation selectors
//     U+FE00-U+FE0F and U+FEFF;
//   - 0.5 s ("narrow"): everything else: Latin letters, digits, punctuation, U+0020, U+00A0, ...
// Line metrics: ascent 1.0 s, descent 0.2 s, line height 1.2 s. No kerning. Every code point has a
// glyph (HasGlyph is always true, there is no fallback). A glyph's ink box is its whole advance
// from the baseline up to the ascent, so its bitmap is a solid block round(advance) by round(s)
// pixels with left = 0 and top = round(s); white space (IsWhiteSpace) and zero-width characters
// have no ink.
#pragma once

#include "engine/text/Font.h"

namespace engine {

class TestFont final : public IFont {
 public:
  static constexpr float kWideAdvance = 1.0f;    // em
  static constexpr float kNarrowAdvance = 0.5f;  // em
  static constexpr float kAscent = 1.0f;         // em
  static constexpr float kDescent = 0.2f;        // em
  static constexpr float kLineHeight = 1.2f;     // em

  // The advance of a character in em (1.0, 0.5 or 0, see top of file).
  static float AdvanceEm(char32_t codepoint);

  std::string Name() const override;
  bool HasGlyph(char32_t codepoint) const override;
  LineMetrics GetLineMetrics(float pixelSize) const override;
  GlyphMetrics GetGlyphMetrics(char32_t codepoint, float pixelSize) const override;
  GlyphBitmap RasterizeGlyph(char32_t codepoint, float pixelSize) const override;
};

}  // namespace engine
