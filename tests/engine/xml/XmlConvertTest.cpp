// The XML Schema text forms of numbers and truth values.
#include "engine/xml/XmlConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// Checks how numbers and truth values are read from and written to their XML Schema text. Parsing
// returns a result that holds either the value or an error quoting the text, so the tests look at
// both sides: accepted forms with their exact values, and refused forms with their messages. The
// last test joins the two directions by formatting values and parsing them again.
TEST(XmlConvert, FloatingPointFormsOfXmlSchema) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  };
  // Surrounding white space is dropped, and a magnitude too small for a double, as in 1e-400,
  // becomes 0 and is no error. The other end differs: 1e400 is refused below.
  const Case valid[] = {
      {"1", 1},          {"1.5", 1.5},         {"-0.25", -0.25},  {"1E3", 1000},  {"1e-2", 0.01},
      {"INF", inf},      {"-INF", -inf},       {" 2.5 ", 2.5},    {"\n\t3\r\n", 3}, {"+4", 4},
      {".5", 0.5},       {"5.", 5},            {"1E+30", 1e30},   {"007", 7},     {"1e-400", 0},
      {"-0", -0.0},      {"123456789.125", 123456789.125},
  };
  for (const Case& c : valid) {
    SCOPED_TRACE(c.text);
    Result<double> d = ParseXmlDouble(c.text);
    ASSERT_TRUE(d) << d.Error();
    EXPECT_EQ(*d, c.value);
  }
  EXPECT_TRUE(std::isnan(*ParseXmlDouble("NaN")));
  // -0.0 == 0.0 holds, so the comparison in the loop cannot see a lost sign; only signbit can.
  EXPECT_TRUE(std::signbit(*ParseXmlDouble("-0")));

  // Several of these, such as Infinity, inf, nan and 0x10, are forms that C's strtod takes, so a
  // plain call to it would not keep these rules.
  const char* invalid[] = {"",    " ",      "1,5", "1,000", "abc", "Infinity", "inf", "+INF", "nan", "0x10",
                           "1e",  "1.2.3",  "--1", "1 2",   ".",   "e5",       "1e+", "1d",   "1f",  "\xEF\xBC\x91",
                           "1e400"};
  for (const char* text : invalid) {
    SCOPED_TRACE(text);
    Result<double> d = ParseXmlDouble(text);
    ASSERT_FALSE(d);
    EXPECT_NE(d.Error().find("'" + std::string(text) + "'"), std::string::npos) << d.Error();
  }
}

TEST(XmlConvert, FloatRangeIsTheFloatsOwn) {
  EXPECT_EQ(*ParseXmlFloat("3.4028235E38"), std::numeric_limits<float>::max());
  // 1E39 fits a double but exceeds the largest float, about 3.4E38, so the range checked is that
  // of the target type. The message tells this apart from text that is no number.
  Result<float> big = ParseXmlFloat("1E39");
  ASSERT_FALSE(big);
  EXPECT_EQ(big.Error(), "'1E39' is out of range for float");
  EXPECT_EQ(*ParseXmlFloat("1E-50"), 0.0f);
  EXPECT_EQ(ParseXmlFloat("1,5").Error(), "'1,5' is not a valid float");
  EXPECT_EQ(*ParseXmlFloat("0.1"), 0.1f);
}

TEST(XmlConvert, IntegersTakeDigitsOnlyWithinTheirRange) {
  EXPECT_EQ(*ParseXmlInteger<int>("42"), 42);
  EXPECT_EQ(*ParseXmlInteger<int>(" -7 "), -7);
  EXPECT_EQ(*ParseXmlInteger<int>("+3"), 3);
  EXPECT_EQ(*ParseXmlInteger<int>("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(*ParseXmlInteger<int>("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(*ParseXmlInteger<int64_t>("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(*ParseXmlInteger<uint8_t>("255"), 255);
  // A minus sign is allowed for unsigned types as long as the value fits: -0 is 0, while -1 below
  // is a range error and not a format error.
  EXPECT_EQ(*ParseXmlInteger<uint8_t>("-0"), 0);
  EXPECT_EQ(*ParseXmlInteger<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());

  struct Bad {
    const char* text;
    std::string error;
  };
  // Form is judged apart from size: 23 digits are well formed, so they are out of range, not
  // invalid.
  const Bad notInt[] = {
      {"3.0", "'3.0' is not a valid int"},  {"1e3", "'1e3' is not a valid int"},
      {"", "'' is not a valid int"},        {"1 000", "'1 000' is not a valid int"},
      {"-", "'-' is not a valid int"},      {"2147483648", "'2147483648' is out of range for int"},
      {"-2147483649", "'-2147483649' is out of range for int"},
      {"99999999999999999999999", "'99999999999999999999999' is out of range for int"},
  };
  for (const Bad& b : notInt) EXPECT_EQ(ParseXmlInteger<int>(b.text).Error(), b.error);
  // Messages carry the schema's type names, here unsignedByte for uint8_t.
  EXPECT_EQ(ParseXmlInteger<uint8_t>("256").Error(), "'256' is out of range for unsignedByte");
  EXPECT_EQ(ParseXmlInteger<uint16_t>("-1").Error(), "'-1' is out of range for unsignedShort");
  EXPECT_EQ(ParseXmlInteger<int16_t>("40000").Error(), "'40000' is out of range for short");
}

TEST(XmlConvert, TruthValuesAreTheFourSchemaForms) {
  struct Case {
    const char* text;
    bool value;
  };
  for (const Case c : {Case{"true", true}, Case{"1", true}, Case{" false\n", false}, Case{"0", false}})
    EXPECT_EQ(*ParseXmlBool(c.text), c.value) << c.text;
  for (const char* text : {"True", "TRUE", "yes", "2", "", "t"}) EXPECT_FALSE(ParseXmlBool(text)) << text;
}

TEST(XmlConvert, WrittenNumbersReadBackExactly) {
  EXPECT_EQ(FormatXmlFloat(1.5f), "1.5");
  EXPECT_EQ(FormatXmlFloat(0.1f), "0.1");
  EXPECT_EQ(FormatXmlFloat(std::numeric_limits<float>::infinity()), "INF");
  EXPECT_EQ(FormatXmlDouble(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatXmlDouble(std::nan("")), "NaN");
  EXPECT_EQ(FormatXmlBool(true), "true");
  // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already 16777216 when it is
  // formatted, and that is the value that must come back.
  for (float f : {0.1f, 1e30f, 3.14159274f, 1.17549435e-38f, 16777217.0f, -2.5e-7f, 123456.789f}) {
    const std::string text = FormatXmlFloat(f);
    EXPECT_EQ(*ParseXmlFloat(text), f) << text;
  }
  for (double d : {0.1, 1e300, 3.141592653589793, 2.2250738585072014e-308, -1.0 / 3}) {
    const std::string text = FormatXmlDouble(d);
    EXPECT_EQ(*ParseXmlDouble(text), d) << text;
  }
}

}  // namespace
}  // namespace engine
