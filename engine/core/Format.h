// Format: number to text and text to number, exactly as the original runtime does it.
//
// The system's code prints numbers with the original runtime's rules (its numbers reach the screen
// and files that are compared with the original's), so nothing here is printf-like:
//
//   ToString(0.35f, "F1") == "0.4"     ToString(12345678.0f) == "1.234568E+07"
//   ToString(1.005, "F2") == "1.01"    Format("{0:00}:{1:00}", 3, 7) == "03:07"
//
// A float is first rounded to 7 significant digits (a double to 15), on its exact decimal value,
// and the result is then rounded half away from zero to the digits the format asks for. Both steps
// work on decimal digit strings, never with binary arithmetic, so midpoints come out the same as in
// the original. That runtime is the older one: a value that rounds to zero prints without a minus
// sign ("-0.001" with "F2" gives "0.00"; -0.0 gives "0").
//
// Formats (culture-invariant): standard "C", "D", "E", "F", "G", "N", "P", "R", "X" with an optional
// digit count of up to two digits ("F1", "D3", "X8", "P0" gives "50 %"), and custom formats made of
// "0", "#", ".", ",", "%", "E+0", quoted 'literals', "\"-escapes and ';' sections. An empty format is
// "G". A bad standard format throws FormatError.
//
// Format(text, args...) is the runtime's composite format: "{index[,alignment][:format]}", "{{" and
// "}}" for braces. Arguments may be strings, characters, bool ("True"/"False"), any integer, float,
// double, or any type with a ToString() or ToString(std::string_view format) member. A malformed
// text or an index beyond the arguments throws FormatError that quotes the text.
//
// Parsing follows the runtime's invariant rules: leading and trailing ASCII white space, one leading
// sign, "." as the decimal point; integers take digits only; floating-point values also take an
// exponent and "," group separators in the integer part (the runtime's double.Parse accepts
// "1,000" as 1000). Bad text throws FormatError; a value out of the type's range throws
// OverflowError. The TryParse forms return std::nullopt instead of throwing.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Error.h"

namespace engine {


namespace detail {
std::string FormatSigned(int64_t value, int bits, std::string_view format);
std::string FormatUnsigned(uint64_t value, int bits, std::string_view format);
}  // namespace detail

// --- Numbers to text -------------------------------------------------------------------------------
// float.ToString(): 7 significant digits, "Infinity", "-Infinity", "NaN".
std::string ToString(float value);
// double.ToString(): 15 significant digits.
std::string ToString(double value);
// float.ToString(format) / double.ToString(format); see the top of this file for the formats.
std::string ToString(float value, std::string_view format);
std::string ToString(double value, std::string_view format);
// Integers, bool ("True"/"False") and char (the character itself); signed char and unsigned char
// are numbers, as the runtime's sbyte and byte. The format is ignored for bool and char.
template <std::integral T>
std::string ToString(T value, std::string_view format = {}) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                       std::is_same_v<T, char32_t> || std::is_same_v<T, wchar_t>) {
    static_assert(!sizeof(T), "convert UTF-16/32 characters with AppendUtf8 (Strings.h)");
  } else if constexpr (std::is_signed_v<T>) {
    return detail::FormatSigned(value, static_cast<int>(sizeof(T) * 8), format);
  } else {
    return detail::FormatUnsigned(value, static_cast<int>(sizeof(T) * 8), format);
  }
}

// --- Composite format ------------------------------------------------------------------------------
// One argument of a composite format. It refers to the value it was made from, so it must not
// outlive that value (Format keeps this within one call).
class FormatArg {
 public:
  template <class T>
  FormatArg(const T& value);  // NOLINT: implicit, so a braced list of values makes a list of args
  // The argument as text, with the item's format (empty for "{0}").
  std::string Render(std::string_view format) const;

 private:
  enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text, Object };
  Kind kind_ = Kind::Text;
  int bits_ = 0;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0.0;
  float float_ = 0.0f;
  char32_t char_ = 0;
  std::string_view text_;
  const void* object_ = nullptr;
  std::string (*render_)(const void*, std::string_view) = nullptr;
};

// The runtime's String.Format over a list of arguments.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
// The runtime's String.Format: Format("{0} is {1,6:F1}", name, value).
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(format, std::span<const FormatArg>(list.data(), list.size()));
}

// --- Text to numbers -------------------------------------------------------------------------------
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
// "True"/"False" in any case, surrounded by any white space.
bool ParseBool(std::string_view text);
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<bool> TryParseBool(std::string_view text);

// --- FormatArg construction ------------------------------------------------------------------------
template <class T>
FormatArg::FormatArg(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    kind_ = Kind::Bool;
    signed_ = value ? 1 : 0;
  } else if constexpr (std::is_same_v<T, char>) {
    kind_ = Kind::Char;
    char_ = static_cast<unsigned char>(value);
  } else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>) {
    kind_ = Kind::Char;
    char_ = static_cast<char32_t>(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    kind_ = Kind::Signed;
    bits_ = static_cast<int>(sizeof(T) * 8);
    signed_ = value;
  } else if constexpr (std::is_integral_v<T>) {
    kind_ = Kind::Unsigned;
    bits_ = static_cast<int>(sizeof(T) * 8);
    unsigned_ = value;
  } else if constexpr (std::is_same_v<T, float>) {
    kind_ = Kind::Float;
    float_ = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    kind_ = Kind::Double;
    double_ = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    kind_ = Kind::Text;
    if (value != nullptr) text_ = value;  // a null string formats as empty text, as in the runtime
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    kind_ = Kind::Text;
    text_ = std::string_view(value);
  } else if constexpr (requires(const T& t, std::string_view f) {
                         { t.ToString(f) } -> std::convertible_to<std::string>;
                       }) {
    kind_ = Kind::Object;
    object_ = &value;
    render_ = [](const void* p, std::string_view f) -> std::string { return static_cast<const T*>(p)->ToString(f); };
  } else if constexpr (requires(const T& t) {
                         { t.ToString() } -> std::convertible_to<std::string>;
                       }) {
    kind_ = Kind::Object;
    object_ = &value;
    // A type without a formatted ToString ignores the item's format, as the runtime does.
    render_ = [](const void* p, std::string_view) -> std::string { return static_cast<const T*>(p)->ToString(); };
  } else {
    static_assert(!sizeof(T), "Format: argument type has no text form (give it a ToString() member)");
  }
}

}  // namespace engine
