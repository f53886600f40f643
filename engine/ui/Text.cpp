/*
 * Holds a text's settings and turns them, with the component's rectangle, into layouts and
 * per-character quads. Setters only mark the graphic dirty when a value really changes; the layout
 * waits for a query. Drawing queries use the current_ cache and preferred-size queries use
 * forLayout_, so neither evicts the other's layout. Each query resolves the font, builds the
 * settings and passes them to LayoutInto(), which calls LayoutText only when the text or a setting
 * differs.
 */
#include "engine/ui/Text.h"

#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/text/TextEnums.h"

namespace engine::ui {

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("fontSize", &Text::fontSize_)
      .Field("fontStyle", &Text::fontStyle_)
      .Field("lineSpacing", &Text::lineSpacing_)
      .Field("characterSpacing", &Text::characterSpacing_)
      .Field("alignment", &Text::alignment_)
      .Field("alignByGeometry", &Text::alignByGeometry)
      .Field("supportRichText", &Text::supportRichText_)
      .Field("horizontalOverflow", &Text::horizontalOverflow_)
      .Field("verticalOverflow", &Text::verticalOverflow_)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit_)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

// The caches need no reset here, because LayoutInto() compares the text and settings itself.
void Text::Changed() {
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(const std::string& value) {
  if (value.empty()) {
    if (text_.empty()) return;
    text_.clear();
    SetVerticesDirty();
    return;
  }
  if (text_ == value) return;
  text_ = value;
  Changed();
}

void Text::SetFont(const std::string& nameOrPath) {
  // A font object outranks the name in ResolvedFont(), so the same name still counts as a change
  // while an object is set; dropping the object lets the name take effect.
  if (font_ == nameOrPath && !fontObject_) return;
  font_ = nameOrPath;
  fontObject_.reset();
  Changed();
}

void Text::SetFont(std::shared_ptr<const IFont> font) {
  if (fontObject_ == font) return;
  fontObject_ = std::move(font);
  Changed();
}

void Text::SetFontSize(int size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  if (fontStyle_ == style) return;
  fontStyle_ = style;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (lineSpacing_ == spacing) return;
  lineSpacing_ = spacing;
  Changed();
}

void Text::SetCharacterSpacing(float spacing) {
  if (characterSpacing_ == spacing) return;
  characterSpacing_ = spacing;
  Changed();
}

void Text::SetAlignment(TextAnchor a) {
  if (alignment_ == a) return;
  alignment_ = a;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  if (horizontalOverflow_ == m) return;
  horizontalOverflow_ = m;
  Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
  if (resizeTextForBestFit_ == on) return;
  resizeTextForBestFit_ = on;
  Changed();
}

std::shared_ptr<const IFont> Text::ResolvedFont() const {
  if (fontObject_) return fontObject_;
  bool isFile = EndsWithIgnoreCase(font_, ".ttf") || EndsWithIgnoreCase(font_, ".otf") ||
                EndsWithIgnoreCase(font_, ".ttc") || EndsWithIgnoreCase(font_, ".otc");
  if (isFile) {
    if (resolvedName_ != font_) {
      // The name is recorded before loading, so a file that fails is not tried again on every
      // layout; the default font serves until the name changes.
      resolvedName_ = font_;
      resolved_ = Font::Load(font_);  // logs once per name when the file is missing
    }
    if (resolved_) return resolved_;
  }
  return DefaultFont();
}

// Leaves the font to the callers, which keep the shared_ptr alive while laying out because the
// settings carry only a raw pointer.
TextSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize_);
  s.lineSpacing = lineSpacing_;
  s.characterSpacing = characterSpacing_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.alignment = alignment_;
  s.width = extents.x;
  s.height = extents.y;
  return s;
}

// Floats are compared exactly and fonts by address. A setting that affects the layout must be
// compared here too, or LayoutInto() returns a stale layout after it changes.
bool Text::SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
         a.characterSpacing == b.characterSpacing && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.alignment == b.alignment && a.width == b.width &&
         a.height == b.height;
}

// A cache holds one layout, so a returned reference shows new contents after the next call on that
// cache with other text or settings.
const TextLayout& Text::LayoutInto(Cached& cache, const TextSettings& s) const {
  if (cache.valid && cache.text == text_ && SameSettings(cache.settings, s)) return cache.layout;
  cache.layout = LayoutText(text_, s);
  cache.text = text_;
  cache.settings = s;
  cache.valid = true;
  return cache.layout;
}

const TextLayout& Text::cachedTextGenerator() {
  auto font = ResolvedFont();
  Rect r = const_cast<Text*>(this)->GetPixelAdjustedRect();
  TextSettings s = GetGenerationSettings(r.size());
  s.font = font.get();
  resizedSize_ = fontSize_;
  if (resizeTextForBestFit_) {
    // The largest whole size whose layout fits the rectangle.
    int best = resizeTextMinSize;
    // Counting down makes the first fit the largest. With limits 10 and 40 up to 31 trial layouts
    // run on each call, outside the cache; if none fits, the minimum stays. Wrapped text is judged
    // by height alone.
    for (int size = resizeTextMaxSize; size >= resizeTextMinSize; --size) {
      TextSettings trial = s;
      trial.fontSize = static_cast<float>(size);
      TextLayout l = LayoutText(text_, trial);
      bool fitsWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap || l.preferredWidth <= r.width;
      if (l.preferredHeight <= r.height && fitsWidth) {
        best = size;
        break;
      }
    }
    resizedSize_ = best;
    s.fontSize = static_cast<float>(best);
  }
  return LayoutInto(current_, s);
}

int Text::resizedFontSize() {
  cachedTextGenerator();
  return resizedSize_;
}

std::vector<UIVertex> Text::CharacterVertices() {
  const TextLayout& layout = cachedTextGenerator();
  const Rect r = rectTransform()->rect();
  std::vector<UIVertex> stream;
  stream.reserve(layout.characters.size() * 6);
  for (const CharInfo& ci : layout.characters) {
    if (ci.line < 0 || ci.line >= layout.visibleLineCount) continue;
    const LineInfo& line = layout.lines[static_cast<size_t>(ci.line)];
    const float x0 = r.xMin() + ci.x, x1 = x0 + ci.advance;
    // topY counts down from the rectangle's top while y grows upwards: with yMax 50, topY 10 and
    // height 16, the quad spans y 40 to 24.
    const float top = r.yMax() - line.topY, bottom = top - line.height;
    for (Vector2 p : {Vector2(x0, top), Vector2(x1, top), Vector2(x1, bottom), Vector2(x1, bottom), Vector2(x0, bottom),
                      Vector2(x0, top)}) {
      UIVertex v;
      v.position = Vector3(p.x, p.y, 0.0f);
      v.color = color();
      stream.push_back(v);
    }
  }
  return stream;
}

std::vector<Vector2> Text::CharacterOffsets() {
  std::vector<IMeshModifier*> modifiers;
  for (Component* c : gameObject()->GetComponents<Component>()) {
    auto* b = dynamic_cast<Behaviour*>(c);
    auto* m = dynamic_cast<IMeshModifier*>(c);
    if (m && b && b->isActiveAndEnabled()) modifiers.push_back(m);
  }
  if (modifiers.empty()) return {};
  const std::vector<UIVertex> before = CharacterVertices();
  std::vector<UIVertex> stream = before;
  for (IMeshModifier* m : modifiers) m->ModifyMesh(stream);
  // Offsets are matched by position in the stream, so a modifier that adds or removes vertices
  // makes the result empty.
  if (stream.size() != before.size()) return {};
  const TextLayout& layout = cachedTextGenerator();
  std::vector<Vector2> offsets(layout.characters.size());
  bool moved = false;
  size_t vertex = 0;
  for (size_t i = 0; i < layout.characters.size() && vertex < stream.size(); ++i) {
    const CharInfo& ci = layout.characters[i];
    // Must skip exactly what CharacterVertices() skipped, or the vertex index drifts: if character
    // 1 has a negative line, character 2 is read from vertex 6, not 12.
    if (ci.line < 0 || ci.line >= layout.visibleLineCount) continue;
    const Vector3 d = stream[vertex].position - before[vertex].position;
    offsets[i] = Vector2(d.x, d.y);
    moved = moved || d.x != 0.0f || d.y != 0.0f;
    vertex += 6;
  }
  if (!moved) return {};
  return offsets;
}

float Text::preferredWidth() const {
  auto font = ResolvedFont();
  // Zero extents with Overflow make the settings independent of the rectangle, so a resize alone
  // does not call for another width layout.
  TextSettings s = GetGenerationSettings(Vector2::zero());
  s.font = font.get();
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  return LayoutInto(forLayout_, s).preferredWidth;
}

float Text::preferredHeight() const {
  auto font = ResolvedFont();
  Rect r = const_cast<Text*>(this)->GetPixelAdjustedRect();
  // The height is passed as 0 so that a change of height alone keeps the cached layout.
  TextSettings s = GetGenerationSettings(Vector2(r.width, 0.0f));
  s.font = font.get();
  return LayoutInto(forLayout_, s).preferredHeight;
}

}  // namespace engine::ui
