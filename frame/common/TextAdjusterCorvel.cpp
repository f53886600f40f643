#include "frame/common/TextAdjusterCorvel.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace globe {

namespace {
constexpr char16_t kSpace = u' ';
constexpr char16_t kNoBreakSpace = u'\u00A0';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

// --- helpers ----------------------------------------------------------------------------------

std::u16string TextAdjusterCorvel::Read(const engine::ui::Text* text) { return engine::ToUtf16(text->text()); }

void TextAdjusterCorvel::Store(engine::ui::Text* text, const std::u16string& value) {
  text->SetText(engine::FromUtf16(value));
}

int TextAdjusterCorvel::GetLineCount(engine::ui::Text* text) {
  (void)text->preferredHeight();  // lays the text out at its current width
  return text->cachedTextGeneratorForLayout().LineCount();
}

std::vector<int> TextAdjusterCorvel::LineStarts(engine::ui::Text* text) {
  return text->cachedTextGeneratorForLayout().LineStarts();
}

int TextAdjusterCorvel::LineEnd(engine::ui::Text* text, int line, int length) {
  const auto& lines = text->cachedTextGeneratorForLayout().lines;
  if (line + 1 < static_cast<int>(lines.size())) return lines[line + 1].startCharIdx;
  return length;
}

std::u16string TextAdjusterCorvel::RemoveLineBreakAfterIndex(const std::u16string& text, int index) {
  if (index < 0 || index >= static_cast<int>(text.size())) return text;
  std::u16string out = text.substr(0, static_cast<size_t>(index));
  for (size_t i = static_cast<size_t>(index); i < text.size(); ++i) {
    if (text[i] != kSpace) out += text[i];
  }
  return out;
}

int TextAdjusterCorvel::GetLastNonIndex(const std::u16string& text, int start,
                                        const std::function<bool(char16_t)>& test) {
  if (text.empty() || start < 0 || start >= static_cast<int>(text.size())) return -1;
  for (int i = start; i >= 0; --i) {
    if (!test(text[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

bool TextAdjusterCorvel::IsAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool TextAdjusterCorvel::IsSpace(char16_t c) { return engine::IsWhiteSpace(c); }

std::u16string TextAdjusterCorvel::InsertAt(const std::u16string& text, int index, const std::u16string& what) {
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(text.size())));
  if (at > 0 && at < text.size() && IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1])) --at;
  std::u16string out = text;
  out.insert(at, what);
  return out;
}

// --- the walk ---------------------------------------------------------------------------------

std::string TextAdjusterCorvel::Fix(engine::ui::Text* text) {
  if (!text) return {};
  std::u16string t = Read(text);
  for (char16_t& c : t) {
    if (c == kSpace) c = kNoBreakSpace;
  }
  Store(text, t);
  int lines = GetLineCount(text);
  if (lines < 1) return text->text();

  // After a change at a line start the walk steps back one line to see whether the previous line
  // still ends well; `skip` keeps it from re-testing that line's own start, which would undo
  // the move it just made.
  int j = 0;
  bool skip = false;
  auto change = [&](std::u16string changed) {
    t = std::move(changed);
    Store(text, t);
    lines = GetLineCount(text);
  };

  for (int pass = 0; pass < 4 * lines; ++pass) {
    const std::vector<int> starts = LineStarts(text);
    const int length = static_cast<int>(t.size());
    int next = j + 1;

    // The end of line j: an opening character moves to the next line.
    bool endMoved = false;
    if (j + 1 < lines) {
      const int k = GetLastNonIndex(t, starts[static_cast<size_t>(j + 1)] - 1, IsSpace);
      if (k >= 0 && IsNotAllowedEndChars(t[static_cast<size_t>(k)])) {
        change(RemoveLineBreakAfterIndex(InsertAt(t, k, u" "), k + 1));
        next = j;
        endMoved = true;
      }
    }

    if (!endMoved) {
      // The start of line j.
      if (j == 0 || skip) {
        skip = false;
      } else {
        const int s = starts[static_cast<size_t>(j)];
        if (s >= length) break;
        const char16_t c = t[static_cast<size_t>(s)];
        if (IsNotAllowedBeginChars(c)) {
          skip = false;
          if (s >= 2) {
            // The closing run moves down together with the character before it.
            const int k = GetLastNonIndex(t, s - 1, [this](char16_t ch) { return IsNotAllowedBeginChars(ch); });
            if (k >= 0) {
              const bool inWord = k >= 1 && IsAlpha(t[static_cast<size_t>(k - 1)]) && IsAlpha(t[static_cast<size_t>(k)]);
              const std::u16string mark = inWord ? u"- " : u" ";
              change(RemoveLineBreakAfterIndex(InsertAt(t, k, mark), k + static_cast<int>(mark.size())));
              skip = true;
              next = j - 1;
            }
          }
        } else if (IsNumbersType(c)) {
          // The whole number run before the break, with its separators and spaces, moves down.
          const int k = GetLastNonNumbersAndSpacesIndex(t, s - 1);
          skip = false;
          if (k != s - 1 && k >= 0) {
            const int at = IsNotAllowedEndChars(t[static_cast<size_t>(k)]) ? k : k + 1;
            change(RemoveLineBreakAfterIndex(InsertAt(t, at, u" "), at + 1));
            skip = true;
            next = j;
          }
        } else if (IsAlpha(c) && s >= 2) {
          const char16_t before = t[static_cast<size_t>(s - 1)];
          if (IsAlphaOrNumber(before)) {
            if (IsAlphaOrNumber(t[static_cast<size_t>(s - 2)])) {
              // Hyphenate before the word's last character on the previous line.
              change(InsertAt(t, s - 1, u"- "));
              skip = false;
              next = j;
            } else {
              // A word that began with one character on the previous line moves down whole.
              change(InsertAt(t, s - 1, u" "));
              skip = true;
              next = j - 1;
            }
          } else if (before == kSpace) {
            skip = false;
          } else {
            // A break point right before the word.
            change(RemoveLineBreakAfterIndex(InsertAt(t, s, u" "), s + 1));
            skip = true;
            next = j;
          }
        } else {
          skip = false;
        }
      }
    }

    j = next;
    if (j >= lines) break;
  }
  return text->text();
}

}  // namespace globe
