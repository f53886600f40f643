// Strings: the text helpers every engine area and the system's code share.
//
// Text is UTF-8 in a std::string everywhere. The original runtime's strings were UTF-16, and the
// system's code counts and indexes characters in UTF-16 code units (lengths, substrings, line
// starts, characters written from hexadecimal code units), so every function here whose name starts
// with Utf16 takes and returns UTF-16 indices and lengths while keeping UTF-8 in and out. Use these
// instead of std::string::size()/substr() wherever a count is visible to the system's logic.
//
// All helpers are free functions in namespace engine (no Str:: prefix) and behave like the original
// runtime's ordinal String operations: comparisons go by UTF-16 code units, "IgnoreCase" means
// ordinal-ignore-case (both sides upper-cased one code unit at a time), Trim uses the runtime's
// white-space set, Split follows String.Split including empty parts. Nothing here depends on the
// process locale.
//
// A lone UTF-16 surrogate (which a runtime string can hold) is kept in UTF-8 as its generalised
// three-byte form (ED A0..BF xx) only by AppendUtf16CodeUnit, so that a following low surrogate can
// pair with it; the decoders count such a sequence as one code unit, and FromUtf16/ToValidUtf8 turn
// it into U+FFFD. Invalid UTF-8 bytes decode as U+FFFD.
//
// Case mapping (ToLowerInvariant, ToUpperInvariant, the IgnoreCase functions) covers ASCII,
// Latin-1, Latin Extended-A, Greek, Cyrillic and full-width Latin letters with their simple
// one-to-one mappings; other characters are left unchanged. IsLetter/IsDigit cover the common
// scripts (see Strings.cpp), not the whole Unicode database.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// --- UTF-8 / UTF-16 -------------------------------------------------------------------------------
// Decodes the code point at byte offset pos and advances pos past it (U+FFFD for invalid bytes).
char32_t DecodeUtf8(std::string_view s, size_t& pos);
// Appends code point cp as UTF-8 (surrogates and values above U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);
// UTF-8 text to UTF-16 code units.
std::u16string ToUtf16(std::string_view s);
// UTF-16 code units to UTF-8; lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view s);
// The same text with invalid bytes and lone surrogates replaced by U+FFFD.
std::string ToValidUtf8(std::string_view s);
// Whether s is well-formed UTF-8 (no surrogate, overlong form or value above U+10FFFF), that is,
// whether ToValidUtf8 would give it back unchanged. Reads the text once, without converting it.
bool IsValidUtf8(std::string_view s);

// Length in UTF-16 code units (a character outside the BMP counts 2).
int Utf16Length(std::string_view s);
// The part of s from UTF-16 index start with length units; throws OutOfRangeError outside s.
// A surrogate pair cut in half yields U+FFFD for the half that is kept.
std::string Utf16Substring(std::string_view s, int start, int length);
// The part of s from UTF-16 index start to the end; throws OutOfRangeError when start > length.
std::string Utf16Substring(std::string_view s, int start);
// The UTF-16 code unit at index i; throws OutOfRangeError outside s.
char16_t Utf16CharAt(std::string_view s, int i);
// UTF-16 index of the first ordinal occurrence of needle at or after start, or -1.
// An empty needle is found at start; start > length throws OutOfRangeError.
int Utf16IndexOf(std::string_view s, std::string_view needle, int start = 0);
// UTF-16 index of the last ordinal occurrence of needle, or -1 (an empty needle gives the length).
int Utf16LastIndexOf(std::string_view s, std::string_view needle);

// Appends one UTF-16 code unit to UTF-8 text. A low surrogate directly after a high surrogate
// appended by this function combines with it into one character; a lone low surrogate becomes
// U+FFFD; a high surrogate stays pending (see top of file) until a low surrogate follows.
void AppendUtf16CodeUnit(std::string& out, char16_t unit);
// Parses a code unit written in hexadecimal ("4E2D", "0x4e2d", surrounding white space allowed).
// Values above 0xFFFF up to 0x10FFFF are taken as whole code points. Throws FormatError.
char32_t ParseHexCodeUnit(std::string_view hex);
// The text of one code unit written in hexadecimal; a lone surrogate gives U+FFFD.
std::string TextFromHexCodeUnit(std::string_view hex);
// The text of code units written in hexadecimal one after another; adjacent surrogate pairs combine
// and lone surrogates give U+FFFD.
std::string TextFromHexCodeUnits(const std::vector<std::string>& hexUnits);

// --- Characters ------------------------------------------------------------------------------------
// Unicode white space as the runtime's Char.IsWhiteSpace defines it.
bool IsWhiteSpace(char32_t c);
// Decimal digit of any common script ('0'-'9', Arabic-Indic, Devanagari, full-width, ...).
bool IsDigit(char32_t c);
// Letter of a common script (Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, kana, Hangul, CJK).
bool IsLetter(char32_t c);
bool IsLetterOrDigit(char32_t c);
// Simple invariant case mapping of one character (see top of file for the covered range).
char32_t ToUpperInvariant(char32_t c);
char32_t ToLowerInvariant(char32_t c);

// --- Whole strings ---------------------------------------------------------------------------------
// Removes white space (IsWhiteSpace) from both ends / the start / the end.
std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
std::string TrimEnd(std::string_view s);
// Removes the characters listed in trimChars (UTF-8, each code point one character) from the ends.
// An empty list trims white space, as the runtime does.
std::string Trim(std::string_view s, std::string_view trimChars);
std::string TrimStart(std::string_view s, std::string_view trimChars);
std::string TrimEnd(std::string_view s, std::string_view trimChars);

enum class SplitOptions { None, RemoveEmptyEntries };
// Splits at every occurrence of the character; "a,,b" gives "a", "", "b" unless empty entries are
// removed; "" gives one empty part (none when removed).
std::vector<std::string> Split(std::string_view s, char32_t separator, SplitOptions options = SplitOptions::None);
// Splits at any of the listed characters (UTF-8 list); an empty list splits at white space.
std::vector<std::string> SplitAny(std::string_view s, std::string_view separators,
                                  SplitOptions options = SplitOptions::None);
// Splits at every occurrence of the separator string; an empty separator gives s unsplit.
std::vector<std::string> Split(std::string_view s, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
// Splits at any of the separator strings, trying them in order at each position; empty strings in
// the list are ignored, and an empty list splits at white space.
std::vector<std::string> Split(std::string_view s, const std::vector<std::string>& separators,
                               SplitOptions options = SplitOptions::None);
// The parts with the separator between them (parts: any range of things convertible to string_view).
template <class Range>
std::string Join(std::string_view separator, const Range& parts) {
  std::string out;
  bool first = true;
  for (const auto& part : parts) {
    if (!first) out += separator;
    out += std::string_view(part);
    first = false;
  }
  return out;
}
// Replaces every ordinal occurrence of from by to; an empty from throws ArgumentError.
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

// Ordinal tests (code unit by code unit).
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view needle);
// Ordinal-ignore-case tests.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view s, std::string_view needle);
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
// -1, 0 or 1 as a sorts before, with or after b by UTF-16 code units (not by UTF-8 bytes).
int CompareOrdinal(std::string_view a, std::string_view b);
// As CompareOrdinal after upper-casing both sides.
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);

// Invariant case mapping of a whole string (UTF-16 length never changes).
std::string ToLowerInvariant(std::string_view s);
std::string ToUpperInvariant(std::string_view s);

// The runtime's IsNullOrEmpty/IsNullOrWhiteSpace; a std::string has no null, so only emptiness.
bool IsNullOrEmpty(std::string_view s);
bool IsNullOrWhiteSpace(std::string_view s);

// Pads on the left / right with padChar up to totalWidth UTF-16 units (never truncates).
// A negative totalWidth throws OutOfRangeError.
std::string PadLeft(std::string_view s, int totalWidth, char16_t padChar = u' ');
std::string PadRight(std::string_view s, int totalWidth, char16_t padChar = u' ');

}  // namespace engine
