/*
 * Computes and formats dates and durations held as one count of 100-nanosecond ticks, which for a
 * date starts at 0001-01-01. Calendar fields are not stored: CivilFromDays derives them from the
 * ticks and DaysFromCivil goes the other way. Date arithmetic ends in the tick constructor, where
 * CheckTicks refuses results outside the calendar. Conversion between UTC and local time goes
 * through the C library's mktime and localtime_r. ToString sends a one-character format to a
 * standard form and a longer one to the FormatDateCustom or FormatSpanCustom loop.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01, as DaysFromCivil gives them: 1969 * 365 + 492 - 19 + 4 =
// 719162.
constexpr int64_t kDaysTo1970 = 719162;
constexpr int64_t kDaysTo10000 = 3652059;
constexpr int64_t kUnixEpochTicks = kDaysTo1970 * TimeSpan::TicksPerDay;
// The last tick of 9999-12-31; kDaysTo10000 itself is the first day outside the calendar.
constexpr int64_t kMaxTicks = kDaysTo10000 * TimeSpan::TicksPerDay - 1;
constexpr int64_t kMaxMilliseconds = kDaysTo10000 * 86400000;

// Row 1 is for leap years. Entry [m - 1] holds the days before month m, and the thirteenth entry,
// the length of the year, gives December an end in DaysInMonth and stops the search in
// CivilFromDays.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first to match the numbering DateTime::DayOfWeek produces, which is used as the
// index.
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct Civil {
  int year, month, day, dayOfYear;
};

// Days from 0001-01-01, which is day 0. The full years before this one contribute 365 days each
// plus their leap days: 2000-03-01 is 1999 * 365 + 499 - 19 + 4 + 60 = 730179. The month indexes
// the table unchecked, so it must already be 1 to 12.
int64_t DaysFromCivil(int year, int month, int day) {
  int64_t y = year - 1;
  bool leap = DateTime::IsLeapYear(year);
  return y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[leap][month - 1] + day - 1;
}

// Days since 0001-01-01 to the calendar date: 400-, 100-, 4- and 1-year cycles.
Civil CivilFromDays(int64_t n) {
  // The cycles last 146097, 36524, 1461 and 365 days. The last day of a long cycle would count as
  // a fifth part, hence the two corrections to 3. For 2000-12-31, day 730484: y400 = 4 leaves
  // 146096, y100 = 4 becomes 3 and leaves 36524, y4 = 24 leaves 1460, y1 = 4 becomes 3 and leaves
  // 365. The year is 1600 + 300 + 96 + 3 + 1 = 2000, and the day of the year is 366.
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  Civil c{};
  c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  c.dayOfYear = static_cast<int>(n) + 1;
  const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(c.year)];
  // Stops at the first month whose end lies beyond n. In a leap year n = 60 passes before[2] = 60
  // and stops at before[3] = 91, so it is 1 March.
  int m = 1;
  while (n >= before[m]) ++m;
  c.month = m;
  c.day = static_cast<int>(n - before[m - 1]) + 1;
  return c;
}

// Rounds down where C++ division rounds towards zero, which matters for moments before 1970: one
// tick before the epoch belongs to second -1, not second 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

void CheckTicks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) throw OutOfRangeError("DateTime outside the years 1 to 9999");
}

// Ticks of a broken-down C time, plus the given fraction of a second in ticks.
int64_t TicksFromTm(const std::tm& tm, int64_t fraction) {
  // A std::tm counts years from 1900 and months from 0.
  int64_t days = DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return days * TimeSpan::TicksPerDay + tm.tm_hour * TimeSpan::TicksPerHour + tm.tm_min * TimeSpan::TicksPerMinute +
         tm.tm_sec * TimeSpan::TicksPerSecond + fraction;
}

// The sign goes in front of the zeros and does not count as a digit: Pad(-5, 3) is "-005".
// minDigits is a minimum, so longer numbers are not cut.
std::string Pad(int64_t value, int minDigits) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
  return value < 0 ? "-" + s : s;
}

// How often format[i] repeats from i on.
int RepeatCount(std::string_view f, size_t i) {
  size_t j = i;
  while (j < f.size() && f[j] == f[i]) ++j;
  return static_cast<int>(j - i);
}

// Being noreturn, it can end a switch or a function that must otherwise return a value.
[[noreturn]] void ThrowBadFormat(std::string_view format, const std::string& why) {
  throw FormatError("Input string was not in a correct format: " + why + " in \"" + std::string(format) + "\"");
}

// Appends the literal text of a quoted part starting at the quote f[i]; returns the index after it.
size_t AppendQuoted(std::string& out, std::string_view f, size_t i) {
  // Only the same kind of quote closes the part, so a double quote inside single quotes is plain
  // text. A backslash takes the next byte literally, even a quote.
  char quote = f[i++];
  while (i < f.size()) {
    char c = f[i++];
    if (c == quote) return i;
    if (c == '\\') {
      if (i >= f.size()) ThrowBadFormat(f, "'\\' at the end");
      out += f[i++];
    } else {
      out += c;
    }
  }
  ThrowBadFormat(f, std::string("no closing ") + quote);
}

// Length in bytes of the UTF-8 character starting at f[i], so literals are copied whole.
size_t CharBytes(std::string_view f, size_t i) {
  size_t next = i;
  // DecodeUtf8 moves next past the character, and only that distance is used here. The format
  // loops advance by it, so it has to be above zero.
  DecodeUtf8(f, next);
  return next - i;
}

std::string FractionDigits(int64_t fractionTicks, int digits, bool trimZeros) {
  int64_t v = fractionTicks;
  // Drops digits without rounding: 1234567 ticks with 3 digits become 123. Pad then restores
  // leading zeros, so 0.05 s gives "050", or "05" once trimmed. A trimmed zero gives an empty
  // string.
  for (int k = digits; k < 7; ++k) v /= 10;
  std::string s = Pad(v, digits);
  if (trimZeros) {
    while (!s.empty() && s.back() == '0') s.pop_back();
  }
  return s;
}

// The sign is taken once from the whole offset so that hours and minutes are both split from a
// positive amount. Five and a half hours gives "+5", "+05" or "+05:30" for token lengths 1, 2 and
// 3.
std::string Offset(int64_t offsetTicks, int tokenLen) {
  std::string out = offsetTicks < 0 ? "-" : "+";
  int64_t a = offsetTicks < 0 ? -offsetTicks : offsetTicks;
  int hours = static_cast<int>(a / TimeSpan::TicksPerHour);
  int minutes = static_cast<int>(a / TimeSpan::TicksPerMinute % 60);
  if (tokenLen <= 1) return out + std::to_string(hours);
  out += Pad(hours, 2);
  if (tokenLen >= 3) out += ":" + Pad(minutes, 2);
  return out;
}

int64_t LocalOffsetTicks(const DateTime& dt) {
  if (dt.Kind() == DateTimeKind::Utc) return 0;
  // The same instant in both clocks, subtracted, so the offset is the one in force on that date,
  // summer time included. A date of any kind but Utc is read as local time.
  return dt.Ticks() - dt.ToUniversalTime().Ticks();
}

std::string FormatDateCustom(const DateTime& dt, std::string_view f);

// Expands a one-character standard date format into its invariant pattern.
std::string FormatDateStandard(const DateTime& dt, char c, std::string_view format) {
  // The patterns are fixed and do not depend on the machine's locale. Apart from 'U' they print
  // the fields as they stand, so 'r' and 'u' append their GMT and Z without converting: pass a UTC
  // date for those two.
  switch (c) {
    case 'd': return FormatDateCustom(dt, "MM/dd/yyyy");
    case 'D': return FormatDateCustom(dt, "dddd, dd MMMM yyyy");
    case 'f': return FormatDateCustom(dt, "dddd, dd MMMM yyyy HH:mm");
    case 'F': return FormatDateCustom(dt, "dddd, dd MMMM yyyy HH:mm:ss");
    case 'g': return FormatDateCustom(dt, "MM/dd/yyyy HH:mm");
    case 'G': return FormatDateCustom(dt, "MM/dd/yyyy HH:mm:ss");
    case 'm':
    case 'M': return FormatDateCustom(dt, "MMMM dd");
    case 'o':
    // K at the end writes the kind as well: Z for UTC, an offset for local time, nothing
    // otherwise.
    case 'O': return FormatDateCustom(dt, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK");
    case 'r':
    case 'R': return FormatDateCustom(dt, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
    case 's': return FormatDateCustom(dt, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    case 't': return FormatDateCustom(dt, "HH:mm");
    case 'T': return FormatDateCustom(dt, "HH:mm:ss");
    case 'u': return FormatDateCustom(dt, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
    case 'U': return FormatDateCustom(dt.ToUniversalTime(), "dddd, dd MMMM yyyy HH:mm:ss");
    case 'y':
    case 'Y': return FormatDateCustom(dt, "yyyy MMMM");
    default: ThrowBadFormat(format, "unknown standard date format");
  }
}

std::string FormatDateCustom(const DateTime& dt, std::string_view f) {
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    // A field is a run of one letter, and the run's length selects its form. Cases that break are
    // advanced by len at the bottom of the loop; cases that continue have already moved i
    // themselves.
    int len = RepeatCount(f, i);
    switch (c) {
      case 'g':
        out += "A.D.";
        break;
      case 'h': {
        // On a 12-hour clock both midnight and noon show as 12, while 13 shows as 1.
        int h = dt.Hour() % 12;
        out += Pad(h == 0 ? 12 : h, len <= 1 ? 1 : 2);
        break;
      }
      case 'H':
        out += Pad(dt.Hour(), len <= 1 ? 1 : 2);
        break;
      case 'm':
        out += Pad(dt.Minute(), len <= 1 ? 1 : 2);
        break;
      case 's':
        out += Pad(dt.Second(), len <= 1 ? 1 : 2);
        break;
      case 'f':
      case 'F': {
        // A tick is a ten-millionth of a second, so there is no eighth digit to print.
        if (len > 7) ThrowBadFormat(f, "more than 7 fraction digits");
        std::string digits = FractionDigits(dt.Ticks() % TimeSpan::TicksPerSecond, len, c == 'F');
        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();  // "ss.FFF" at .000
        out += digits;
        break;
      }
      case 't': {
        const char* ampm = dt.Hour() < 12 ? "AM" : "PM";
        out += len == 1 ? std::string(1, ampm[0]) : std::string(ampm);
        break;
      }
      case 'd':
        if (len <= 2) {
          out += Pad(dt.Day(), len);
        } else {
          std::string name = kDayNames[static_cast<int>(dt.DayOfWeek())];
          out += len == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'M':
        if (len <= 2) {
          out += Pad(dt.Month(), len);
        } else {
          std::string name = kMonthNames[dt.Month() - 1];
          out += len == 3 ? name.substr(0, 3) : name;
        }
        break;
      case 'y':
        // For 2005, "y" gives 5, "yy" gives 05, "yyy" and "yyyy" give 2005, and "yyyyy" gives
        // 02005.
        out += len <= 2 ? Pad(dt.Year() % 100, len) : Pad(dt.Year(), len);
        break;
      case 'z':
        out += Offset(LocalOffsetTicks(dt), len);
        break;
      case 'K':
        // K does not form runs: resetting len makes the loop take one at a time, so "KK" writes
        // the zone twice. The separators below do the same.
        len = 1;
        if (dt.Kind() == DateTimeKind::Utc) out += 'Z';
        if (dt.Kind() == DateTimeKind::Local) out += Offset(LocalOffsetTicks(dt), 3);
        break;
      case ':':
      case '/':
        len = 1;
        out += c;
        break;
      case '\'':
      case '"':
        i = AppendQuoted(out, f, i);
        continue;
      case '%': {
        // "%d" is the custom field d alone (a lone "d" would be a standard format).
        if (i + 1 >= f.size() || f[i + 1] == '%') ThrowBadFormat(f, "'%' without a field after it");
        size_t n = CharBytes(f, i + 1);
        // Calling FormatDateCustom directly bypasses the one-character check in ToString, which
        // would read the field as a standard format.
        out += FormatDateCustom(dt, f.substr(i + 1, n));
        i += 1 + n;
        continue;
      }
      case '\\': {
        if (i + 1 >= f.size()) ThrowBadFormat(f, "'\\' at the end");
        size_t n = CharBytes(f, i + 1);
        out.append(f.substr(i + 1, n));
        i += 1 + n;
        continue;
      }
      default: {
        size_t n = CharBytes(f, i);  // a literal, copied whole (月, 日, '-', ' ', ...)
        out.append(f.substr(i, n));
        i += n;
        continue;
      }
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string FormatSpanCustom(const TimeSpan& span, std::string_view f) {
  // Works on the magnitude, and no sign is written: under a custom format a negative duration
  // looks like a positive one. The standard formats in TimeSpan::ToString do write the minus.
  int64_t t = span.Ticks() < 0 ? -span.Ticks() : span.Ticks();
  std::string out;
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    int len = RepeatCount(f, i);
    switch (c) {
      case 'd':
        if (len > 8) ThrowBadFormat(f, "more than 8 day digits");
        // Days are the full count, while the smaller fields are remainders: 25 hours is "d" 1 and
        // "h" 1, and 90 minutes under "mm" alone is 30.
        out += Pad(t / TimeSpan::TicksPerDay, len);
        break;
      case 'h':
        if (len > 2) ThrowBadFormat(f, "more than 2 hour digits");
        out += Pad(t / TimeSpan::TicksPerHour % 24, len);
        break;
      case 'm':
        if (len > 2) ThrowBadFormat(f, "more than 2 minute digits");
        out += Pad(t / TimeSpan::TicksPerMinute % 60, len);
        break;
      case 's':
        if (len > 2) ThrowBadFormat(f, "more than 2 second digits");
        out += Pad(t / TimeSpan::TicksPerSecond % 60, len);
        break;
      case 'f':
      case 'F':
        if (len > 7) ThrowBadFormat(f, "more than 7 fraction digits");
        out += FractionDigits(t % TimeSpan::TicksPerSecond, len, c == 'F');
        break;
      case '\'':
      case '"':
        i = AppendQuoted(out, f, i);
        continue;
      case '%': {
        if (i + 1 >= f.size() || f[i + 1] == '%') ThrowBadFormat(f, "'%' without a field after it");
        // One byte is enough here because duration fields are single ASCII letters; anything else
        // throws in the inner call.
        out += FormatSpanCustom(span, f.substr(i + 1, 1));
        i += 2;
        continue;
      }
      case '\\': {
        if (i + 1 >= f.size()) ThrowBadFormat(f, "'\\' at the end");
        size_t n = CharBytes(f, i + 1);
        out.append(f.substr(i + 1, n));
        i += 1 + n;
        continue;
      }
      default:
        // Unlike dates, durations take no bare literals: "mm:ss" must be written "mm\\:ss".
        ThrowBadFormat(f, std::string("'") + c + "' is not a duration field (quote or escape literals)");
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace

// --- TimeSpan --------------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts are added up without range checks, so 25 hours is a day and an hour, and negative
// parts subtract. Widening days first matters: as an int, days * 86400 would overflow from 24856
// days on.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(((static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
               static_cast<int64_t>(minutes) * 60 + seconds) * 1000 + milliseconds) * TicksPerMillisecond) {}

namespace {
TimeSpan FromUnits(double value, double millisecondsPerUnit) {
  // NaN has to be caught by itself, since both comparisons below are false for it.
  if (std::isnan(value)) throw ArgumentError("TimeSpan from NaN");
  // Rounds to whole milliseconds, halves away from zero, because the cast below truncates: 1.5 ms
  // becomes 2 and -1.5 ms becomes -2.
  double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
  // Checked before the cast, as converting a double too large for int64_t is undefined. The limit
  // is the int64_t maximum divided by the 10000 ticks of a millisecond.
  if (millis > 922337203685477.0 || millis < -922337203685477.0) throw OverflowError("TimeSpan overflowed: the duration is too long");
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, 60000.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, 1.0); }

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
  if (format.empty()) format = "c";
  if (format.size() == 1) {
    char c = format[0];
    int64_t t = ticks_ < 0 ? -ticks_ : ticks_;
    int64_t days = t / TicksPerDay;
    int64_t fraction = t % TicksPerSecond;
    std::string out = ticks_ < 0 ? "-" : "";
    auto hms = [&](int hourDigits) {
      out += Pad(t / TicksPerHour % 24, hourDigits) + ":" + Pad(t / TicksPerMinute % 60, 2) + ":" +
             Pad(t / TicksPerSecond % 60, 2);
    };
    // For 1 day, 2 hours, 3 minutes and 4.5 seconds, 'c' gives "1.02:03:04.5000000", 'g' gives
    // "1:2:03:04.5" and 'G' gives "1:02:03:04.5000000". 'c' and 'g' leave out zero days and a zero
    // fraction; 'G' keeps both.
    if (c == 'c' || c == 't' || c == 'T') {
      if (days != 0) out += std::to_string(days) + ".";
      hms(2);
      if (fraction != 0) out += "." + Pad(fraction, 7);
      return out;
    }
    if (c == 'g') {
      if (days != 0) out += std::to_string(days) + ":";
      hms(1);
      if (fraction != 0) out += "." + FractionDigits(fraction, 7, true);
      return out;
    }
    if (c == 'G') {
      out += std::to_string(days) + ":";
      hms(2);
      out += "." + Pad(fraction, 7);
      return out;
    }
    // A lone letter is not tried as a custom field; "%h" asks for that.
    ThrowBadFormat(format, "unknown standard duration format");
  }
  return FormatSpanCustom(*this, format);
}

// --- DateTime --------------------------------------------------------------------------------------

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The order counts: DaysInMonth comes last, so it is reached only with a month it accepts.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    throw OutOfRangeError("DateTime: no such date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                          std::to_string(day));
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw OutOfRangeError("DateTime: no such time " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                          std::to_string(second) + "." + std::to_string(millisecond));
  }
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { CheckTicks(ticks); }

DateTime DateTime::UtcNow() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  // A tick is 100 nanoseconds, and the system clock counts from 1970, so the epoch's own ticks are
  // added.
  return DateTime(kUnixEpochTicks + FloorDiv(ns, 100), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  // Tested before the multiplication below, so a huge argument cannot overflow it and the message
  // shows the value the caller passed.
  if (milliseconds < -kDaysTo1970 * 86400000 || milliseconds > kMaxMilliseconds - kDaysTo1970 * 86400000) {
    throw OutOfRangeError("FromUnixMilliseconds: " + std::to_string(milliseconds) + " is outside the calendar");
  }
  return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw OutOfRangeError("DaysInMonth: month " + std::to_string(month));
  const int* before = kDaysBeforeMonth[IsLeapYear(year)];
  // Neighbouring entries differ by the month's length: February in a leap year is 60 - 31 = 29.
  return before[month] - before[month - 1];
}

int64_t DateTime::ToUnixMilliseconds() const {
  int64_t utcTicks = ToUniversalTime().ticks_;
  // Both counts are non-negative, so dividing each before subtracting rounds down on either side
  // of 1970. One tick before the epoch gives -1; dividing the difference would give 0.
  return utcTicks / TimeSpan::TicksPerMillisecond - kUnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  std::tm tm{};
  tm.tm_year = Year() - 1900;
  tm.tm_mon = Month() - 1;
  tm.tm_mday = Day();
  tm.tm_hour = Hour();
  tm.tm_min = Minute();
  tm.tm_sec = Second();
  tm.tm_isdst = -1;  // let the C library decide whether summer time applies
  tzset();
  std::time_t t = std::mktime(&tm);
  // std::tm holds whole seconds only, so the part below a second is put back from the original
  // ticks.
  int64_t utc = kUnixEpochTicks + static_cast<int64_t>(t) * TimeSpan::TicksPerSecond + ticks_ % TimeSpan::TicksPerSecond;
  // Near either end of the calendar the zone offset can step outside it; clamping returns the
  // limit where the constructor would throw.
  return DateTime(std::clamp<int64_t>(utc, 0, kMaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  // A date of any other kind than Local is taken to be UTC.
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t sinceEpoch = ticks_ - kUnixEpochTicks;
  // Rounding down keeps the fraction non-negative before 1970: one tick before the epoch is second
  // -1 plus 9999999 ticks.
  std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, TimeSpan::TicksPerSecond));
  int64_t fraction = sinceEpoch - static_cast<int64_t>(seconds) * TimeSpan::TicksPerSecond;
  // localtime_r, unlike localtime, is not required to load the time zone settings itself.
  tzset();
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return DateTime(std::clamp<int64_t>(TicksFromTm(tm, fraction), 0, kMaxTicks), DateTimeKind::Local);
}

// Nothing is cached: each of these getters repeats the whole calendar split.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::DayOfYear() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).dayOfYear; }

// The return type is qualified because the method hides the enum of the same name within the
// class. For 1970-01-01, (719162 + 1) % 7 = 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the room left on each side instead of adding first, so the sum cannot
  // overflow.
  if ((ticks > 0 && ticks > kMaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
    throw OutOfRangeError("DateTime addition leaves the years 1 to 9999");
  }
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddRounded(double value, int64_t millisecondsPerUnit) const {
  // Fractions of a unit count, but the result is rounded to whole milliseconds, halves away from
  // zero: AddDays(0.5) adds 43200000 ms and AddSeconds(0.0004) adds nothing.
  double millis = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
  // Written as a negated range test so that NaN, which fails every comparison, is refused too. It
  // also keeps the cast and the multiplication below within int64_t.
  if (!(millis > -static_cast<double>(kMaxMilliseconds) && millis < static_cast<double>(kMaxMilliseconds))) {
    throw OutOfRangeError("DateTime addition leaves the years 1 to 9999");
  }
  return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddRounded(milliseconds, 1); }
DateTime DateTime::AddSeconds(double seconds) const { return AddRounded(seconds, 1000); }
DateTime DateTime::AddMinutes(double minutes) const { return AddRounded(minutes, 60000); }
DateTime DateTime::AddHours(double hours) const { return AddRounded(hours, 3600000); }
DateTime DateTime::AddDays(double days) const { return AddRounded(days, 86400000); }

DateTime DateTime::AddMonths(int months) const {
  Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
  // Counts months from year 0 so that carries over the year's end need no special case. 2024-01
  // plus 1 is 24289, which is year 2024 and month 2; minus 1 is 24287, which is December 2023.
  int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
  int64_t year = FloorDiv(total, 12);
  int month = static_cast<int>(total - year * 12) + 1;
  if (year < 1 || year > 9999) throw OutOfRangeError("AddMonths leaves the years 1 to 9999");
  // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
  // February. Adding and then subtracting months may therefore not return to the start.
  int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
  return DateTime(DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                      ticks_ % TimeSpan::TicksPerDay,
                  kind_);
}

DateTime DateTime::AddYears(int years) const {
  // A coarse limit that keeps years * 12 within int; AddMonths makes the exact check. 29 February
  // moves to the 28th in a common year.
  if (years < -10000 || years > 10000) throw OutOfRangeError("AddYears leaves the years 1 to 9999");
  return AddMonths(years * 12);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty()) format = "G";
  // One character always means a standard format, so a single custom field must be written with
  // '%', as in "%d".
  if (format.size() == 1) return FormatDateStandard(*this, format[0], format);
  return FormatDateCustom(*this, format);
}

std::string ToString(const DateTime& dt, std::string_view format) { return dt.ToString(format); }
std::string ToString(const TimeSpan& span, std::string_view format) { return span.ToString(format); }

}  // namespace engine
