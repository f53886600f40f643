/*
 * Converts between text and XML simple values. Parsing trims XML white space, then checks the
 * whole text against a strict grammar before a number is accepted. The float and double entry
 * points share one template, while the signed and unsigned ones share a digit scanner and apply
 * their own limits. Failures quote the text as received, untrimmed, and keep malformed input apart
 * from values out of range. No state is kept between calls.
 */
#include "engine/xml/XmlConvert.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Format.h"

namespace engine {
namespace {

bool IsXmlWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimXmlWhite(std::string_view s) {
  while (!s.empty() && IsXmlWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlWhite(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NotValid(std::string_view text, const char* typeName) {
  return "'" + std::string(text) + "' is not a valid " + typeName;
}

std::string OutOfRange(std::string_view text, const char* typeName) {
  return "'" + std::string(text) + "' is out of range for " + typeName;
}

// The XML Schema decimal/exponent form: [+-]? (d+ (. d*)? | . d+) ([eE] [+-]? d+)?
// On success, decimalExponent is the power of ten of the first significant digit (for telling
// overflow from underflow) and allZero tells a zero mantissa.
bool IsXmlFloatForm(std::string_view s, int& decimalExponent, bool& allZero) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  int firstSignificant = 0;  // position relative to the point; valid when !allZero
  allZero = true;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != '0' && allZero) {
      allZero = false;
      firstSignificant = 0;
    }
    // Counts from the first nonzero digit, so "0123" ends with 3 and leading zeros do not inflate
    // the exponent.
    if (!allZero) ++firstSignificant;
    ++i;
    ++intDigits;
  }
  int fracPos = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      --fracPos;
      if (s[i] != '0' && allZero) {
        allZero = false;
        // In ".05" the 5 is met at fracPos -2, which gives -1 here and a decimal exponent of -2 at
        // the end.
        firstSignificant = fracPos + 1;
      }
      ++i;
      ++fracDigits;
    }
  }
  // A lone sign or point has no digits; "5." and ".5" pass because either side of the point will
  // do.
  if (intDigits + fracDigits == 0) return false;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      // Stops growing at six digits, so a very long exponent cannot overflow; the remaining digits
      // are still consumed and checked.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return false;
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return false;
  decimalExponent = static_cast<int>(firstSignificant - 1 + exponent);
  return true;
}

// The form check comes before from_chars because that function also accepts spellings such as
// "inf" and "nan". It also guarantees a nonempty text for the front() calls.
template <class F>
Result<F> ParseXmlFloating(std::string_view text, const char* typeName) {
  const std::string_view s = TrimXmlWhite(text);
  if (s == "INF") return std::numeric_limits<F>::infinity();
  if (s == "-INF") return -std::numeric_limits<F>::infinity();
  if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
  int decimalExponent = 0;
  bool allZero = true;
  if (!IsXmlFloatForm(s, decimalExponent, allZero)) return Result<F>::Failure(NotValid(text, typeName));
  const bool negative = s.front() == '-';
  const std::string_view digits = s.front() == '+' ? s.substr(1) : s;  // from_chars takes no '+'
  F value{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  // from_chars reports overflow and underflow with this same code, so the exponent decides:
  // "0.0001E43" as a float has exponent 39 and fails, while "1e-50" has -50 and becomes zero.
  if (ec == std::errc::result_out_of_range) {
    // Either too large (an error, as the runtime's parser has it) or too small (zero).
    if (!allZero && decimalExponent > 0) return Result<F>::Failure(OutOfRange(text, typeName));
    return negative ? -F(0) : F(0);
  }
  if (ec != std::errc() || end != digits.data() + digits.size()) return Result<F>::Failure(NotValid(text, typeName));
  if (std::isinf(value)) return Result<F>::Failure(OutOfRange(text, typeName));
  return value;
}

// [+-]? d+ with XML white space around; magnitude limited to what fits 64 bits.
bool ParseIntegerForm(std::string_view s, bool& negative, uint64_t& magnitude, bool& overflow) {
  negative = false;
  overflow = false;
  magnitude = 0;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    // Scanning goes on after an overflow, so a later stray character still makes the text
    // malformed rather than out of range.
    if (!IsDigit(s[i])) return false;
    const uint64_t d = static_cast<uint64_t>(s[i] - '0');
    // Tests before multiplying, since unsigned arithmetic would wrap silently.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) overflow = true;
    else magnitude = magnitude * 10 + d;
  }
  return true;
}

}  // namespace

Result<bool> ParseXmlBool(std::string_view text) {
  const std::string_view s = TrimXmlWhite(text);
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return Result<bool>::Failure(NotValid(text, "boolean"));
}

Result<float> ParseXmlFloat(std::string_view text) { return ParseXmlFloating<float>(text, "float"); }
Result<double> ParseXmlDouble(std::string_view text) { return ParseXmlFloating<double>(text, "double"); }

Result<int64_t> ParseXmlSigned(std::string_view text, int64_t min, int64_t max, const char* typeName) {
  bool negative = false, overflow = false;
  uint64_t magnitude = 0;
  if (!ParseIntegerForm(TrimXmlWhite(text), negative, magnitude, overflow))
    return Result<int64_t>::Failure(NotValid(text, typeName));
  // Adding 1 before negating keeps the lowest int64_t representable: min -128 gives 127 + 1 = 128.
  // The range is expected to include zero.
  const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  if (overflow || magnitude > limit) return Result<int64_t>::Failure(OutOfRange(text, typeName));
  if (!negative) return static_cast<int64_t>(magnitude);
  // A magnitude of 2^63 does not fit int64_t, so one is taken off before the cast and again after
  // negating; zero is split off because magnitude - 1 would wrap.
  return magnitude == 0 ? int64_t{0} : -static_cast<int64_t>(magnitude - 1) - 1;
}

Result<uint64_t> ParseXmlUnsigned(std::string_view text, uint64_t max, const char* typeName) {
  bool negative = false, overflow = false;
  uint64_t magnitude = 0;
  if (!ParseIntegerForm(TrimXmlWhite(text), negative, magnitude, overflow))
    return Result<uint64_t>::Failure(NotValid(text, typeName));
  // A well-formed negative such as "-5" is reported as out of range, not as malformed.
  if (overflow || magnitude > max || (negative && magnitude != 0))
    return Result<uint64_t>::Failure(OutOfRange(text, typeName));
  return magnitude;
}

std::string FormatXmlBool(bool value) { return value ? "true" : "false"; }

std::string FormatXmlFloat(float value) {
  // Special values are handled before ToString so that they get the exact spellings
  // ParseXmlFloating matches.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  return ToString(value, "R");
}

std::string FormatXmlDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  return ToString(value, "R");
}

std::string FormatXmlSigned(int64_t value) { return std::to_string(value); }
std::string FormatXmlUnsigned(uint64_t value) { return std::to_string(value); }

}  // namespace engine
