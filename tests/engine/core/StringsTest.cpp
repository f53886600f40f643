/*
 * Checks string helpers that store text as UTF-8 but count, index, compare and pad it in UTF-16
 * code units. Most tests run a table of inputs and expected results through one function, and
 * print the input when a row fails. The shared mixed text has one-unit and two-unit characters, so
 * a helper that counted bytes or code points would give wrong numbers. Malformed input is expected
 * to come out as U+FFFD, while bad positions and arguments throw.
 */
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace engine {
namespace {

using Parts = std::vector<std::string>;

const std::string kMixed = "a中😀b";  // UTF-16: a, 中, D83D, DE00, b
// U+FFFD takes three bytes in UTF-8 but is one UTF-16 unit, which is why the single bad byte 0xFF
// has length 1 below.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(StringsTest, CountsAndIndexesUtf16CodeUnits) {
  const std::pair<std::string, int> lengths[] = {
      {"", 0}, {"abc", 3}, {"中文", 2}, {"😀", 2}, {kMixed, 5}, {"é", 1}, {"\xFF", 1},
  };
  for (const auto& [s, n] : lengths) EXPECT_EQ(Utf16Length(s), n) << s;

  struct Sub {
    int start, length;
    std::string expected;
  };
  // Start and length are in units, so a cut may fall inside the emoji. Units 3 and 4 are DE00 and
  // b: the lone half becomes U+FFFD and the b survives.
  const Sub subs[] = {
      {0, 2, "a中"}, {2, 2, "😀"}, {0, 5, kMixed}, {5, 0, ""},
      {2, 1, kReplacement},  // half of a surrogate pair
      {3, 2, kReplacement + "b"},
  };
  for (const auto& c : subs) EXPECT_EQ(Utf16Substring(kMixed, c.start, c.length), c.expected) << c.start << "," << c.length;
  EXPECT_EQ(Utf16Substring(kMixed, 1), "中😀b");
  // A start equal to the length (5) is legal and gives an empty text; 6 throws. With an explicit
  // length the end is checked too: 4 + 2 = 6 is past 5.
  EXPECT_EQ(Utf16Substring(kMixed, 5), "");
  EXPECT_THROW(Utf16Substring(kMixed, 4, 2), OutOfRangeError);
  EXPECT_THROW(Utf16Substring(kMixed, -1, 1), OutOfRangeError);
  EXPECT_THROW(Utf16Substring(kMixed, 6), OutOfRangeError);

  EXPECT_EQ(Utf16CharAt(kMixed, 1), u'中');
  EXPECT_EQ(Utf16CharAt(kMixed, 2), char16_t{0xD83D});
  EXPECT_EQ(Utf16CharAt(kMixed, 3), char16_t{0xDE00});
  EXPECT_EQ(Utf16CharAt(kMixed, 4), u'b');
  EXPECT_THROW(Utf16CharAt(kMixed, 5), OutOfRangeError);

  // Six units: a at 0, 中 at 1, the emoji at 2 and 3, b at 4, 中 at 5. The repeated 中 tells a search
  // from the front from one from the back or from a later start.
  const std::string text = kMixed + "中";
  EXPECT_EQ(Utf16IndexOf(text, "中"), 1);
  EXPECT_EQ(Utf16IndexOf(text, "中", 2), 5);
  EXPECT_EQ(Utf16IndexOf(text, "b"), 4);
  EXPECT_EQ(Utf16IndexOf(text, "x"), -1);
  // An empty search text is found at the start position itself.
  EXPECT_EQ(Utf16IndexOf(text, "", 3), 3);
  EXPECT_THROW(Utf16IndexOf(text, "a", 7), OutOfRangeError);
  EXPECT_EQ(Utf16LastIndexOf(text, "中"), 5);
  EXPECT_EQ(Utf16LastIndexOf(text, "😀"), 2);
  EXPECT_EQ(Utf16LastIndexOf(text, "x"), -1);
}

TEST(StringsTest, ConvertsBetweenUtf8AndUtf16) {
  EXPECT_EQ(ToUtf16(kMixed), std::u16string(u"a中😀b"));
  EXPECT_EQ(FromUtf16(u"a中😀b"), kMixed);
  EXPECT_EQ(FromUtf16(std::u16string{u'x', char16_t{0xD83D}}), "x" + kReplacement);
  // Both halves are present but low comes before high, so they do not combine and each is replaced
  // on its own.
  EXPECT_EQ(FromUtf16(std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}), kReplacement + kReplacement);
  // Invalid bytes read as U+FFFD: a stray continuation byte, a truncated sequence, an overlong form.
  EXPECT_EQ(ToValidUtf8("a\x80" "b"), "a" + kReplacement + "b");
  // The number of replacements differs by kind of damage: the cut-off start of a good sequence
  // gives one for its two bytes, while the overlong pair gives one for each byte.
  EXPECT_EQ(ToValidUtf8("\xE4\xB8"), kReplacement);
  EXPECT_EQ(ToValidUtf8("\xC0\xAF"), kReplacement + kReplacement);
}

// The validator is the converter's fast path, so it must accept exactly the texts the conversion
// gives back unchanged: checked over every one- and two-byte text, every three-byte text that
// starts at an edge of the ranges (overlong, surrogate, top of the plane), and the edges of the
// four-byte forms, each also behind a run of ASCII long enough for the eight-byte steps.
TEST(StringsTest, Utf8ValidationAgreesWithTheConversion) {
  auto check = [](const std::string& s) {
    // Converting puts U+FFFD in place of anything malformed, which changes the bytes, so a text
    // that comes back equal was valid. This makes the converter the reference for the validator.
    const bool roundTrips = FromUtf16(ToUtf16(s)) == s;
    // Sixteen ASCII bytes fill two eight-byte steps exactly, so the text under test begins right
    // after them.
    const std::string padded = "0123456789abcdef" + s;
    return IsValidUtf8(s) == roundTrips && IsValidUtf8(padded) == roundTrips;
  };
  // Mismatches are counted and asserted once, because the loops try over 120,000 texts.
  int wrong = 0;
  for (int a = 0; a < 256; ++a) {
    // Building from a count, and below from a list of characters, keeps zero bytes in the text; a
    // C string would end at them.
    wrong += !check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) wrong += !check({static_cast<char>(a), static_cast<char>(b)});
  }
  // The second and third bytes run from 0x70 to 0xCF, which covers the continuation range 0x80 to
  // 0xBF and sixteen values on either side. Inside it lie the tighter limits for the second byte:
  // at least 0xA0 after 0xE0, at most 0x9F after 0xED.
  for (int a : {0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF})
    for (int b = 0x70; b < 0xD0; ++b)
      for (int c = 0x70; c < 0xD0; ++c) wrong += !check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
  // In order: the lowest four-byte character, an overlong form just below it, U+10FFFF, one past
  // it, a lead byte that is too high, a good emoji, the emoji cut short, the emoji with a byte too
  // many, a bad last byte, and two surrogates encoded separately.
  for (const char* s : {"\xF0\x90\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80",
                        "\xF5\x80\x80\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98", "\xF0\x9F\x98\x80\x80",
                        "\xF1\x80\x80\xC0", "\xED\xA0\x80\xED\xB0\x80"})
    wrong += !check(s);
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(IsValidUtf8(kMixed));
  EXPECT_EQ(ToValidUtf8(kMixed), kMixed);
}

TEST(StringsTest, TextFromHexadecimalCodeUnits) {
  // The prefix is optional in either case and outer spaces are ignored. A value above FFFF is
  // taken as a whole code point, so 1F600 needs no pair, whereas a single surrogate has no text of
  // its own.
  const std::pair<const char*, std::string> units[] = {
      {"4e2d", "中"}, {"0x4E2D", "中"}, {" 41 ", "A"}, {"0X6587", "文"}, {"1F600", "😀"}, {"D83D", kReplacement},
  };
  for (const auto& [hex, text] : units) EXPECT_EQ(TextFromHexCodeUnit(hex), text) << hex;

  const std::pair<Parts, std::string> sequences[] = {
      {{"0x4e2d", "0x6587"}, "中文"},
      {{"D83D", "DE00"}, "😀"},                            // a pair given one after another combines
      {{"DE00", "D83D"}, kReplacement + kReplacement},     // in the wrong order: two lone halves
      {{"D83D", "41"}, kReplacement + "A"},
      {{"41", "D83D", "DE00", "42"}, "A😀B"},
  };
  for (const auto& [hex, text] : sequences) EXPECT_EQ(TextFromHexCodeUnits(hex), text);

  // 110000 is one past the last code point, 10FFFF. Spaces are accepted around the number but not
  // between prefix and digits, and a prefix without digits is no number.
  for (const char* bad : {"", "0x", "xyz", "12g4", "110000", "0x 41"}) {
    EXPECT_THROW(ParseHexCodeUnit(bad), FormatError) << bad;
  }

  // Appending code units one at a time pairs a high surrogate with the low one that follows.
  std::string out = "x";
  AppendUtf16CodeUnit(out, 0xD83D);
  EXPECT_EQ(Utf16Length(out), 2);  // the high half is pending, counted as one unit
  AppendUtf16CodeUnit(out, 0xDE00);
  EXPECT_EQ(out, "x😀");
  // The pair before it is already complete, so this low half has no partner and is replaced at
  // once.
  AppendUtf16CodeUnit(out, 0xDE00);
  EXPECT_EQ(out, "x😀" + kReplacement);
  std::string lone;
  AppendUtf16CodeUnit(lone, 0xD83D);
  AppendUtf16CodeUnit(lone, u'A');
  // A high half that never meets its partner stays in the string as a surrogate. Such a string is
  // not valid UTF-8 until ToValidUtf8 has replaced the half.
  EXPECT_EQ(ToUtf16(lone), (std::u16string{char16_t{0xD83D}, u'A'}));
  EXPECT_EQ(ToValidUtf8(lone), kReplacement + "A");
}

TEST(StringsTest, TrimRemovesUnicodeWhiteSpace) {
  const std::pair<std::string, std::string> cases[] = {
      {"  a b  ", "a b"},
      {"\u3000中文\u3000", "中文"},
      {"\u00A0x\u00A0", "x"},
      {"\t\n\v\f\r x", "x"},
      {"\u2028\u2029\u0085\u1680\u2000\u200A\u202F\u205Fx", "x"},
      {"\u200Bx", "\u200Bx"},  // zero-width space is not white space
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Trim(in), out) << in;
  EXPECT_EQ(TrimStart("\u3000 a \u3000"), "a \u3000");
  EXPECT_EQ(TrimEnd("\u3000 a \u3000"), "\u3000 a");
  // The second argument is a set of characters, not a prefix or suffix to match: both * and # go,
  // in whatever order they stand.
  EXPECT_EQ(Trim("**a#*", "*#"), "a");
  EXPECT_EQ(Trim("中a中", "中"), "a");
  EXPECT_EQ(Trim(" a ", ""), "a");  // an empty list trims white space
  EXPECT_EQ(TrimStart("xxaxx", "x"), "axx");
  EXPECT_EQ(TrimEnd("xxaxx", "x"), "xxa");
  EXPECT_TRUE(IsNullOrWhiteSpace(" \u3000\t"));
  EXPECT_TRUE(IsNullOrWhiteSpace(""));
  EXPECT_FALSE(IsNullOrWhiteSpace(" a "));
  EXPECT_TRUE(IsNullOrEmpty(""));
  EXPECT_FALSE(IsNullOrEmpty(" "));
}

TEST(StringsTest, SplitKeepsOrRemovesEmptyEntries) {
  using O = SplitOptions;
  // The splits run while the table is being built, so a failing row can be named only by its
  // index.
  struct Case {
    std::vector<std::string> actual;
    Parts expected;
  };
  // Watch the empty arguments: an empty separator string leaves the text whole, but an empty list
  // of characters or of strings splits at white space. Empty text still gives one empty entry
  // unless empties are removed. Matching goes from the left, so a|||b loses its first two bars and
  // keeps the third. With "a" listed before "ab", the text xabyaz would give "by" as its second
  // entry.
  const Case cases[] = {
      {Split("a,b,,c", U','), {"a", "b", "", "c"}},
      {Split("a,b,,c", U',', O::RemoveEmptyEntries), {"a", "b", "c"}},
      {Split("", U','), {""}},
      {Split("", U',', O::RemoveEmptyEntries), {}},
      {Split(",", U','), {"", ""}},
      {Split(",a,", U',', O::RemoveEmptyEntries), {"a"}},
      {Split("abc", U','), {"abc"}},
      {Split("北京、上海、", U'、'), {"北京", "上海", ""}},
      {SplitAny("a;b,c", ";,"), {"a", "b", "c"}},
      {SplitAny("a b\t\tc\u3000d", ""), {"a", "b", "", "c", "d"}},  // empty list: white space
      {SplitAny("a b\t\tc", "", O::RemoveEmptyEntries), {"a", "b", "c"}},
      {Split("a||b||", "||"), {"a", "b", ""}},
      {Split("a|||b", "||"), {"a", "|b"}},
      {Split("a|b", ""), {"a|b"}},
      {Split("xabyaz", Parts{"ab", "a"}), {"x", "y", "z"}},  // separators tried in order
      {Split("a--b-c", Parts{"--", "-"}, O::RemoveEmptyEntries), {"a", "b", "c"}},
      {Split("a b", Parts{}), {"a", "b"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;

  EXPECT_EQ(Join(", ", Parts{"a", "b", "c"}), "a, b, c");
  EXPECT_EQ(Join("-", Parts{}), "");
  // Splitting without removing empties loses nothing, so joining with the same separator restores
  // the text.
  EXPECT_EQ(Join(",", Split("a,,b", U',')), "a,,b");
}

TEST(StringsTest, ReplaceAndOrdinalTests) {
  EXPECT_EQ(Replace("aaa", "a", "bb"), "bbbbbb");
  EXPECT_EQ(Replace("abab", "ab", ""), "");
  EXPECT_EQ(Replace("中文中", "中", "x"), "x文x");
  EXPECT_EQ(Replace("abc", "x", "y"), "abc");
  EXPECT_THROW(Replace("abc", "", "y"), ArgumentError);

  struct Case {
    const char* s;
    const char* part;
    bool starts, ends, contains, startsIc, endsIc, containsIc;
  };
  // The first three flags are for exact matching, the last three for ignoring case. An empty part
  // matches everywhere, and a part longer than the text matches nowhere. The Ä row shows that
  // folding is not limited to ASCII.
  const Case cases[] = {
      {"Hello World", "hello", false, false, false, true, false, true},
      {"Hello World", "WORLD", false, false, false, false, true, true},
      {"Hello World", "o W", false, false, true, false, false, true},
      {"Hello", "", true, true, true, true, true, true},
      {"Ab", "abc", false, false, false, false, false, false},
      {"ÄBC", "äb", false, false, false, true, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartsWith(c.s, c.part), c.starts) << c.s << " / " << c.part;
    EXPECT_EQ(EndsWith(c.s, c.part), c.ends) << c.s << " / " << c.part;
    EXPECT_EQ(Contains(c.s, c.part), c.contains) << c.s << " / " << c.part;
    EXPECT_EQ(StartsWithIgnoreCase(c.s, c.part), c.startsIc) << c.s << " / " << c.part;
    EXPECT_EQ(EndsWithIgnoreCase(c.s, c.part), c.endsIc) << c.s << " / " << c.part;
    EXPECT_EQ(ContainsIgnoreCase(c.s, c.part), c.containsIc) << c.s << " / " << c.part;
  }
}

TEST(StringsTest, ComparesByUtf16CodeUnits) {
  struct Case {
    const char* a;
    const char* b;
    int ordinal, ignoreCase;
  };
  // The results are exactly -1, 0 or 1, not just a sign. For abc and ABD the exact comparison ends
  // at the first unit, since a (0x61) is above A (0x41); ignoring case it goes on to c against d,
  // and the sign turns round.
  const Case cases[] = {
      {"a", "b", -1, -1},
      {"A", "a", -1, 0},
      {"abc", "ab", 1, 1},
      {"", "", 0, 0},
      {"", "a", -1, -1},
      {"abc", "ABD", 1, -1},
      // U+1F600 is D83D DE00 in UTF-16, below U+FF61, though its UTF-8 bytes sort after.
      {"😀", "\uFF61", -1, -1},
      {"ÄÖÜ", "äöü", -1, 0},
      {"Привет", "ПРИВЕТ", 1, 0},
      {"σίσυφος", "ΣΊΣΥΦΟΣ", 1, 0},  // final sigma upper-cases to Σ
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareOrdinal(c.a, c.b), c.ordinal) << c.a << " / " << c.b;
    // Swapping the arguments must negate the result, or sorting with this comparison would be
    // inconsistent.
    EXPECT_EQ(CompareOrdinal(c.b, c.a), -c.ordinal) << c.b << " / " << c.a;
    EXPECT_EQ(CompareOrdinalIgnoreCase(c.a, c.b), c.ignoreCase) << c.a << " / " << c.b;
    EXPECT_EQ(EqualsOrdinalIgnoreCase(c.a, c.b), c.ignoreCase == 0) << c.a << " / " << c.b;
  }
}

TEST(StringsTest, InvariantCaseMapping) {
  const std::pair<const char*, const char*> upper[] = {
      {"straße ÿ", "STRAßE Ÿ"},  // ß has no one-character upper case
      {"élan ĳ ł ž", "ÉLAN Ĳ Ł Ž"},
      {"ωμέγα", "ΩΜΈΓΑ"},
      {"ёжик ґ", "ЁЖИК Ґ"},
      {"ｆｕｌｌ", "ＦＵＬＬ"},
      {"中文 123", "中文 123"},
      {"ı", "ı"},  // dotless i is left alone (no culture-specific mapping)
  };
  for (const auto& [in, out] : upper) {
    EXPECT_EQ(ToUpperInvariant(in), out) << in;
    // Mapping keeps the number of units, so a position found in the mapped text also fits the
    // original.
    EXPECT_EQ(Utf16Length(ToUpperInvariant(in)), Utf16Length(in)) << in;
  }
  // İ stays as it is, the counterpart of ı in the upper-case table.
  const std::pair<const char*, const char*> lower[] = {
      {"ÀÉÎ Ω Я", "àéî ω я"}, {"ŸĲŁŽ", "ÿĳłž"}, {"ΆΈΉΊΌΎΏ", "άέήίόύώ"}, {"İ", "İ"}, {"ＡＢ", "ａｂ"},
  };
  for (const auto& [in, out] : lower) EXPECT_EQ(ToLowerInvariant(in), out) << in;
}

TEST(StringsTest, PadsByUtf16Units) {
  // The width is that of the whole result, not the number of characters added: 中 is one unit, so
  // width 3 adds two spaces. A text already wider comes back unchanged, and a negative width
  // throws.
  EXPECT_EQ(PadLeft("5", 3, u'0'), "005");
  EXPECT_EQ(PadLeft("中", 3), "  中");
  EXPECT_EQ(PadRight("😀", 3), "😀 ");  // the emoji already takes two of the three units
  EXPECT_EQ(PadLeft("abcd", 2), "abcd");
  EXPECT_EQ(PadRight("a", 3, u'・'), "a・・");
  EXPECT_THROW(PadLeft("a", -1), OutOfRangeError);
}

TEST(StringsTest, CharacterClasses) {
  struct Case {
    char32_t c;
    bool digit, letter, white;
  };
  // Digits of other scripts and full-width ones count as digits. The sign × (U+00D7) sits among
  // the accented Latin letters, so a plain range check would wrongly take it for a letter.
  const Case cases[] = {
      {U'7', true, false, false},    {U'\uFF17', true, false, false}, {U'\u0663', true, false, false},
      {U'a', false, true, false},    {U'Ω', false, true, false},      {U'中', false, true, false},
      {U'あ', false, true, false},   {U'한', false, true, false},     {U'é', false, true, false},
      {U'\u3000', false, false, true}, {U'\u00A0', false, false, true}, {U' ', false, false, true},
      {U'_', false, false, false},   {U'。', false, false, false},    {U'😀', false, false, false},
      {U'×', false, false, false},
  };
  for (const auto& c : cases) {
    // The cast makes the stream print the code point as a hexadecimal number.
    EXPECT_EQ(IsDigit(c.c), c.digit) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_EQ(IsLetter(c.c), c.letter) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_EQ(IsWhiteSpace(c.c), c.white) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_EQ(IsLetterOrDigit(c.c), c.digit || c.letter) << std::hex << static_cast<uint32_t>(c.c);
  }
}

}  // namespace
}  // namespace engine
