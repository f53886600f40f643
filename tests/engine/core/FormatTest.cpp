/*
 * Checks how numbers and other values become text and how text becomes numbers again. ToString
 * formats a single value, and Format places such texts into a pattern with alignment, so rounding
 * rules proved for one must hold for the other. The Parse functions report bad text with
 * FormatError and values out of range with OverflowError, while the TryParse functions return an
 * empty optional for both. The last test joins the two directions: text made with "R" must parse
 * back to exactly the same value.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// A float is rounded to 7 significant digits first, a double to 15, then half away from zero to
// the decimals asked for. Comments give the exact binary value where it is below the midpoint.
TEST(FormatTest, MidpointsRoundHalfAwayAfterSignificantDigitRounding) {
  struct FloatCase {
    float value;
    const char* format;
    const char* expected;
  };
  // 0.35f is stored a little below 0.35, but seven digits give 0.3500000, which then rounds up to
  // 0.4; rounding the stored value directly would give 0.3. Digits beyond the seventh are filled
  // with zeros, so 16777215 prints as 16777220.
  const FloatCase floats[] = {
      {0.25f, "F1", "0.3"},
      {0.35f, "F1", "0.4"},    // 0.3499999940...
      {0.45f, "F1", "0.5"},    // 0.4499999880...
      {0.15f, "F1", "0.2"},
      {0.05f, "F1", "0.1"},    // rounds at the first significant digit
      {0.04f, "F1", "0.0"},
      {-0.04f, "F1", "0.0"},   // rounds to zero: no minus sign
      {0.5f, "F0", "1"},
      {1.5f, "F0", "2"},
      {2.5f, "F0", "3"},
      {-2.5f, "F0", "-3"},
      {12.5f, "F0", "13"},
      {1234.5f, "F0", "1235"},
      {1.005f, "F2", "1.01"},  // 1.0049999952...
      {2.675f, "F2", "2.68"},  // 2.6749999523...
      {0.125f, "F2", "0.13"},
      {0.0625f, "F3", "0.063"},
      {0.995f, "F2", "1.00"},
      {9.95f, "F1", "10.0"},   // 9.9499998092...
      {16777215.0f, "F0", "16777220"},  // 7 digits: 1.677722E+07
      {0.1f, "F10", "0.1000000000"},    // not 0.1000000015
      {1e-5f, "F5", "0.00001"},
      {1.45f, "0.0", "1.5"},
      {7.45f, "0.0", "7.5"},   // 7.4499998092...
      {2.5f, "00", "03"},
      {0.5f, "00", "01"},
      {-0.4f, "0", "0"},
  };
  for (const auto& c : floats) {
    EXPECT_EQ(ToString(c.value, c.format), c.expected) << "float " << c.value << " " << c.format;
  }

  struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
  };
  // The same two steps with 15 digits: 123456789012345678 keeps 123456789012346 and is filled up
  // with zeros. In "00" the zeros set a minimum width, so 99.5 may grow to 100.
  const DoubleCase doubles[] = {
      {0.25, "F1", "0.3"},
      {0.35, "F1", "0.4"},     // 0.34999999999999997...
      {1.005, "F2", "1.01"},   // 1.00499999999999989...
      {2.675, "F2", "2.68"},   // 2.67499999999999982...
      {0.045, "F2", "0.05"},   // 0.04499999999999999833...
      {8.345, "0.00", "8.35"}, // 8.34499999999999975...
      {1.45, "0.0", "1.5"},
      {9.995, "F2", "10.00"},
      {5e-7, "F6", "0.000001"},
      {1e-7, "F6", "0.000000"},
      {-0.004, "F2", "0.00"},
      {0.5, "F0", "1"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {12.5, "F0", "13"},
      {99.5, "00", "100"},
      {0.1, "F20", "0.10000000000000000000"},
      {123456789012345678.0, "F0", "123456789012346000"},
  };
  for (const auto& c : doubles) {
    EXPECT_EQ(ToString(c.value, c.format), c.expected) << "double " << c.value << " " << c.format;
  }

  // The composite form goes through the same rounding.
  EXPECT_EQ(Format("{0:f1}", 0.35f), "0.4");
  // The argument is a double here and a float on the line above, so both digit limits are
  // exercised; the format letter may be lower case.
  EXPECT_EQ(Format("{0:f1}", 0.25), "0.3");
  EXPECT_EQ(Format("{0:f1}|{1:F0}|{2:00}", 0.45f, 12.5, 2.5f), "0.5|13|03");
}

TEST(FormatTest, DefaultTextUsesSevenOrFifteenSignificantDigits) {
  // Scientific form starts when the decimal exponent reaches the digit limit or falls below -4:
  // 1234567 stays plain and 1e7 does not, while 0.0001 stays plain and 0.00001 does not. The
  // exponent has at least two digits, and negative zero loses its sign.
  const std::pair<float, const char*> floats[] = {
      {0.1f, "0.1"},           {1.0f, "1"},         {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
      {1e-5f, "1E-05"},        {0.0001f, "0.0001"}, {-0.0f, "0"},            {-1.5f, "-1.5"},
      {3.14159265f, "3.141593"}, {1e7f, "1E+07"},   {1234567.5f, "1234568"}, {123456.7f, "123456.7"},
  };
  for (const auto& [v, expected] : floats) EXPECT_EQ(ToString(v), expected) << v;

  // 0.1 + 0.2 is not exactly 0.3, but the difference lies beyond the 15th digit. The limit for
  // plain notation moves up to 15 digits as well, so 1e15 is the first power of ten in scientific
  // form.
  const std::pair<double, const char*> doubles[] = {
      {0.1 + 0.2, "0.3"},           {1.0 / 3.0, "0.333333333333333"}, {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"}, {-0.0, "0"},            {2.5e-5, "2.5E-05"},
  };
  for (const auto& [v, expected] : doubles) EXPECT_EQ(ToString(v), expected) << v;

  // Values a hair below a midpoint of the significant digits (closer than 4 further digits can
  // show) round down; a shortcut through a few extra digits would see "...5000" and round up.
  EXPECT_EQ(ToString(0.02736366522517375), "0.0273636652251737");
  EXPECT_EQ(ToString(0.0027381205f), "0.00273812");

  EXPECT_EQ(ToString(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
  // NaN ignores the format's precision.
  EXPECT_EQ(ToString(std::nan(""), "F2"), "NaN");
  // "R" gives as many digits as are needed to read the same value back, here 17, yet 0.1f remains
  // short.
  EXPECT_EQ(ToString(0.1 + 0.2, "R"), "0.30000000000000004");
  EXPECT_EQ(ToString(0.1f, "R"), "0.1");
}

TEST(FormatTest, StandardFormats) {
  // Rows hold finished text because the values have different types, and the type itself matters
  // to the result.
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Hex prints a negative number in two's complement at the width of its type, so -1 is FFFF as
  // int16_t and 16 digits as int64_t. "E" has three exponent digits, "G" two. The currency literal
  // is split because the digit 1 would otherwise be read as part of the hex escape before it.
  const Case cases[] = {
      {ToString(12345.0, "E"), "1.234500E+004"},
      {ToString(-0.00012345, "e2"), "-1.23e-004"},
      {ToString(1234567.891, "N2"), "1,234,567.89"},
      {ToString(-1234567, "N0"), "-1,234,567"},
      {ToString(999.999, "N2"), "1,000.00"},
      {ToString(0.5, "P0"), "50 %"},
      {ToString(0.1234, "P1"), "12.3 %"},
      {ToString(1234.5, "C"), "\xC2\xA4" "1,234.50"},
      {ToString(42, "D5"), "00042"},
      {ToString(-42, "d"), "-42"},
      {ToString(255, "X"), "FF"},
      {ToString(255, "x4"), "00ff"},
      {ToString(-1, "X"), "FFFFFFFF"},
      {ToString(static_cast<int16_t>(-1), "X"), "FFFF"},
      {ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
      {ToString(12345, "G3"), "1.23E+04"},
      {ToString(12345, "G"), "12345"},
      {ToString(12, "F2"), "12.00"},
      {ToString(INT64_MIN), "-9223372036854775808"},
      {ToString(UINT64_MAX), "18446744073709551615"},
      {ToString(uint8_t{200}), "200"},
      {ToString(true), "True"},
      {ToString('x'), "x"},
      {ToString(1.5, "G1"), "2"},
      {ToString(0.000123, "g2"), "0.00012"},
      {ToString(1e19, "G20"), "10000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);

  // "D" and "X" accept only integers and "R" only floating-point values; "Q" is no format at all.
  EXPECT_THROW(ToString(1.5, "D2"), FormatError);
  EXPECT_THROW(ToString(1.5f, "X"), FormatError);
  EXPECT_THROW(ToString(5, "Q"), FormatError);
  EXPECT_THROW(ToString(5, "R"), FormatError);
}

TEST(FormatTest, CustomFormats) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // "0" prints a digit in any case and "#" only a significant one, so 0 with "#" gives empty text.
  // "0,," divides 1234567890 by a million, and 1234.56789 rounds to 1235. "%" multiplies by 100:
  // 0.256 becomes 25.6 and then 26. "E+" shows a plus sign, "E0" only a minus. Up to three
  // sections serve positive, negative and zero values; the negative one gets the magnitude, so
  // -1.25 prints as (1.3) without a minus.
  const Case cases[] = {
      {ToString(0.05, "#.##"), ".05"},
      {ToString(0, "#"), ""},
      {ToString(0, "0"), "0"},
      {ToString(1.5, "0.0#"), "1.5"},
      {ToString(1.257, "0.0#"), "1.26"},
      {ToString(3.14159, "00.00"), "03.14"},
      {ToString(1234567, "#,##0"), "1,234,567"},
      {ToString(123, "#,##0"), "123"},
      {ToString(5, "0,000,000"), "0,000,005"},
      {ToString(1234567890, "0,,"), "1235"},  // each comma before the point divides by 1000
      {ToString(0.256, "0%"), "26%"},
      {ToString(12345, "0.00E+00"), "1.23E+04"},
      {ToString(0.000123, "0.0E0"), "1.2E-4"},
      {ToString(1234, "#.##E+0"), "1.23E+3"},
      {ToString(5, "'#'0"), "#5"},
      {ToString(5, "\\#0"), "#5"},
      {ToString(5, "0 'm'"), "5 m"},
      {ToString(5.5f, "0.0 米"), "5.5 米"},
      {ToString(-5, "$0"), "-$5"},
      {ToString(1.25, "0.0;(0.0);zero"), "1.3"},
      {ToString(-1.25, "0.0;(0.0);zero"), "(1.3)"},
      {ToString(0.0, "0.0;(0.0);zero"), "zero"},
      {ToString(-0.01, "0.0;(0.0);zero"), "zero"},  // rounds to zero: the zero section
      {ToString(-0.01, "0.0;(0.0)"), "0.0"},        // no zero section: the first, unsigned
      {ToString(-5, "0;"), "-5"},                   // an empty section means the first
      {ToString(7, "00"), "07"},
      {ToString(-7, "00"), "-07"},
      {ToString(123, "00"), "123"},
      {ToString(12.5f, "0.0.0"), "12.50"},  // a second point is a placeholder, not repeated
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A user type with a ToString that takes the format, so Format can hand over the text after the
// colon. The call inside is qualified because the member's name hides the free function.
struct Temperature {
  double celsius;
  std::string ToString(std::string_view format) const { return engine::ToString(celsius, format) + "°C"; }
};
// This ToString takes no format, so the text after the colon has no effect on it.
struct Tag {
  std::string ToString() const { return "<tag>"; }
};

TEST(FormatTest, CompositeFormatMixesArgumentsAndAligns) {
  std::string s = "str";
  EXPECT_EQ(Format("{0} {1} {2} {3} {4} {5} {6}", s, "lit", 'c', true, 42u, int64_t{-7}, 1.5),
            "str lit c True 42 -7 1.5");
  EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(Format("[{0,5}]", 12), "[   12]");
  EXPECT_EQ(Format("[{0,-5}]", 12), "[12   ]");
  EXPECT_EQ(Format("[{0,6:F2}]", 3.14159), "[  3.14]");
  // Spaces around the alignment are accepted. The value becomes "07" first and is then padded on
  // the right to 4.
  EXPECT_EQ(Format("[{0, -4 :00}]", 7), "[07  ]");
  // The two characters take six bytes in UTF-8. Counting bytes would add no padding, while
  // counting units adds 4 - 2 = 2 spaces.
  EXPECT_EQ(Format("[{0,4}]", "中文"), "[  中文]");  // width counts UTF-16 units
  EXPECT_EQ(Format("[{0,2}]", "toolong"), "[toolong]");
  // The doubled braces are read from the left: "{{" is a literal, then comes the item {0}, then
  // "}}" is a literal again.
  EXPECT_EQ(Format("{{{0}}} {{}}", 1), "{1} {}");
  EXPECT_EQ(Format("{0:0.0;(0.0)}", -2.0), "(2.0)");
  // 21.25 with F1 rounds half away from zero to 21.3, as for a plain double.
  EXPECT_EQ(Format("{0:F1} {1} {2:ignored}", Temperature{21.25}, Tag{}, Tag{}), "21.3°C <tag> <tag>");
  EXPECT_EQ(Format("no items"), "no items");
  // A null C string counts as empty text, not as an error.
  const char* null = nullptr;
  EXPECT_EQ(Format("[{0}]", null), "[]");
}

TEST(FormatTest, CompositeFormatErrorsNameTheText) {
  // Just one argument is passed below, so "{1}" is well formed but its index is out of range.
  const char* bad[] = {"{0", "{1}", "}", "a } b", "{a}", "{ 0}", "{0:F1", "{0,}", "{0,x}", "{-1}", "{0:{}"};
  for (const char* f : bad) {
    try {
      Format(f, 1);
      // Reached only if nothing was thrown. ADD_FAILURE does not stop the test, so the remaining
      // texts are still tried.
      ADD_FAILURE() << "no error for " << f;
    } catch (const FormatError& e) {
      // The message must contain the whole format text, so that a bad pattern can be found from
      // the log.
      EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
    }
  }
  try {
    // Two arguments allow indexes 0 and 1 only; a valid first item does not hide the bad second
    // one.
    Format("{0} {2}", 1, 2);
    ADD_FAILURE();
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("{2}"), std::string::npos) << e.what();
  }
}

TEST(FormatTest, ParsesIntegersByInvariantRules) {
  // White space around the number and one sign are allowed, and leading zeros do not mean octal:
  // "007" is 7.
  const std::pair<const char*, int> good[] = {
      {"42", 42}, {" 42 ", 42}, {"\t+7\n", 7}, {"-0", 0}, {"007", 7}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
  };
  for (const auto& [text, value] : good) {
    EXPECT_EQ(ParseInt(text), value) << text;
    // An empty optional is unequal to any number, so this also fails if the text was refused.
    EXPECT_EQ(TryParseInt(text), value) << text;
  }
  // Group commas, a decimal point, an exponent and a hex prefix are all refused for integers,
  // although the floating-point parser accepts the first three.
  const char* bad[] = {"", " ", "+", "--1", "4 2", "1.0", "1,000", "0x10", "12a", "1e3", "\xEF\xBC\x91"};
  for (const char* text : bad) {
    EXPECT_THROW(ParseInt(text), FormatError) << text;
    EXPECT_EQ(TryParseInt(text), std::nullopt) << text;
  }
  // The syntax is right but the value does not fit, the first two by just 1, so the error type is
  // different. TryParseInt does not tell the two cases apart.
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"}) {
    EXPECT_THROW(ParseInt(text), OverflowError) << text;
    EXPECT_EQ(TryParseInt(text), std::nullopt) << text;
  }
  // The magnitude of INT64_MIN does not fit in an int64_t, so a parser that reads the digits first
  // and negates afterwards would refuse it.
  EXPECT_EQ(ParseLong("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(ParseLong("9223372036854775808"), OverflowError);
  EXPECT_EQ(TryParseLong(" 12345678901 "), 12345678901);
}

TEST(FormatTest, ParsesFloatingPointByInvariantRules) {
  // Group commas are skipped in the whole-number part. A value too small for a double becomes 0
  // without an error, while 4.9e-324, the smallest one above zero, must survive. The comparison is
  // exact, so parsing has to round correctly.
  const std::pair<const char*, double> good[] = {
      {"1.5", 1.5},          {" -2.25e3 ", -2250.0}, {".5", 0.5},         {"5.", 5.0},
      {"1E-3", 0.001},       {"+1e+2", 100.0},       {"1,000.5", 1000.5}, {"0.1", 0.1},
      {"1e-400", 0.0},       {"4.9e-324", 4.9e-324}, {"0001.2500", 1.25},
  };
  for (const auto& [text, value] : good) {
    EXPECT_EQ(ParseDouble(text), value) << text;
    EXPECT_EQ(TryParseDouble(text), value) << text;
  }
  EXPECT_EQ(ParseDouble(" Infinity "), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
  // NaN is unequal even to itself, so it cannot be checked with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(ParseDouble("NaN")));

  // A mantissa needs at least one digit, and so does an exponent once "e" is there. The short
  // names "inf" and "nan" and hex floats, which strtod would take, are refused.
  const char* bad[] = {"", ".", "-", "e5", "1e", "1e+", "1.2.3", "abc", "0x1p3", "inf", "nan", "1,5.0.1", ",5", "1 000"};
  for (const char* text : bad) {
    EXPECT_THROW(ParseDouble(text), FormatError) << text;
    // Uses the float version, so the same refusals are checked for both widths.
    EXPECT_EQ(TryParseFloat(text), std::nullopt) << text;
  }
  EXPECT_THROW(ParseDouble("1e400"), OverflowError);
  // 1e39 fits in a double but exceeds the largest float, about 3.4e38, so the limit must be that
  // of the target type.
  EXPECT_THROW(ParseFloat("1e39"), OverflowError);
  EXPECT_EQ(TryParseDouble("-1e400"), std::nullopt);

  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  // The largest float itself must still pass the overflow check.
  EXPECT_EQ(ParseFloat("3.4028235e38"), FLT_MAX);
  // Just above the midpoint between 1 and the next float: correct rounding goes up, where parsing
  // as a double first would land on the midpoint and round to even (1.0).
  EXPECT_EQ(ParseFloat("1.0000000596046447753906251"), std::nextafter(1.0f, 2.0f));
}

TEST(FormatTest, ParsesBooleansIgnoringCaseAndWhiteSpace) {
  // White space outside ASCII, written here as UTF-8 bytes, is trimmed as well.
  const std::pair<const char*, bool> good[] = {
      {"True", true}, {"true", true}, {" FALSE ", false}, {"\xE3\x80\x80tRuE\xC2\xA0", true}, {"false\t", false},
  };
  for (const auto& [text, value] : good) {
    EXPECT_EQ(ParseBool(text), value) << text;
    EXPECT_EQ(TryParseBool(text), value) << text;
  }
  // Only the two full words count: no digits, no abbreviations and no space inside the word.
  for (const char* text : {"", "yes", "1", "T", "truee", "tr ue"}) {
    EXPECT_EQ(TryParseBool(text), std::nullopt) << text;
    EXPECT_THROW(ParseBool(text), FormatError) << text;
  }
}

TEST(FormatTest, FormattedNumbersParseBack) {
  // Round trip through the default text and "R" for values that need more than 15 digits.
  for (double v : {0.1, 1.0 / 3.0, 123456.789, -2.5e-8, 1e300, 0.1 + 0.2}) {
    // Exact equality is intended; the default 15 digits would lose the last bits of 1.0 / 3.0.
    EXPECT_EQ(ParseDouble(ToString(v, "R")), v) << v;
  }
  // 16777217 has no float of its own and is stored as 16777216, which seven digits would turn into
  // 16777220. 1e-40f is subnormal and tests the bottom of the range.
  for (float v : {0.1f, 1.0f / 3.0f, 16777217.0f, -3.4e38f, 1e-40f}) {
    EXPECT_EQ(ParseFloat(ToString(v, "R")), v) << v;
  }
}

}  // namespace
}  // namespace engine
