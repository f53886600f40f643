/*
 * Answers every query by scaling fixed em values with the pixel size, so it needs no font file,
 * fallback or stored state. AdvanceEm sorts a code point into one of three widths, and both the
 * metrics and the bitmap start from its result, so layout and rasterization agree on the advance.
 */
#include "engine/text/TestFont.h"

#include <cmath>

#include "engine/core/Strings.h"
#include "engine/text/TextLayout.h"

namespace engine {

float TestFont::AdvanceEm(char32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || (c >= 0xFE00 && c <= 0xFE0F) ||
      c == 0xFEFF) {
    return 0.0f;
  }
  // IsCjkCharacter accepts all of U+FF00-U+FFEF, so without this exclusion U+FF71 would advance 1
  // em instead of 0.5.
  const bool halfWidthForm = (c >= 0xFF61 && c <= 0xFFDF) || (c >= 0xFFE8 && c <= 0xFFEF);
  if ((IsCjkCharacter(c) && !halfWidthForm) || (c >= 0x1F000 && c <= 0x1FAFF)) return kWideAdvance;
  return kNarrowAdvance;
}

std::string TestFont::Name() const { return "TestFont"; }

bool TestFont::HasGlyph(char32_t) const { return true; }

LineMetrics TestFont::GetLineMetrics(float pixelSize) const {
  return {kAscent * pixelSize, kDescent * pixelSize, kLineHeight * pixelSize};
}

GlyphMetrics TestFont::GetGlyphMetrics(char32_t codepoint, float pixelSize) const {
  const float advance = AdvanceEm(codepoint) * pixelSize;
  const bool ink = advance != 0.0f && !IsWhiteSpace(codepoint);
  return {advance, 0.0f, ink ? kAscent * pixelSize : 0.0f, ink ? advance : 0.0f, ink ? kAscent * pixelSize : 0.0f,
          GlyphSource::Font};
}

GlyphBitmap TestFont::RasterizeGlyph(char32_t codepoint, float pixelSize) const {
  GlyphBitmap out;
  out.advance = AdvanceEm(codepoint) * pixelSize;
  if (out.advance == 0.0f || IsWhiteSpace(codepoint)) return out;
  out.width = static_cast<int>(std::lround(out.advance));
  out.height = static_cast<int>(std::lround(kAscent * pixelSize));
  // A side that rounds to zero drops the whole bitmap but keeps the advance: a narrow glyph at
  // size 0.8 is 0.4 px wide, which rounds to 0.
  if (out.width <= 0 || out.height <= 0) return GlyphBitmap{0, 0, 0, 0, out.advance, {}};
  out.top = out.height;
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 255);
  return out;
}

}  // namespace engine
