/*
 * Turns UTF-8 text into positioned lines in stages: Prepare picks the font and has Decode classify
 * and measure the characters, BreakLines cuts them into spans, and PlaceLine walks a span again
 * for pen positions and width. LayoutText then applies alignment and counts the visible lines,
 * while PreferredWidth and PreferredHeight run only the stages they need. BreakLines and PlaceLine
 * must advance the pen by the same formula, or a line judged to fit would be placed with a
 * different width. Nothing is kept between calls.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Strings.h"

namespace engine {

namespace {

// A fit test tolerance: sums of float advances must not make an exactly fitting line overflow.
constexpr float kFitTolerance = 0.001f;
constexpr int kTabSpaces = 4;

enum class Kind : uint8_t {
  Glyph,      // drawn with the font's advance
  Space,      // U+0020 or tab: hangs at a line end, break opportunity after it
  ZeroBreak,  // U+200B: no width, break opportunity after it
  Invisible,  // no width and no spacing (format and control characters, the CR of CRLF)
  LineBreak,  // "\n" or a lone "\r": ends the line
};

// One decoded code point. index and units count UTF-16 units while the position in the vector
// counts characters, so the two drift apart: in U+1F600 followed by "a", the "a" is element 1 but
// has index 2.
struct Char {
  char32_t cp = 0;
  int index = 0;
  int units = 1;
  Kind kind = Kind::Glyph;
  float advance = 0.0f;
  float kernBefore = 0.0f;  // kerning with the previous character when both are on one line
};

bool IsGlue(char32_t c) { return c == 0x00A0 || c == 0x2007 || c == 0x202F || c == 0x2060 || c == 0xFEFF; }

// Characters that attach to the one before them.
bool IsNonStarter(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200C || c == 0x200D ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF);
}

bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010; }

bool IsInvisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x00AD || (c >= 0x200C && c <= 0x200F) || c == 0x2060 ||
         c == 0xFEFF;
}

bool Hangs(const Char& c) { return c.kind == Kind::Space || c.kind == Kind::ZeroBreak; }

// Only ink-carrying characters can make a line overflow; spaces hang, and a zero-width character
// (a combining mark, the CR of a CRLF) stays with the character before it.
bool CanOverflow(const Char& c) { return c.kind == Kind::Glyph && c.advance > 0.0f; }

bool TakesSpacing(const Char& c) { return c.kind == Kind::Glyph || c.kind == Kind::Space; }

std::vector<Char> Decode(std::string_view text, const IFont& font, float size) {
  std::vector<Char> chars;
  int index = 0;
  for (size_t pos = 0; pos < text.size();) {
    Char c;
    c.cp = DecodeUtf8(text, pos);
    c.index = index;
    c.units = c.cp >= 0x10000 ? 2 : 1;
    index += c.units;
    chars.push_back(c);
  }
  const float spaceAdvance = font.GetGlyphMetrics(U' ', size).advance;
  // A second pass, because classifying a CR needs the character after it. Line feed, CR and tab
  // must be tested before IsInvisible, which accepts everything below U+0020.
  for (size_t i = 0; i < chars.size(); ++i) {
    Char& c = chars[i];
    const char32_t cp = c.cp;
    if (cp == U'\n') {
      c.kind = Kind::LineBreak;
    } else if (cp == U'\r') {
      c.kind = i + 1 < chars.size() && chars[i + 1].cp == U'\n' ? Kind::Invisible : Kind::LineBreak;
    } else if (cp == U' ') {
      c.kind = Kind::Space;
      c.advance = spaceAdvance;
    } else if (cp == U'\t') {
      c.kind = Kind::Space;
      c.advance = kTabSpaces * spaceAdvance;
    } else if (cp == 0x200B) {
      c.kind = Kind::ZeroBreak;
    } else if (IsInvisible(cp)) {
      c.kind = Kind::Invisible;
    } else if (cp == 0x00A0) {
      c.advance = spaceAdvance;
    } else {
      // A lone surrogate (a runtime string can hold one) shows as the replacement character.
      const char32_t shown = cp >= 0xD800 && cp <= 0xDFFF ? char32_t{0xFFFD} : cp;
      c.advance = font.GetGlyphMetrics(shown, size).advance;
    }
    // Only direct Glyph neighbours are kerned, so a space or an invisible character between two
    // letters gives none. The value is kept apart from the advance because a character that ends
    // up first on a line drops it.
    if (i > 0 && c.kind == Kind::Glyph && chars[i - 1].kind == Kind::Glyph) {
      c.kernBefore = font.GetKerning(chars[i - 1].cp, cp, size);
    }
  }
  return chars;
}

enum class Break { None, AfterSpace, Other };

// Whether a line starting at character lineStart may end right before character i, and how.
Break BreakBefore(const std::vector<Char>& chars, size_t lineStart, size_t i) {
  const Char& prev = chars[i - 1];
  const Char& cur = chars[i];
  if (cur.kind != Kind::Glyph) return Break::None;  // spaces hang; breaks and invisibles stay behind
  if (IsGlue(prev.cp) || IsGlue(cur.cp) || IsNonStarter(cur.cp)) return Break::None;
  if (Hangs(prev)) return Break::AfterSpace;
  if (IsHyphen(prev.cp)) {
    // The first comparison also keeps i - 2 inside the line. In "a-b" a break before "b" is
    // allowed; in "-b" and "a -b" it is not.
    const bool glued = i - 1 > lineStart && !Hangs(chars[i - 2]);
    return glued && !(cur.cp >= U'0' && cur.cp <= U'9') ? Break::Other : Break::None;
  }
  return IsCjkCharacter(prev.cp) || IsCjkCharacter(cur.cp) ? Break::Other : Break::None;
}

struct Span {
  size_t begin = 0;
  size_t end = 0;  // exclusive
};

// Spans cover the characters in order without gaps. Each pass moves past lineStart even when the
// width is zero or negative, because the first character is exempt from the fit test; that is what
// ends the outer loop.
std::vector<Span> BreakLines(const std::vector<Char>& chars, bool wrap, float width, float spacing) {
  std::vector<Span> spans;
  const size_t n = chars.size();
  size_t lineStart = 0;
  while (lineStart < n) {
    size_t end = n;
    size_t lastSpaceBreak = lineStart;  // lineStart: none yet
    size_t lastOtherBreak = lineStart;
    bool hasGlyph = false;  // spaces that begin a line (an indent) are no break
    float pen = 0.0f;
    for (size_t j = lineStart; j < n; ++j) {
      const Char& c = chars[j];
      if (c.kind == Kind::LineBreak) {
        end = j + 1;
        break;
      }
      if (j > lineStart) {
        // Recorded before the fit test, so an opportunity directly in front of the overflowing
        // character still counts.
        const Break b = BreakBefore(chars, lineStart, j);
        if (b == Break::AfterSpace && hasGlyph) lastSpaceBreak = j;
        if (b == Break::Other) lastOtherBreak = j;
      }
      const float x = pen + (j > lineStart ? c.kernBefore : 0.0f);
      // With TestFont at size 20 and width 50, "ab " reaches 30 and a following ideograph 50. A
      // second ideograph would end at 70, so the line ends after the space (element 3), not
      // between the ideographs (element 4).
      if (wrap && j > lineStart && CanOverflow(c) && x + c.advance > width + kFitTolerance) {
        // A space on the line wins over later CJK and hyphen breaks (see TextLayout.h).
        end = lastSpaceBreak > lineStart ? lastSpaceBreak : lastOtherBreak > lineStart ? lastOtherBreak : j;
        break;
      }
      pen = x + c.advance + (TakesSpacing(c) ? spacing : 0.0f);
      hasGlyph = hasGlyph || c.kind == Kind::Glyph;
    }
    spans.push_back({lineStart, end});
    lineStart = end;
  }
  // After a closing line break the loop has no characters left, so the empty last line is added
  // here: "a\n" gives {0, 2} and {2, 2}.
  if (n > 0 && chars.back().kind == Kind::LineBreak) spans.push_back({n, n});
  return spans;
}

// Places the characters of one line from x = 0; returns the line's width without hanging spaces.
float PlaceLine(const std::vector<Char>& chars, Span span, float spacing, std::vector<float>* xs) {
  float pen = 0.0f;
  float width = 0.0f;
  for (size_t j = span.begin; j < span.end; ++j) {
    const Char& c = chars[j];
    const float x = pen + (j > span.begin ? c.kernBefore : 0.0f);
    if (xs != nullptr) xs->push_back(x);
    // Hanging spaces and trailing spacing move the pen but not the width. Two 10 px letters with
    // spacing 2 start at 0 and 12 and give a width of 22, though the pen ends at 24.
    if (CanOverflow(c)) width = std::max(width, x + c.advance);
    pen = x + c.advance + (TakesSpacing(c) ? spacing : 0.0f);
  }
  return width;
}

float WidestLine(const std::vector<Char>& chars, const std::vector<Span>& spans, float spacing) {
  float widest = 0.0f;
  for (const Span& span : spans) widest = std::max(widest, PlaceLine(chars, span, spacing, nullptr));
  return widest;
}

float HorizontalFactor(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float VerticalFactor(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

struct Prepared {
  std::shared_ptr<IFont> defaultFont;  // keeps the default font alive while it is used
  // Points at settings.font, which is not owned and must outlive the call, or at the object held
  // by defaultFont.
  const IFont* font = nullptr;
  std::vector<Char> chars;
  float spacing = 0.0f;
};

Prepared Prepare(std::string_view text, const TextSettings& settings) {
  Prepared p;
  p.font = settings.font;
  if (p.font == nullptr) {
    p.defaultFont = DefaultFont();
    p.font = p.defaultFont.get();
  }
  p.chars = Decode(text, *p.font, settings.fontSize);
  p.spacing = settings.characterSpacing * settings.fontSize / 100.0f;
  return p;
}

// Must stay the same product as boxHeight in LayoutText, or PreferredHeight and
// layout.preferredHeight would disagree.
float LineBoxHeight(const IFont& font, const TextSettings& settings) {
  return font.GetLineMetrics(settings.fontSize).lineHeight * settings.lineSpacing;
}

}  // namespace

// TestFont::AdvanceEm uses these ranges too, so changing them alters its widths as well as the
// line breaks.
bool IsCjkCharacter(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<int> TextLayout::LineStarts() const {
  std::vector<int> starts;
  starts.reserve(lines.size());
  for (const LineInfo& line : lines) starts.push_back(line.startCharIdx);
  return starts;
}

int TextLayout::LineAt(int index) const {
  if (lines.empty() || index < 0) return -1;
  const LineInfo& last = lines.back();
  if (index > last.startCharIdx + last.length) return -1;
  auto it = std::upper_bound(lines.begin(), lines.end(), index,
                             [](int i, const LineInfo& line) { return i < line.startCharIdx; });
  return static_cast<int>(it - lines.begin()) - 1;
}

TextLayout LayoutText(std::string_view text, const TextSettings& settings) {
  const Prepared p = Prepare(text, settings);
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  const std::vector<Span> spans = BreakLines(p.chars, wrap, settings.width, p.spacing);

  TextLayout layout;
  const LineMetrics metrics = p.font->GetLineMetrics(settings.fontSize);
  const float boxHeight = metrics.lineHeight * settings.lineSpacing;
  // TestFont at size 20 with lineSpacing 1.5 has a 36 px box, so the baseline lies (36 - 20 - 4) /
  // 2 + 20 = 26 px below its top.
  const float baselineOffset = (boxHeight - metrics.ascent - metrics.descent) / 2.0f + metrics.ascent;
  layout.preferredHeight = static_cast<float>(spans.size()) * boxHeight;
  layout.preferredWidth = wrap ? WidestLine(p.chars, BreakLines(p.chars, false, 0.0f, p.spacing), p.spacing)
                               : WidestLine(p.chars, spans, p.spacing);
  // Negative when the block is taller than the rectangle: height 30 and preferred height 50 give
  // -10 for the middle anchors, so the text sticks out equally above and below.
  const float top = (settings.height - layout.preferredHeight) * VerticalFactor(settings.alignment);
  const float hFactor = HorizontalFactor(settings.alignment);
  const int textLength = p.chars.empty() ? 0 : p.chars.back().index + p.chars.back().units;

  layout.lines.reserve(spans.size());
  layout.characters.reserve(p.chars.size());
  std::vector<float> xs;
  for (size_t k = 0; k < spans.size(); ++k) {
    const Span span = spans[k];
    xs.clear();
    LineInfo line;
    line.width = PlaceLine(p.chars, span, p.spacing, &xs);
    // Only the empty last line begins past the final character; it has no index to read and takes
    // the text's length.
    line.startCharIdx = span.begin < p.chars.size() ? p.chars[span.begin].index : textLength;
    const int endIndex = span.end < p.chars.size() ? p.chars[span.end].index : textLength;
    line.length = endIndex - line.startCharIdx;
    line.x = (settings.width - line.width) * hFactor;
    line.topY = top + static_cast<float>(k) * boxHeight;
    line.height = boxHeight;
    line.baselineY = line.topY + baselineOffset;
    for (size_t j = span.begin; j < span.end; ++j) {
      const Char& c = p.chars[j];
      layout.characters.push_back({c.index, c.units, static_cast<int>(k), line.x + xs[j - span.begin], c.advance});
    }
    layout.lines.push_back(line);
  }

  if (settings.verticalOverflow == VerticalWrapMode::Overflow) {
    layout.visibleLineCount = layout.LineCount();
  } else {
    int visible = 0;
    // Counts box heights from the first line and ignores topY, so vertical alignment does not
    // change the result: height 50 with 24 px boxes gives 2. The lines beyond the count stay in
    // lines and characters.
    while (visible < layout.LineCount() && static_cast<float>(visible + 1) * boxHeight <= settings.height + kFitTolerance) {
      ++visible;
    }
    layout.visibleLineCount = visible;
  }
  return layout;
}

float PreferredWidth(std::string_view text, const TextSettings& settings) {
  const Prepared p = Prepare(text, settings);
  // With wrap false the width argument is never read, so the 0 has no effect.
  return WidestLine(p.chars, BreakLines(p.chars, false, 0.0f, p.spacing), p.spacing);
}

float PreferredHeight(std::string_view text, const TextSettings& settings) {
  const Prepared p = Prepare(text, settings);
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  const size_t lines = BreakLines(p.chars, wrap, settings.width, p.spacing).size();
  return static_cast<float>(lines) * LineBoxHeight(*p.font, settings);
}

}  // namespace engine
