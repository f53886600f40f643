// Text: a UI text, laid out by engine/text in its rectangle.
//
// The layout (lines, line starts in UTF-16 code units, preferred sizes) comes from
// engine::LayoutText with the component's settings, in canvas units: fontSize, lineSpacing,
// characterSpacing (1/100 em, this engine's addition), alignment, horizontalOverflow (Wrap at the
// rectangle's width, or Overflow) and verticalOverflow (Truncate: only the lines that fit count
// as visible, or Overflow). cachedTextGenerator() is the layout at the current rectangle;
// preferredWidth is the widest line without wrapping; preferredHeight lays the text out at the
// current width, and that layout is kept as cachedTextGeneratorForLayout() (the line-break
// adjusters read its line starts). Layouts are cached until the text, a setting or the width
// changes.
//
// font names the font: empty or a family name uses the default font (the CJK-capable system
// font, or the font a test installed with engine::SetDefaultFont); a path ending in .ttf, .otf,
// .ttc or .otc loads that file. SetFont sets a font object directly. fontStyle is stored for the
// renderer; supportRichText is stored, but markup is laid out as plain characters.
// resizeTextForBestFit picks the largest whole size from resizeTextMinSize to resizeTextMaxSize
// whose layout fits the rectangle (for drawing; preferred sizes use fontSize).
//
// Every change of the text or of a setting marks the geometry for rebuild (SetVerticesDirty), so
// the dirty-vertices callbacks run at once, as in the original.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/MeshModifier.h"

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic, public ILayoutElement {
 public:
  ENGINE_TYPE_NAME("Text")

  const std::string& text() const { return text_; }
  virtual void SetText(const std::string& value);
  const std::string& font() const { return font_; }
  void SetFont(const std::string& nameOrPath);
  void SetFont(std::shared_ptr<const IFont> font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  float characterSpacing() const { return characterSpacing_; }
  void SetCharacterSpacing(float spacing);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool alignByGeometry = false;
  bool supportRichText() const { return supportRichText_; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The font laid out with (never null).
  std::shared_ptr<const IFont> ResolvedFont() const;
  // The settings of a layout at the current rectangle.
  TextSettings GetGenerationSettings(Vector2 extents) const;
  // The layout at the current rectangle.
  const TextLayout& cachedTextGenerator();
  // The layout made by the last preferredHeight (or preferredWidth) query.
  const TextLayout& cachedTextGeneratorForLayout() const { return forLayout_.layout; }
  // The font size the current layout used (differs from fontSize with best fit).
  int resizedFontSize();
  // The vertex stream of the current layout: six vertices per character of the visible lines
  // (engine/ui/MeshModifier.h), before any modifier.
  std::vector<UIVertex> CharacterVertices();
  // How far the object's mesh modifiers move each character of the current layout (one entry per
  // layout character, in order); empty when none is active or they change nothing.
  std::vector<Vector2> CharacterOffsets();

  // ILayoutElement
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  static void Reflect(TypeBuilder<Text>& t);

 private:
  struct Cached {
    bool valid = false;
    std::string text;
    TextSettings settings;
    TextLayout layout;
  };
  void Changed();
  static bool SameSettings(const TextSettings& a, const TextSettings& b);
  const TextLayout& LayoutInto(Cached& cache, const TextSettings& s) const;

  std::string text_;
  std::string font_;
  std::shared_ptr<const IFont> fontObject_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  float characterSpacing_ = 0.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit_ = false;

  mutable std::string resolvedName_;
  mutable std::shared_ptr<const IFont> resolved_;
  Cached current_;
  mutable Cached forLayout_;
  int resizedSize_ = 14;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::FontStyle, {engine::ui::FontStyle::Normal, "Normal"},
                  {engine::ui::FontStyle::Bold, "Bold"}, {engine::ui::FontStyle::Italic, "Italic"},
                  {engine::ui::FontStyle::BoldAndItalic, "BoldAndItalic"})
