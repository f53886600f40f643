// XmlConvert: the XML Schema text forms of numbers and truth values.
//
// The content's XML files were written for a serializer that reads simple values in their XML
// Schema lexical forms, which differ from the runtime's culture-invariant parsing (Format.h):
//
//   truth values   "true", "false", "1", "0" (exactly these, case counts)
//   integers       optional sign, decimal digits: "42", "-7", "+3"; no point, no exponent
//   float, double  "1", "1.5", "-0.25", ".5", "5.", "1E3", "1e-2", "INF", "-INF", "NaN";
//                  "." is the only decimal point, no group separators, no "Infinity", no hex
//
// Leading and trailing XML white space (blank, tab, line feed, carriage return) is allowed around
// every form; an empty text is not a number. A value beyond the type's range is an error (a float
// of "1E39"); one too small to represent becomes zero. Errors are texts such as
// "'1,5' is not a valid float", suitable for a message that the caller prefixes with a location.
//
// Output: "true"/"false", decimal integers, and floating-point values in the runtime's round-trip
// form ("R": "1.5", "1E+30", "0.1"), with "INF", "-INF" and "NaN" for the special values, so that
// every written value reads back bit for bit (except the sign of a zero, which "R" drops).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Result.h"

namespace engine {

// --- Text to values --------------------------------------------------------------------------------
Result<bool> ParseXmlBool(std::string_view text);
Result<float> ParseXmlFloat(std::string_view text);
Result<double> ParseXmlDouble(std::string_view text);
// A signed integer within [min, max]; typeName ("int", "short", ...) goes into the error text.
Result<int64_t> ParseXmlSigned(std::string_view text, int64_t min, int64_t max, const char* typeName);
// An unsigned integer up to max ("-0" is 0).
Result<uint64_t> ParseXmlUnsigned(std::string_view text, uint64_t max, const char* typeName);

// The XML Schema name of an integer type: "byte" (signed 8-bit), "unsignedByte", "short",
// "unsignedShort", "int", "unsignedInt", "long", "unsignedLong".
template <class I>
constexpr const char* XmlIntegerTypeName() {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
  constexpr bool s = std::is_signed_v<I>;
  if constexpr (sizeof(I) == 1) return s ? "byte" : "unsignedByte";
  else if constexpr (sizeof(I) == 2) return s ? "short" : "unsignedShort";
  else if constexpr (sizeof(I) == 4) return s ? "int" : "unsignedInt";
  else return s ? "long" : "unsignedLong";
}

// Any integer type, range-checked for that type.
template <class I>
Result<I> ParseXmlInteger(std::string_view text) {
  if constexpr (std::is_signed_v<I>) {
    auto r = ParseXmlSigned(text, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(),
                            XmlIntegerTypeName<I>());
    if (!r) return Result<I>::Failure(r.Error());
    return static_cast<I>(*r);
  } else {
    auto r = ParseXmlUnsigned(text, std::numeric_limits<I>::max(), XmlIntegerTypeName<I>());
    if (!r) return Result<I>::Failure(r.Error());
    return static_cast<I>(*r);
  }
}

// --- Values to text --------------------------------------------------------------------------------
std::string FormatXmlBool(bool value);
std::string FormatXmlFloat(float value);
std::string FormatXmlDouble(double value);
std::string FormatXmlSigned(int64_t value);
std::string FormatXmlUnsigned(uint64_t value);

}  // namespace engine
