// Font: the glyph source of text layout and, later, of the renderer's glyph atlas.
//
// IFont is what the layout asks of a font: line metrics and per-character metrics at a pixel size
// (the em size in pixels, the UI's font size), kerning between two characters, and coverage
// bitmaps for the atlas. Two fonts implement it: Font (a face of a TrueType/OpenType file read
// through FreeType) and TestFont (fixed advances per character class, see TestFont.h).
//
// Metrics are unhinted and scale linearly with the pixel size, so a layout at size 2s is exactly a
// layout at size s scaled by 2 and nothing depends on rounding. Bitmaps are rendered at the size
// rounded to 1/64 pixel.
//
// A character a font lacks is taken from the default font (DefaultFont()), and when the default
// font lacks it too, a box glyph stands in for it (BoxGlyphMetrics). GlyphMetrics::source says
// which of the three answered. The default font is the first CJK-capable system font found in
// Font::SystemFontPaths(); when none is installed the engine logs a warning once and uses TestFont
// so that text still lays out.
//
// Fonts are shared and immutable after loading; Font::Load returns the same object for the same
// (file, face) every time. All functions are safe to call from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics of a font at one pixel size, in pixels. Both ascent and descent are positive
// distances from the baseline; lineHeight is the distance between the baselines of two lines at
// line spacing 1 (ascent + descent + the font's line gap).
struct LineMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineHeight = 0.0f;
};

// Which font answered for a character.
enum class GlyphSource { Font, Fallback, Box };

// Metrics of one character at one pixel size, in pixels. The ink box is given relative to the pen
// on the baseline: its left edge bearingX to the right, its top edge bearingY above the baseline.
struct GlyphMetrics {
  float advance = 0.0f;
  float bearingX = 0.0f;
  float bearingY = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  GlyphSource source = GlyphSource::Font;
};

// An 8-bit coverage bitmap of one glyph, rows top to bottom, width bytes per row (no padding).
// left/top place the bitmap's top-left pixel relative to the pen on the baseline (top is upwards).
// A glyph without ink (a space) has width = height = 0 and no pixels.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  float advance = 0.0f;
  std::vector<uint8_t> pixels;
};

class IFont {
 public:
  virtual ~IFont() = default;

  // Family name ("WenQuanYi Micro Hei", "TestFont").
  virtual std::string Name() const = 0;
  // True when this font itself has a glyph for the code point (no fallback).
  virtual bool HasGlyph(char32_t codepoint) const = 0;
  // Ascent, descent and line height at the pixel size.
  virtual LineMetrics GetLineMetrics(float pixelSize) const = 0;
  // Advance and ink box of a character, falling back to the default font and then to a box.
  virtual GlyphMetrics GetGlyphMetrics(char32_t codepoint, float pixelSize) const = 0;
  // Extra advance between two adjacent characters (usually negative); 0 when the font has none.
  virtual float GetKerning(char32_t left, char32_t right, float pixelSize) const;
  // Renders a character's coverage bitmap, with the same fallback as GetGlyphMetrics.
  virtual GlyphBitmap RasterizeGlyph(char32_t codepoint, float pixelSize) const = 0;
};

// A face of a font file read through FreeType.
class Font final : public IFont {
 public:
  // Loads face faceIndex of a TTF, OTF or TTC/OTC file; the same (file, face) gives the same
  // object. A missing or unreadable file, or a face index the file does not have, is logged as an
  // error and gives nullptr.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  // Number of faces in a font file (a collection holds several); 0 when it is not a font.
  static int FaceCount(const std::string& path);
  // The CJK-capable system fonts searched for the default font, in order of preference.
  static const std::vector<std::string>& SystemFontPaths();
  // The first of SystemFontPaths() that loads (face 0), or nullptr when none does.
  static std::shared_ptr<Font> LoadSystemFont();

  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const;
  int FaceIndex() const;

  std::string Name() const override;
  bool HasGlyph(char32_t codepoint) const override;
  LineMetrics GetLineMetrics(float pixelSize) const override;
  GlyphMetrics GetGlyphMetrics(char32_t codepoint, float pixelSize) const override;
  float GetKerning(char32_t left, char32_t right, float pixelSize) const override;
  GlyphBitmap RasterizeGlyph(char32_t codepoint, float pixelSize) const override;

  struct Impl;

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The font used when a text names none and the fallback of every Font (see top of file).
std::shared_ptr<IFont> DefaultFont();
// Replaces the default font (tests pin layouts to TestFont this way); nullptr restores the
// system font.
void SetDefaultFont(std::shared_ptr<IFont> font);

// The stand-in for a character no font has: advance 0.6 em, a hollow box 0.5 em wide and 0.7 em
// high standing on the baseline 0.05 em right of the pen, with a stroke of 1/16 em (at least one
// pixel).
GlyphMetrics BoxGlyphMetrics(float pixelSize);
GlyphBitmap RasterizeBoxGlyph(float pixelSize);

}  // namespace engine
