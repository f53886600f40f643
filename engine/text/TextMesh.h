// TextMesh: a text label in the 3-D world (place names on the globe, labels of diagrams).
//
// The text is laid out with the same layout as UI texts (engine/text/TextLayout.h), without
// wrapping, and placed in the object's own x-y plane, facing -z like a quad: the anchor says
// which point of the text block sits at the object's origin. Sizes: the text is laid out at
// fontSize pixels (0: 13, the usual default) and one of those pixels is characterSize / 10
// world units, so characterSize 1 with fontSize 10 gives lines one unit high.
// BuildGlyphs() gives the quad of every visible character for the renderer, which draws them
// from its glyph atlas with the label's colour and outline.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextMesh final : public Renderer {
 public:
  static void Reflect(TypeBuilder<TextMesh>& t);

  struct Glyph {
    char32_t codepoint = 0;
    Vector3 bottomLeft;   // local space
    Vector2 size;         // local units
    float pixelSize = 0;  // the em size the glyph is rasterised at
  };

  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { text_ = t; }
  // A font file path; empty: the default font.
  const std::string& font() const { return font_; }
  void SetFont(const std::string& path) { font_ = path; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s; }
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s) { characterSize_ = s; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  // Alignment of lines within the block: left, center or right (the vertical part is ignored).
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Outline drawn around the glyphs (width in em fractions, 0..1; 0: none).
  const Color& outlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& c) { outlineColor_ = c; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float w) { outlineWidth_ = w; }

  // The laid-out text at the label's settings (pixels, y down, block at the origin).
  TextLayout Layout() const;
  // One quad per visible character, in local space.
  std::vector<Glyph> BuildGlyphs() const;
  Bounds localBounds() const override;

 private:
  float PixelSize() const { return static_cast<float>(fontSize_ > 0 ? fontSize_ : 13); }
  // World units per layout pixel.
  float Unit() const { return characterSize_ / 10.0f; }
  const IFont* Font() const;
  Vector2 AnchorOffset(const TextLayout& layout) const;

  std::string text_;
  std::string font_;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  Color color_ = Color::white();
  Color outlineColor_ = Color::black();
  float outlineWidth_ = 0.0f;
};

}  // namespace engine
