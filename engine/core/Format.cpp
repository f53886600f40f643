/*
 * Converts numbers to text and text to numbers, and expands composite strings such as "{0,5:F2}".
 * Formatting first reduces a value to a Number, a string of decimal digits with a scale;
 * RoundDigits then shortens it and an Append function or FormatCustom lays it out. FormatList
 * parses the items and has each FormatArg render itself, which leads numbers back into that path.
 * Parsing runs through two scanners that report a status, so the throwing Parse functions and the
 * optional TryParse functions accept the same text. Nothing is kept between calls.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Strings.h"

namespace engine {
namespace {

// A decimal number as the runtime's formatter sees it: value = 0.d1d2d3... x 10^scale.
// digits has no leading or trailing zeros; empty digits mean zero.
struct Number {
  // Characters '0' to '9', most significant first: 1234.5 is "12345" with scale 4, and 0.05 is "5"
  // with scale -1.
  std::string digits;
  int scale = 0;
  bool negative = false;
  int precision = 0;  // significant digits the value was rounded to ("G" prints up to this many)
};

// Declared noreturn so that FormatStandard can end in its default case without returning a string.
[[noreturn]] void ThrowBadSpecifier(std::string_view format) {
  throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

// Keeps pos significant digits, rounding half away from zero on the digits alone. A number that
// becomes zero loses its sign (the older runtime never prints "-0").
void RoundDigits(Number& n, int pos) {
  int len = static_cast<int>(n.digits.size());
  // pos may be negative or past the end. F2 on 0.0009 (scale -3) asks for -1 digits, and F2 on 5
  // asks for more digits than there are. The test i == pos below lets only a position inside the
  // digits round up, so the first case becomes zero and the second keeps its digits.
  int i = std::clamp(pos, 0, len);
  if (i == pos && i < len && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1. 9.99 to
      // one decimal has digits "999" and scale 1, and becomes "1" with scale 2, which is 10.0.
      // digits[0] exists because i was below len.
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  // The loops above stepped back over 9s when rounding up and over 0s otherwise, so the cut leaves
  // no trailing zero, as Number requires.
  n.digits.resize(i);
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
}

// Reads "d.dddde+XX" as written by std::to_chars in scientific form.
void ReadScientific(const char* first, const char* last, Number& n) {
  // Trailing zeros are kept here, so the caller has to finish with RoundDigits to get a valid
  // Number.
  n.digits.clear();
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') n.digits += *p;
  }
  int exp = 0;
  if (p != last) {
    ++p;
    // std::from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    if (p != last && *p == '+') ++p;
    std::from_chars(p, last, exp);
  }
  // Scientific form has one digit before the point and Number has none, hence the extra one:
  // "1.5e+02" gives "15" with scale 3, which is 0.15 x 1000.
  n.scale = exp + 1;
}

// The value rounded to precision significant digits, half away from zero, on its exact decimal
// expansion. std::to_chars with a precision prints correctly rounded digits; four extra digits
// decide the rounding unless they read exactly "5000", where only the full expansion can tell a
// true midpoint (round up) from a value just below or above it.
Number FromDouble(double value, int precision) {
  // precision is at most 17 in the calls here, which keeps the short form well inside its 64
  // characters.
  Number n;
  n.precision = precision;
  if (value == 0.0) return n;  // -0.0 too: the older runtime prints it as "0"
  n.negative = std::signbit(value);
  double a = std::fabs(value);
  char buf[64];
  // One digit stands before the point, so precision + 3 decimals give the precision + 4 digits
  // that the comparison below reads.
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision + 3);
  ReadScientific(buf, r.ptr, n);
  if (n.digits.compare(precision, 4, "5000") == 0) {
    // Every double has at most 767 significant decimal digits, so this expansion is exact.
    char exact[800];
    // The longest result is one digit, the point, 770 decimals and an exponent such as "e-324",
    // 777 characters in all, which fits the buffer.
    auto e = std::to_chars(exact, exact + sizeof exact, a, std::chars_format::scientific, 770);
    ReadScientific(exact, e.ptr, n);
  }
  // RoundDigits looks at a single digit, the one at position precision. That is enough because the
  // digits after it are now either exact or known not to hide a false midpoint.
  RoundDigits(n, precision);
  return n;
}

// Builds an exact Number, with no rounding, from a magnitude of up to 20 digits; the sign comes
// separately so that the most negative int64 can be represented.
Number FromUnsigned(uint64_t magnitude, bool negative) {
  Number n;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  n.digits.assign(buf, r.ptr);
  // Taken before the trailing zeros are removed, since the scale has to remember them: 1200
  // becomes "12" with scale 4.
  n.scale = static_cast<int>(n.digits.size());
  n.precision = n.scale;
  n.negative = negative;
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  // Zero lost its only digit above, so it gets the one form the other functions expect: no digits,
  // scale 0, no sign.
  if (n.digits.empty()) {
    n.scale = 0;
    n.negative = false;
  }
  return n;
}

// Writes the letter, a sign and the exponent padded with zeros to at least minDigits: 5 with three
// digits and positiveSign is "E+005". A longer exponent is not cut, and a negative one gets its
// '-' whatever positiveSign says.
void AppendExponent(std::string& out, int exp, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (exp < 0) {
    out += '-';
    exp = -exp;
  } else if (positiveSign) {
    out += '+';
  }
  std::string d = std::to_string(exp);
  if (static_cast<int>(d.size()) < minDigits) out.append(minDigits - d.size(), '0');
  out += d;
}

// Integer part (with "," every three digits when grouped), then decimals digits after ".".
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
  // Digits beyond the requested decimals are dropped, not rounded, so callers run RoundDigits
  // first. The sign is also theirs to write.
  int len = static_cast<int>(n.digits.size());
  if (n.scale > 0) {
    for (int i = 0; i < n.scale; ++i) {
      // Past the stored digits come the zeros that Number leaves out: "12" with scale 4 prints
      // 1200.
      out += i < len ? n.digits[i] : '0';
      int left = n.scale - 1 - i;
      // left counts the integer digits still to come, so 1234567 gets a comma after the 1 (six
      // left) and after the 4 (three left).
      if (grouped && left > 0 && left % 3 == 0) out += ',';
    }
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    for (int k = 0; k < decimals; ++k) {
      // A negative index stands for a zero between the point and the first digit. For 0.05 (scale
      // -1) with two decimals, index -1 prints '0' and index 0 prints '5'.
      int idx = n.scale + k;
      out += (idx >= 0 && idx < len) ? n.digits[idx] : '0';
    }
  }
}

// Expects n rounded to decimals + 1 digits and pads with zeros, so 1500 with six decimals prints
// 1.500000E+003.
void AppendScientific(std::string& out, const Number& n, int decimals, char expChar) {
  int len = static_cast<int>(n.digits.size());
  out += len > 0 ? n.digits[0] : '0';
  if (decimals > 0) {
    out += '.';
    for (int k = 1; k <= decimals; ++k) out += k < len ? n.digits[k] : '0';
  }
  // Zero has scale 0, and scale - 1 would show it with exponent -1, so its exponent is set to 0 by
  // hand.
  AppendExponent(out, len == 0 ? 0 : n.scale - 1, expChar, 3, true);
}

// "G": plain digits, or scientific when the exponent is below -5 or not below maxDigits.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
  int len = static_cast<int>(n.digits.size());
  int digPos = n.scale;
  bool scientific = false;
  // 0.0001 has scale -3 and prints plainly, while 0.00001 has scale -4 and prints as 1E-05. At the
  // upper end with 15 digits, 1E+15 has scale 16 and is the first power of ten to switch.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  int cur = 0;
  if (digPos > 0) {
    // cur stops at the last stored digit while digPos runs on, which restores the trailing zeros
    // of a number such as 1500.
    for (; digPos > 0; --digPos) out += cur < len ? n.digits[cur++] : '0';
  } else {
    out += '0';
  }
  // Without a remaining digit no point is written, so whole numbers end cleanly; for 0.0001 the
  // loop first writes the three zeros that digPos = -3 calls for.
  if (cur < len || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    while (cur < len) out += n.digits[cur++];
  }
  if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// Splits "F2" into 'F' and 2 (-1 when no digits follow). False for a custom format.
bool ParseStandard(std::string_view format, char& letter, int& digits) {
  // At most two digits can follow the letter, so the largest precision is 99 and "F100" is treated
  // as a custom format.
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  digits = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    // Sends short custom formats such as "E+0" to FormatCustom. digits may already have been
    // changed by then, so it has meaning only when the result is true.
    if (format[i] < '0' || format[i] > '9') return false;
    digits = (digits < 0 ? 0 : digits * 10) + (format[i] - '0');
  }
  letter = c;
  return true;
}

// Standard formats shared by integers and floating-point values (not "D", "X", "R").
std::string FormatStandard(Number n, char letter, int digits, std::string_view format) {
  // n is this function's own copy, so each case can round and rescale it freely.
  std::string out;
  // Called after RoundDigits in each case, because rounding may clear the sign: -0.001 as F2
  // prints 0.00.
  auto sign = [&] {
    if (n.negative) out += '-';
  };
  switch (letter) {
    case 'C':
    case 'c': {
      if (digits < 0) digits = 2;
      // The integer part takes scale digits and the decimals follow, so 1234.567 with two decimals
      // keeps 4 + 2 digits.
      RoundDigits(n, n.scale + digits);
      // A negative amount is put in parentheses and gets no minus sign.
      out += n.negative ? "(\xC2\xA4" : "\xC2\xA4";
      AppendFixed(out, n, digits, true);
      if (n.negative) out += ')';
      return out;
    }
    case 'E':
    case 'e':
      if (digits < 0) digits = 6;
      // The digit before the point is not part of the requested count, hence the extra one.
      RoundDigits(n, digits + 1);
      sign();
      AppendScientific(out, n, digits, letter);
      return out;
    case 'F':
    case 'f':
      if (digits < 0) digits = 2;
      RoundDigits(n, n.scale + digits);
      sign();
      AppendFixed(out, n, digits, false);
      return out;
    case 'G':
    case 'g':
      // "G0" means the same as "G": print up to the precision the Number was made with.
      if (digits < 1) digits = n.precision;
      RoundDigits(n, digits);
      sign();
      AppendGeneral(out, n, digits, letter == 'g' ? 'e' : 'E');
      return out;
    case 'N':
    case 'n':
      if (digits < 0) digits = 2;
      RoundDigits(n, n.scale + digits);
      sign();
      AppendFixed(out, n, digits, true);
      return out;
    case 'P':
    case 'p':
      if (digits < 0) digits = 2;
      // Multiplies by 100 by moving the point, which loses no digits: 0.1234 goes from scale 0 to
      // 2 and prints 12.34 %. Zero has to stay at scale 0, or AppendFixed would print two integer
      // zeros.
      if (!n.digits.empty()) n.scale += 2;
      RoundDigits(n, n.scale + digits);
      sign();
      AppendFixed(out, n, digits, true);
      out += " %";
      return out;
    default:
      ThrowBadSpecifier(format);
  }
}

// --- Custom formats ("0.00", "#,##0", "0.0;(0.0);zero") ------------------------------------------

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Start of section 0 (positive), 1 (negative) or 2 (zero); 0 when that section is absent or empty.
size_t SectionStart(std::string_view f, int section) {
  if (section == 0) return 0;
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i++];
    if (c == '\'' || c == '"') {
      // A ';' inside quotes is text, so the scan passes over the whole quoted run; an unclosed
      // quote runs to the end of the format.
      while (i < f.size() && f[i++] != c) {
      }
    } else if (c == '\\') {
      if (i < f.size()) ++i;
    } else if (c == ';') {
      if (--section != 0) continue;
      // In "0.0;;zero" section 1 is empty, so negative numbers fall back to section 0, where
      // FormatCustom adds the minus sign itself.
      return (i < f.size() && f[i] != ';') ? i : 0;
    }
  }
  return 0;
}

// What one pass over a section finds before anything is printed. Positions count placeholders, not
// characters: "#,##0.00" has digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and is grouped.
struct SectionLayout {
  int digitCount = 0;      // '0' and '#' placeholders
  int decimalPos = -1;     // placeholders before the first '.'
  int firstZero = INT_MAX; // index of the first '0' placeholder
  int lastZero = 0;        // index after the last '0' placeholder
  bool scientific = false;
  bool grouped = false;
  int scaleAdjust = 0;     // powers of ten from '%', per-mille and scaling commas
};

// i is the index just after the 'E'. An exponent needs a '0' there, or a sign and then a '0'; any
// other 'E' is plain text.
bool IsExponentStart(std::string_view f, size_t i) {
  return (i < f.size() && f[i] == '0') ||
         (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0');
}

// Has to skip quotes, escapes and exponents exactly as the printing loop in FormatCustom does, or
// the placeholder counts would not match what is printed.
SectionLayout ReadSection(std::string_view f, size_t start) {
  SectionLayout s;
  int commaPos = -1, commaCount = 0;
  size_t i = start;
  while (i < f.size()) {
    char c = f[i++];
    if (c == ';') break;
    switch (c) {
      case '#':
        ++s.digitCount;
        break;
      case '0':
        if (s.firstZero == INT_MAX) s.firstZero = s.digitCount;
        ++s.digitCount;
        s.lastZero = s.digitCount;
        break;
      case '.':
        // The first point fixes the position, and later ones are ignored.
        if (s.decimalPos < 0) s.decimalPos = s.digitCount;
        break;
      case ',':
        // Commas between integer placeholders group; commas right before the point scale by 1000.
        if (s.digitCount > 0 && s.decimalPos < 0) {
          if (commaPos >= 0) {
            // Commas with no placeholder between them form one run and are counted together. A
            // comma at a new position shows that the earlier run stood between placeholders, so
            // that run means grouping.
            if (commaPos == s.digitCount) {
              ++commaCount;
              break;
            }
            s.grouped = true;
          }
          commaPos = s.digitCount;
          commaCount = 1;
        }
        break;
      case '%':
        s.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (i < f.size() && f[i++] != c) {
        }
        break;
      case '\\':
        if (i < f.size()) ++i;
        break;
      case 'E':
      case 'e':
        if (IsExponentStart(f, i)) {
          // The first step passes the sign or the first zero, the rest pass the remaining zeros.
          // They give the exponent's width and must not count as digit placeholders.
          while (++i < f.size() && f[i] == '0') {
          }
          s.scientific = true;
        }
        break;
      default:
        // The sign takes several bytes in UTF-8, so it is matched as a whole and its remaining
        // bytes are skipped.
        if (f.substr(i - 1, kPerMille.size()) == kPerMille) {
          s.scaleAdjust += 3;
          i += kPerMille.size() - 1;
        }
        break;
    }
  }
  // Without a point the decimal position follows the last placeholder, which lets the trailing
  // comma in "0," scale the number.
  if (s.decimalPos < 0) s.decimalPos = s.digitCount;
  if (commaPos >= 0) {
    // Only the last run of commas is still open here. In "#,##0," the first comma groups and the
    // last one divides by 1000, so 1234567 prints 1,235.
    if (commaPos == s.decimalPos) {
      s.scaleAdjust -= commaCount * 3;
    } else {
      s.grouped = true;
    }
  }
  return s;
}

// Works in two passes: ReadSection measures the section so that the number can be scaled and
// rounded, then the loop below walks the same characters and prints.
std::string FormatCustom(Number n, std::string_view f) {
  size_t section = SectionStart(f, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
  SectionLayout s;
  for (;;) {
    s = ReadSection(f, section);
    if (!n.digits.empty()) {
      n.scale += s.scaleAdjust;
      // Scientific formats keep one significant digit per placeholder; others keep the integer
      // digits plus one for each placeholder after the point.
      RoundDigits(n, s.scientific ? s.digitCount : n.scale + s.digitCount - s.decimalPos);
      if (n.digits.empty()) {
        // Rounded to zero: the zero section, if there is one, formats it.
        size_t zero = SectionStart(f, 2);
        // The second pass finds no digits, takes the else branch and ends the loop, so scaleAdjust
        // is not applied twice. With "0.0;(0.0)", -0.001 moves from the negative section to
        // section 0 and prints 0.0.
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    } else {
      n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // Placeholders left of the point that must print '0' / right of it that must print '0'.
  const int forcedInt = s.firstZero < s.decimalPos ? s.decimalPos - s.firstZero : 0;
  const int forcedFrac = s.lastZero > s.decimalPos ? s.decimalPos - s.lastZero : 0;  // <= 0
  // digPos counts integer positions still to print (0 at the point, negative in the fraction);
  // adjust > 0 is how many integer digits the number has beyond the placeholders, adjust < 0 how
  // many leading placeholders it leaves unfilled.
  int digPos = s.scientific ? s.decimalPos : std::max(n.scale, s.decimalPos);
  int adjust = s.scientific ? 0 : n.scale - s.decimalPos;
  const int len = static_cast<int>(n.digits.size());
  int cur = 0;
  bool pointWritten = false;
  bool scientific = s.scientific;

  std::string out;
  // A section of its own for negative numbers supplies its own marking, such as parentheses.
  if (n.negative && section == 0) out += '-';
  // Expects digPos to be still at the digit being written, since the comma depends on how many
  // integer digits follow; callers lower digPos afterwards.
  auto putDigit = [&](char ch) {
    out += ch;
    if (s.grouped && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
  };

  size_t i = section;
  while (i < f.size()) {
    char c = f[i++];
    if (c == ';') break;
    // Extra integer digits come out at the first placeholder or point, so text before it stays in
    // front and 12.5 in ".00" prints 12.50.
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      for (; adjust > 0; --adjust, --digPos) putDigit(cur < len ? n.digits[cur++] : '0');
    }
    switch (c) {
      case '#':
      case '0': {
        char ch = 0;
        if (adjust < 0) {
          ++adjust;
          // The position decides, not the character, so a '#' to the right of a '0' also prints a
          // zero: 5 in "0#" is 05. Positions after the point are zero or below and always pass,
          // which writes the leading zeros of 0.05.
          if (digPos <= forcedInt) ch = '0';
        } else if (cur < len) {
          ch = n.digits[cur++];
        } else if (digPos > forcedFrac) {
          // The digits have run out. Integer positions still need zeros, as for 100 in "###", but
          // a fraction position prints one only up to the last '0': 1.5 in "0.0#" stays 1.5.
          ch = '0';
        }
        if (ch != 0) putDigit(ch);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || pointWritten) break;  // a second point is not repeated
        // The point needs something behind it, either a forced zero or a remaining digit, so 5 in
        // "0.##" prints 5.
        if (forcedFrac < 0 || (s.decimalPos < s.digitCount && cur < len)) {
          out += '.';
          pointWritten = true;
        }
        break;
      // ReadSection has already turned commas into grouping or scaling, so none is printed here.
      case ',':
        break;
      case '\'':
      case '"':
        while (i < f.size() && f[i] != c) out += f[i++];
        if (i < f.size()) ++i;
        break;
      case '\\':
        if (i < f.size()) out += f[i++];
        break;
      case 'E':
      case 'e': {
        if (scientific && IsExponentStart(f, i)) {
          bool positiveSign = f[i] == '+';
          int zeros = f[i] == '0' ? 1 : 0;
          while (++i < f.size() && f[i] == '0') ++zeros;
          // With decimalPos digits before the point, the exponent is what remains of the scale:
          // 1500 in "0.00E+0" has scale 4 and decimalPos 1 and prints 1.50E+3.
          AppendExponent(out, len == 0 ? 0 : n.scale - s.decimalPos, c, std::min(zeros, 10), positiveSign);
          // Only the first exponent in a section is filled in; a later one is copied as text, its
          // zeros included.
          scientific = false;
        } else {
          out += c;
          if (!scientific && i < f.size()) {
            if (f[i] == '+' || f[i] == '-') out += f[i++];
            while (i < f.size() && f[i] == '0') out += f[i++];
          }
        }
        break;
      }
      default:
        out += c;  // literals, '%' and the bytes of the per-mille sign print as written
        break;
    }
  }
  return out;
}

// A float arrives widened to double, and isFloat brings back its smaller number of meaningful
// digits. NaN and the infinities ignore the format.
std::string FormatFloating(double value, bool isFloat, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const int defaultPrecision = isFloat ? 7 : 15;
  char letter = 0;
  int digits = -1;
  if (format.empty()) {
    letter = 'G';
  } else if (!ParseStandard(format, letter, digits)) {
    return FormatCustom(FromDouble(value, defaultPrecision), format);
  }
  // The value is rounded to this precision first and to the format's decimals afterwards. 2.675 is
  // stored slightly below that value, but becomes "2675" at 15 digits and so prints 2.68 as F2.
  // F20 does not show more of the stored value; it pads with zeros.
  int precision = defaultPrecision;
  switch (letter) {
    case 'R':
    case 'r': {
      // Round-trip: the default digits when they read back as the same value, else 9 / 17.
      Number n = FromDouble(value, defaultPrecision);
      std::string text;
      AppendGeneral(text, n, defaultPrecision, 'E');
      bool same = isFloat ? ParseFloat(text) == static_cast<float>(value) : ParseDouble(text) == value;
      if (!same) n = FromDouble(value, isFloat ? 9 : 17);
      std::string out = n.negative ? "-" : "";
      AppendGeneral(out, n, n.precision, 'E');
      return out;
    }
    case 'E':
    case 'e':
      // E counts decimals and G counts all digits, so E15 already needs 16 digits and takes the
      // wider precision, while G15 does not.
      if (digits > defaultPrecision - 1) precision = isFloat ? 9 : 17;
      break;
    case 'G':
    case 'g':
      if (digits > defaultPrecision) precision = isFloat ? 9 : 17;
      break;
    case 'D':
    case 'd':
    case 'X':
    case 'x':
      // These letters apply to integers only, so a floating-point value rejects them.
      ThrowBadSpecifier(format);
    default:
      break;
  }
  return FormatStandard(FromDouble(value, precision), letter, digits, format);
}

// Decimal output uses magnitude and negative, hexadecimal output uses bitsPattern and bits, the
// width of the value's type.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bitsPattern, int bits, std::string_view format) {
  char letter = 0;
  int digits = -1;
  if (format.empty()) {
    letter = 'G';
  } else if (!ParseStandard(format, letter, digits)) {
    return FormatCustom(FromUnsigned(magnitude, negative), format);
  }
  switch (letter) {
    case 'D':
    case 'd': {
      std::string d = std::to_string(magnitude);
      // The requested width leaves out the sign, so -5 as D3 prints -005.
      if (digits > static_cast<int>(d.size())) d.insert(0, digits - d.size(), '0');
      return negative ? "-" + d : d;
    }
    case 'X':
    case 'x': {
      // Removes the sign extension, so a 32-bit -1 prints ffffffff and not sixteen digits. The
      // test for 64 is needed because shifting a 64-bit value by its full width is undefined.
      uint64_t v = bits >= 64 ? bitsPattern : bitsPattern & ((uint64_t{1} << bits) - 1);
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
      std::string h(buf, r.ptr);
      if (letter == 'X') {
        for (auto& ch : h) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      }
      if (digits > static_cast<int>(h.size())) h.insert(0, digits - h.size(), '0');
      return h;
    }
    case 'G':
    case 'g':
      // Prints all digits directly; only an explicit precision such as "G3" can round an integer
      // or switch it to scientific form.
      if (digits < 1) return negative ? "-" + std::to_string(magnitude) : std::to_string(magnitude);
      break;
    case 'R':
    case 'r':
      ThrowBadSpecifier(format);
    default:
      break;
  }
  return FormatStandard(FromUnsigned(magnitude, negative), letter, digits, format);
}

// --- Parsing ---------------------------------------------------------------------------------------

bool IsAsciiWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the caller's text, so it must not outlive that text.
std::string_view TrimAsciiWhite(std::string_view s) {
  while (!s.empty() && IsAsciiWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsAsciiWhite(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void ThrowBadNumber(std::string_view text) {
  throw FormatError("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

// Separates malformed text from a number that does not fit, because the Parse functions throw
// different errors for the two.
enum class ParseStatus { Ok, Bad, Overflow };

// Integer style: white space, one sign, ASCII digits, white space.
ParseStatus ParseIntegerText(std::string_view text, int64_t min, int64_t max, int64_t& result) {
  std::string_view s = TrimAsciiWhite(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return ParseStatus::Bad;
  // Negating the lowest int64 would overflow, so one is added before the negation and again after
  // the cast. For a 32-bit minimum the limit is 2147483648, one more than on the positive side.
  uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  uint64_t value = 0;
  bool overflow = false;
  for (char c : s) {
    if (c < '0' || c > '9') return ParseStatus::Bad;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests value * 10 + d > limit without computing it. With limit 2147483647 and value
    // 214748364, a 7 passes and an 8 overflows, since (2147483647 - 8) / 10 is 214748363.
    if (value > (limit - d) / 10) overflow = true;  // keep scanning: bad text wins over overflow
    if (!overflow) value = value * 10 + d;
  }
  if (overflow) return ParseStatus::Overflow;
  // The subtraction is done unsigned, so a magnitude of 2 to the 63rd power turns into the lowest
  // int64. result is written on success only.
  result = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
  return ParseStatus::Ok;
}

// Float style with group separators: white space, one sign, digits with "," before the point,
// ".", digits, an exponent, white space. Produces text std::from_chars reads.
template <class T>
ParseStatus ParseFloatingText(std::string_view text, T& result) {
  std::string_view s = TrimAsciiWhite(text);
  // These names must match exactly, including case; "+Infinity" goes on to the digit scan and is
  // rejected.
  if (s == "NaN") {
    result = std::numeric_limits<T>::quiet_NaN();
    return ParseStatus::Ok;
  }
  if (s == "Infinity" || s == "-Infinity") {
    result = s[0] == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return ParseStatus::Ok;
  }
  std::string clean;
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    // std::from_chars does not take a leading '+', so only a minus is copied.
    if (s[i] == '-') clean += '-';
    ++i;
  }
  bool anyDigit = false, point = false;
  // Decimal exponent of the leading non-zero digit (value >= 10^(lead-1)), to tell overflow from
  // underflow when from_chars reports the value out of range.
  int lead = 0, intDigits = 0, fracZeros = 0;
  bool nonZero = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (c != '0' && !nonZero) {
        nonZero = true;
        // In "0.00123" two zeros follow the point before the 1, so lead is -2. For 123.4 the
        // integer digit count below sets it to 3.
        lead = point ? -fracZeros : 0;
      }
      if (!point && nonZero) ++intDigits;
      if (point && !nonZero) ++fracZeros;
      clean += c;
    } else if (c == '.' && !point) {
      point = true;
      clean += '.';
    } else if (c == ',' && anyDigit && !point) {
      // a group separator: accepted anywhere in the integer part
    } else {
      break;
    }
  }
  // Catches empty text, a lone sign and a lone point.
  if (!anyDigit) return ParseStatus::Bad;
  if (intDigits > 0) lead = intDigits;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    if (j < s.size() && s[j] >= '0' && s[j] <= '9') {  // otherwise the 'e' is left over: bad text
      clean += expNegative ? "e-" : "e";
      for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
        clean += s[j];
        // Stops growing after it reaches a million, so a very long exponent cannot overflow the
        // counter and still counts as far out of range.
        if (exponent < 1000000) exponent = exponent * 10 + (s[j] - '0');
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  // Leftover characters, such as a second point or a comma in the fraction, make the text bad.
  if (i != s.size()) return ParseStatus::Bad;
  T value{};
  auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // "1e400" has lead 1 and exponent 400, a positive sum, so it overflows; "1e-400" sums to -399
    // and is too small.
    if (nonZero && lead + exponent > 0) return ParseStatus::Overflow;
    value = clean[0] == '-' ? -T(0) : T(0);  // underflow reads as zero
  } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
    return ParseStatus::Bad;
  }
  result = value;
  return ParseStatus::Ok;
}

// Turns a scanner's status into FormatError or OverflowError; typeName only completes the overflow
// message.
template <class T>
T ThrowOrValue(ParseStatus status, T value, std::string_view text, const char* typeName) {
  if (status == ParseStatus::Bad) ThrowBadNumber(text);
  if (status == ParseStatus::Overflow) {
    throw OverflowError(std::string("Value was either too large or too small for ") + typeName + ": \"" +
                        std::string(text) + "\"");
  }
  return value;
}

}  // namespace

namespace detail {
std::string FormatSigned(int64_t value, int bits, std::string_view format) {
  // Negated as unsigned because the lowest int64 has no positive counterpart in its own type.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FormatInteger(magnitude, value < 0, static_cast<uint64_t>(value), bits, format);
}
std::string FormatUnsigned(uint64_t value, int bits, std::string_view format) {
  return FormatInteger(value, false, value, bits, format);
}
}  // namespace detail

// The float flag matters here: 0.1f widened to double is slightly above 0.1, and rounding to 7
// digits prints 0.1.
std::string ToString(float value) { return FormatFloating(value, true, {}); }
std::string ToString(double value) { return FormatFloating(value, false, {}); }
std::string ToString(float value, std::string_view format) { return FormatFloating(value, true, format); }
std::string ToString(double value, std::string_view format) { return FormatFloating(value, false, format); }

// Only numbers and objects receive the format; booleans, characters and text ignore it.
std::string FormatArg::Render(std::string_view format) const {
  switch (kind_) {
    case Kind::Signed:
      return detail::FormatSigned(signed_, bits_, format);
    case Kind::Unsigned:
      return detail::FormatUnsigned(unsigned_, bits_, format);
    case Kind::Float:
      return FormatFloating(float_, true, format);
    case Kind::Double:
      return FormatFloating(double_, false, format);
    case Kind::Bool:
      return signed_ != 0 ? "True" : "False";
    case Kind::Char: {
      std::string out;
      AppendUtf8(out, char_);
      return out;
    }
    case Kind::Text:
      return std::string(text_);
    case Kind::Object:
      return render_(object_, format);
  }
  return {};
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  // Each call ends in a throw, so the code after a failed check can rely on that check having
  // passed.
  auto fail = [&](const std::string& why, size_t at) {
    throw FormatError("Input string was not in a correct format: " + why + " at position " + std::to_string(at) +
                      " of \"" + std::string(format) + "\"");
  };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  const size_t n = format.size();
  size_t i = 0;
  while (i < n) {
    char c = format[i++];
    if (c == '}') {
      if (i < n && format[i] == '}') {
        out += '}';
        ++i;
        continue;
      }
      fail("'}' without '{'", i - 1);
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i < n && format[i] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const size_t itemStart = i - 1;
    if (i >= n || !isDigit(format[i])) fail("format item without an index", itemStart);
    size_t index = 0;
    for (; i < n && isDigit(format[i]); ++i) {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // Checked after every digit, so index cannot overflow however many digits follow.
      if (index >= 1000000) fail("format item index too large", itemStart);
    }
    while (i < n && format[i] == ' ') ++i;
    bool leftAlign = false;
    int width = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= n || !isDigit(format[i])) fail("format item alignment without digits", itemStart);
      for (; i < n && isDigit(format[i]); ++i) {
        width = width * 10 + (format[i] - '0');
        if (width >= 1000000) fail("format item alignment too large", itemStart);
      }
      while (i < n && format[i] == ' ') ++i;
    }
    std::string itemFormat;
    if (i < n && format[i] == ':') {
      ++i;
      for (;;) {
        if (i >= n) fail("format item without '}'", itemStart);
        char ch = format[i++];
        // Doubled braces stand for one brace inside an item format too, so "{0:a}}b}" passes "a}b"
        // to the argument.
        if (ch == '{') {
          if (i < n && format[i] == '{') {
            ++i;
          } else {
            fail("'{' inside a format item", i - 1);
          }
        } else if (ch == '}') {
          if (i < n && format[i] == '}') {
            ++i;
          } else {
            // Steps back so that the check after the loop finds the closing brace, just as it does
            // for an item without a format.
            --i;
            break;
          }
        }
        itemFormat += ch;
      }
    }
    if (i >= n || format[i] != '}') fail("format item without '}'", itemStart);
    ++i;
    if (index >= args.size()) {
      throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the "
                        "argument list: item {" + std::to_string(index) + "} with " + std::to_string(args.size()) +
                        " argument(s) in \"" + std::string(format) + "\"");
    }
    std::string text = args[index].Render(itemFormat);
    // The width is compared with Utf16Length, not with the byte count. "{0,5}" puts three spaces
    // before "ab" and "{0,-5}" puts them after; text wider than the field is not cut.
    int pad = width - Utf16Length(text);
    if (pad > 0 && !leftAlign) out.append(pad, ' ');
    out += text;
    if (pad > 0 && leftAlign) out.append(pad, ' ');
  }
  return out;
}

int ParseInt(std::string_view text) {
  int64_t v = 0;
  auto st = ParseIntegerText(text, INT32_MIN, INT32_MAX, v);
  // The narrowing cast loses nothing, because the scanner was given the 32-bit limits.
  return static_cast<int>(ThrowOrValue(st, v, text, "an Int32"));
}

int64_t ParseLong(std::string_view text) {
  int64_t v = 0;
  auto st = ParseIntegerText(text, INT64_MIN, INT64_MAX, v);
  return ThrowOrValue(st, v, text, "an Int64");
}

// Reads straight into a float, so the text is rounded once and a value beyond the float range,
// such as "1e39", throws OverflowError.
float ParseFloat(std::string_view text) {
  float v = 0;
  auto st = ParseFloatingText(text, v);
  return ThrowOrValue(st, v, text, "a Single");
}

double ParseDouble(std::string_view text) {
  double v = 0;
  auto st = ParseFloatingText(text, v);
  return ThrowOrValue(st, v, text, "a Double");
}

std::optional<bool> TryParseBool(std::string_view text) {
  // White space and null characters around the word are ignored, as the runtime does.
  size_t b = 0, e = text.size();
  // Sets next to the position after the character at at, and tells whether that character can be
  // dropped.
  auto skip = [&](size_t at, size_t& next) {
    next = at;
    if (text[at] == '\0') {
      ++next;
      return true;
    }
    return IsWhiteSpace(DecodeUtf8(text, next));
  };
  for (size_t next = 0; b < e && skip(b, next);) b = next;
  // From the end: step back over whole characters (the word itself is ASCII).
  while (e > b) {
    // UTF-8 continuation bytes have the bits 10 at the top, so the loop moves start back to the
    // first byte of the last character.
    size_t start = e - 1;
    while (start > b && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    size_t next = 0;
    // The character read from start must end exactly at e; otherwise the bytes are malformed and
    // the trimming stops.
    if (!skip(start, next) || next != e) break;
    e = start;
  }
  std::string_view t = text.substr(b, e - b);
  if (EqualsOrdinalIgnoreCase(t, "True")) return true;
  if (EqualsOrdinalIgnoreCase(t, "False")) return false;
  // Only the two words count, in any case; "1" and "yes" give no value.
  return std::nullopt;
}

bool ParseBool(std::string_view text) {
  auto v = TryParseBool(text);
  if (!v) throw FormatError("String was not recognized as a valid Boolean: \"" + std::string(text) + "\"");
  return *v;
}

// Malformed text and a number outside 32 bits both give no value; callers that must tell them
// apart need ParseInt.
std::optional<int> TryParseInt(std::string_view text) {
  int64_t v = 0;
  if (ParseIntegerText(text, INT32_MIN, INT32_MAX, v) != ParseStatus::Ok) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<int64_t> TryParseLong(std::string_view text) {
  int64_t v = 0;
  if (ParseIntegerText(text, INT64_MIN, INT64_MAX, v) != ParseStatus::Ok) return std::nullopt;
  return v;
}

// A number too small for a float is still accepted and reads as zero, while one too large gives no
// value.
std::optional<float> TryParseFloat(std::string_view text) {
  float v = 0;
  if (ParseFloatingText(text, v) != ParseStatus::Ok) return std::nullopt;
  return v;
}

std::optional<double> TryParseDouble(std::string_view text) {
  double v = 0;
  if (ParseFloatingText(text, v) != ParseStatus::Ok) return std::nullopt;
  return v;
}

}  // namespace engine
