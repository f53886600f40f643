/*
 * Lays out a label's text as one unwrapped block and turns it into flat quads in the object's
 * local space. Layout() measures the block, AnchorOffset() finds the anchor's point in it, and
 * BuildGlyphs() and localBounds() subtract that point, scale by Unit() and flip y. Each call lays
 * the text out again from the current fields, so the setters have nothing to invalidate.
 */
#include "engine/text/TextMesh.h"

#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"
#include "engine/text/Font.h"
#include "engine/text/TextEnums.h"

namespace engine {

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text_)
      .Field("font", &TextMesh::font_)
      .Field("fontSize", &TextMesh::fontSize_)
      .Field("characterSize", &TextMesh::characterSize_)
      .Field("anchor", &TextMesh::anchor_)
      .Field("alignment", &TextMesh::alignment_)
      .Field("lineSpacing", &TextMesh::lineSpacing_)
      .Field("color", &TextMesh::color_)
      .Field("outlineColor", &TextMesh::outlineColor_)
      .Field("outlineWidth", &TextMesh::outlineWidth_);
}

// A path that fails to load falls back to the default font, just as an empty path does.
const IFont* TextMesh::Font() const {
  if (!font_.empty())
    if (auto f = engine::Font::Load(font_)) return f.get();  // cached for the process
  return DefaultFont().get();
}

TextLayout TextMesh::Layout() const {
  TextSettings s;
  s.font = Font();
  s.fontSize = PixelSize();
  s.lineSpacing = lineSpacing_;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // Lay out at the block's own width so the alignment places lines within it.
  s.width = PreferredWidth(text_, s);
  // Drops the row and keeps the column: 8 gives 2, 3 gives 0.
  int column = static_cast<int>(alignment_) % 3;
  s.alignment = static_cast<TextAnchor>(column);
  return LayoutText(text_, s);
}

Vector2 TextMesh::AnchorOffset(const TextLayout& layout) const {
  int a = static_cast<int>(anchor_);
  // Anchor 5 gives fx 1 and fy 0.5, which puts the middle of the right edge at the origin.
  float fx = (a % 3) * 0.5f;  // left, center, right
  float fy = (a / 3) * 0.5f;  // upper, middle, lower
  return {layout.preferredWidth * fx, layout.preferredHeight * fy};
}

std::vector<TextMesh::Glyph> TextMesh::BuildGlyphs() const {
  std::vector<Glyph> out;
  if (text_.empty()) return out;
  TextLayout layout = Layout();
  Vector2 anchor = AnchorOffset(layout);
  const IFont* font = Font();
  float px = PixelSize();
  float unit = Unit();
  std::u16string u16 = ToUtf16(text_);
  for (const CharInfo& c : layout.characters) {
    char32_t cp = u16[static_cast<size_t>(c.index)];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c.length == 2) cp = 0x10000 + ((cp - 0xD800) << 10) + (u16[static_cast<size_t>(c.index) + 1] - 0xDC00);
    if (cp == '\n' || cp == '\r' || IsWhiteSpace(cp)) continue;
    GlyphMetrics m = font->GetGlyphMetrics(cp, px);
    if (m.width <= 0 || m.height <= 0) continue;
    const LineInfo& line = layout.lines[static_cast<size_t>(c.line)];
    // Layout pixels (y down from the block's top) to local units (y up, anchor at the origin).
    float left = c.x + m.bearingX - anchor.x;
    float top = line.baselineY - m.bearingY - anchor.y;
    Glyph g;
    g.codepoint = cp;
    g.size = {m.width * unit, m.height * unit};
    // In y-down pixels the bottom edge is top + height; negating it gives the y-up corner.
    g.bottomLeft = Vector3(left * unit, -(top + m.height) * unit, 0);
    g.pixelSize = px;
    out.push_back(g);
  }
  return out;
}

Bounds TextMesh::localBounds() const {
  TextLayout layout = Layout();
  Vector2 anchor = AnchorOffset(layout);
  float unit = Unit();
  // The box covers the layout's preferred size, not the glyphs' ink, and has no depth.
  Vector3 min(-anchor.x * unit, -(layout.preferredHeight - anchor.y) * unit, 0);
  Vector3 max((layout.preferredWidth - anchor.x) * unit, anchor.y * unit, 0);
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

}  // namespace engine

