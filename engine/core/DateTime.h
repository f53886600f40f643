// DateTime and TimeSpan: calendar time and durations with the original runtime's semantics.
//
// The system's code stamps files and messages with times ("yyyyMMddHHmmss.fff"), shows dates
// ("M月d日") and durations ("{0:00}:{1:00}" of minutes and seconds), and measures intervals by
// subtracting two times. Both types count 100-nanosecond ticks in an int64 as the runtime does:
// DateTime from 0001-01-01 00:00 (years 1 to 9999, proleptic Gregorian), with a kind saying
// whether the value is local time, UTC or unspecified. Comparisons and subtraction look at the
// ticks only, never at the kind, as in the runtime.
//
// The Add functions and TimeSpan::From* take fractional amounts and round them to whole
// milliseconds, as the older runtime did (AddSeconds(0.0004) adds nothing).
//
// Local time is the process's time zone (TZ), read through the C library; Now() calls tzset()
// first so a test that sets TZ sees it at once. Unspecified times are taken as local when
// converted to UTC and as UTC when converted to local, as in the runtime.
//
// Formatting uses the invariant culture: ToString(dt, "yyyy-MM-dd HH:mm:ss"), English month and
// day names for "MMM", "MMMM", "ddd", "dddd", "AM"/"PM" for "tt", ':' and '/' as separators.
// A one-character format is a standard format ("d", "D", "f", "F", "g", "G", "M", "O", "R", "s",
// "t", "T", "u", "U", "Y"); use "%f" or "%d" for the single custom field. Every other character,
// including non-ASCII text such as 月 and 日, is copied; 'text', "text" and \c quote literals.
// TimeSpan custom formats allow only d, h, m, s, f, F and quoted or escaped literals ("mm\\:ss").
// Bad formats throw FormatError.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 10000000;
  static constexpr int64_t TicksPerMinute = 600000000;
  static constexpr int64_t TicksPerHour = 36000000000;
  static constexpr int64_t TicksPerDay = 864000000000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  // Durations from fractional amounts, rounded to whole milliseconds.
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  constexpr int64_t Ticks() const { return ticks_; }
  // Whole components; negative for a negative span ("-1:30" has Hours -1, Minutes -30).
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  // The whole span in the unit, with fractions.
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

  // "[-][d.]hh:mm:ss[.fffffff]", the runtime's default ("c") form.
  std::string ToString() const;
  // Standard "c", "g", "G" or a custom format such as "mm\\:ss" or "hh\\:mm\\:ss\\.fff".
  std::string ToString(std::string_view format) const;

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
  constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  // 0001-01-01 00:00:00, unspecified kind.
  constexpr DateTime() = default;
  // A calendar time; throws OutOfRangeError for a field outside its range (Feb 30, hour 24, ...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // From ticks since 0001-01-01; throws OutOfRangeError beyond 9999-12-31.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

  // The current local time / UTC time / local date at midnight.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();
  // The UTC time that many milliseconds after 1970-01-01 00:00 UTC.
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // Milliseconds since 1970-01-01 00:00 UTC (local and unspecified times are converted first).
  int64_t ToUnixMilliseconds() const;
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  engine::DayOfWeek DayOfWeek() const;
  // 1 for January 1st.
  int DayOfYear() const;
  // The same day at 00:00, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  // Later (or earlier, for negative amounts) times of the same kind; throw OutOfRangeError past
  // the calendar's range. Fractional amounts are rounded to whole milliseconds.
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // Same day of a later month, or the month's last day when it is shorter (Jan 31 + 1 = Feb 28).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  // "MM/dd/yyyy HH:mm:ss", the invariant culture's default.
  std::string ToString() const;
  // A standard or custom format; see the top of this file.
  std::string ToString(std::string_view format) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  DateTime AddRounded(double value, int64_t millisecondsPerUnit) const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The same as dt.ToString(format) / span.ToString(format), for call sites that format free values.
std::string ToString(const DateTime& dt, std::string_view format);
std::string ToString(const TimeSpan& span, std::string_view format);

}  // namespace engine
