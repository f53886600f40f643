/*
 * Classifies characters for Chinese line breaking and lengthens lines that hold only one or two
 * characters. Fix runs the base class's walk first, stores the result in the text component and
 * then goes down the lines from the second one. For each short line it finds a break position
 * before it, and SafeInsert puts a space there so that the text can wrap earlier. Each insertion
 * is stored before the next line is examined, because line starts and counts are read from the
 * component again.
 */
#include "frame/common/ChineseTextAjusterCorvel.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Strings.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Text.h"

namespace globe {

namespace {

// Closing punctuation, units and marks that must not begin a line (U+FF01 appears twice, which
// is harmless for a membership test).
constexpr std::u16string_view kNotAllowedBegin =
    u"\u0020\u2013\u0021\u0025\u0029\u002C\u002E\u003A\u003B\u003F\u005D\u007D\u00A2\u00B0\u00B7"
    u"\u2019\u201D\u0022\u2020\u2021\u203A\u2103\u2236\u3001\u3002\u3003\u3006\u3015\u300B\u3017"
    u"\u301E\uFE5A\uFE5C\uFF01\uFF02\uFF05\uFF07\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF01\uFF3D"
    u"\uFF5D\uFF5E\uFF0D\u2014\u2022";

// Opening punctuation and currency signs that must not end a line.
constexpr std::u16string_view kNotAllowedEnd =
    u"\u0024\u0028\u00A3\u00A5\u00B7\u2018\u201C\u0022\u3008\u300A\u300C\u300E\u3010\u3014\u3016"
    u"\u301D\uFE59\uFE5B\uFF04\uFF08\uFF0E\uFF3B\uFF5B\uFFE1\uFFE5";

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsFullwidthDigit(char16_t c) { return c >= 0xFF10 && c <= 0xFF19; }
bool Listed(std::u16string_view list, char16_t c) { return list.find(c) != std::u16string_view::npos; }

}  // namespace

void ChineseTextAjusterCorvel::Reflect(engine::TypeBuilder<ChineseTextAjusterCorvel>& t) {
  t.Field("EnableSingleCharLine", &ChineseTextAjusterCorvel::EnableSingleCharLine);
}

// --- character classes ------------------------------------------------------------------------

bool ChineseTextAjusterCorvel::IsNotAllowedBeginChars(char16_t c) const { return Listed(kNotAllowedBegin, c); }

bool ChineseTextAjusterCorvel::IsNotAllowedEndChars(char16_t c) const { return Listed(kNotAllowedEnd, c); }

// Unit signs count as part of the number, so all three characters of "25℃" match; a decimal point
// does not, unlike in IsAlphaOrNumber.
bool ChineseTextAjusterCorvel::IsNumbersType(char16_t c) const {
  return IsAsciiDigit(c) || IsFullwidthDigit(c) || Listed(u"%\u2030\u2103\u00B0\u2033\u2032", c);
}

bool ChineseTextAjusterCorvel::IsAlphaOrNumber(char16_t c) const {
  return IsAlpha(c) || IsAsciiDigit(c) || IsFullwidthDigit(c) || c == u'.';
}

int ChineseTextAjusterCorvel::GetLastNonNumbersAndSpacesIndex(const std::u16string& text, int start) const {
  return GetLastNonIndex(text, start, [](char16_t c) {
    return IsSpace(c) || IsAsciiDigit(c) || IsFullwidthDigit(c) || c == u'.' || c == u'/' || c == u'-';
  });
}

// --- short lines ------------------------------------------------------------------------------

std::u16string ChineseTextAjusterCorvel::GetLineText(engine::ui::Text* text, int j) {
  const std::u16string t = Read(text);
  const std::vector<int> starts = LineStarts(text);
  const int length = static_cast<int>(t.size());
  // The start is bounded first because it is the lower limit for the end; line offsets that do not
  // fit the string then give a shorter or empty line instead of a bad substr.
  const int begin = std::clamp(starts[static_cast<size_t>(j)], 0, length);
  const int end = std::clamp(LineEnd(text, j, length), begin, length);
  return t.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

// With "abcde f", at = 4 and the line ending at 7, the result is "abcd ef": the old space goes and
// the length stays the same. Line feeds are kept.
std::u16string ChineseTextAjusterCorvel::SafeInsert(engine::ui::Text* text, int j, int at) {
  const std::u16string t = Read(text);
  const int length = static_cast<int>(t.size());
  const int end = std::clamp(LineEnd(text, j, length), 0, length);
  at = std::clamp(at, 0, end);
  std::u16string out = t.substr(0, static_cast<size_t>(at));
  out += u' ';
  for (int i = at; i < end; ++i) {
    if (t[static_cast<size_t>(i)] != u' ') out += t[static_cast<size_t>(i)];
  }
  out += t.substr(static_cast<size_t>(end));
  return out;
}

std::string ChineseTextAjusterCorvel::Fix(engine::ui::Text* text) {
  if (!text) return {};
  const std::string fixed = TextAdjusterCorvel::Fix(text);
  if (!EnableSingleCharLine) return text->text();

  std::u16string str = engine::ToUtf16(fixed);
  Store(text, str);
  int count = GetLineCount(text);
  // The count is asked again on each pass, since an insertion can reflow the text and leave j past
  // the last line.
  for (int j = 1; j < count && j < GetLineCount(text); ++j) {
    const std::string line = engine::FromUtf16(GetLineText(text, j));
    const int shortLength = engine::Utf16Length(engine::Trim(line));
    if (shortLength < 1 || shortLength > 2) continue;
    // The last real character of the previous line: neither white space nor closing punctuation.
    const int previousEnd = LineStarts(text)[static_cast<size_t>(j)] - 1;
    // If the previous line ends in "你好，", the comma is skipped and b lands on 好, so "好，" moves
    // down together and the comma does not begin the line.
    int b = GetLastNonIndex(str, previousEnd, [this](char16_t c) { return IsSpace(c) || IsNotAllowedBeginChars(c); });
    if (b < 0) continue;
    // Moving b to the start of the run keeps it whole: in "共12.5" it goes from index 4 to 1.
    if (IsAlphaOrNumber(str[static_cast<size_t>(b)])) {
      while (b > 0 && IsAlphaOrNumber(str[static_cast<size_t>(b - 1)])) --b;
    }
    str = SafeInsert(text, j, b);
    Store(text, str);
    count = GetLineCount(text);
  }
  return text->text();
}

}  // namespace globe
