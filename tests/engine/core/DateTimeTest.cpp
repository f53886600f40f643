/*
 * Checks calendar dates, durations and their text forms against known values. A DateTime is built
 * from fields or from Unix milliseconds, then read back, formatted, shifted and subtracted;
 * subtraction gives a TimeSpan, which has components, totals and formats of its own. Formatting is
 * tested separately for custom patterns, for single-letter standard formats and for durations, as
 * the rules differ. The local time test changes the TZ variable of the whole process through
 * ScopedTimeZone, so it must not run beside other threads that read the environment or local time.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Format.h"

namespace engine {
namespace {

TEST(DateTimeTest, CalendarFieldsAcrossLeapYearsAndRangeEnds) {
  struct Case {
    int y, m, d;
    DayOfWeek dayOfWeek;
    int dayOfYear;
  };
  // The rows cover both ends of the range and the leap year rules. 1900 has no 29 February, so 1
  // March is day 31 + 28 + 1 = 60; in 2024 day 60 is 29 February itself.
  const Case cases[] = {
      {1, 1, 1, DayOfWeek::Monday, 1},         {1970, 1, 1, DayOfWeek::Thursday, 1},
      {2000, 1, 1, DayOfWeek::Saturday, 1},    {2000, 12, 31, DayOfWeek::Sunday, 366},
      {1900, 3, 1, DayOfWeek::Thursday, 60},   {2024, 2, 29, DayOfWeek::Thursday, 60},
      {2023, 12, 31, DayOfWeek::Sunday, 365},  {9999, 12, 31, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    // The last millisecond of the day is used because a calculation that rounds up would move the
    // date to the next day.
    DateTime dt(c.y, c.m, c.d, 23, 59, 58, 999);
    EXPECT_EQ(dt.Year(), c.y);
    EXPECT_EQ(dt.Month(), c.m);
    EXPECT_EQ(dt.Day(), c.d);
    EXPECT_EQ(dt.Hour(), 23);
    EXPECT_EQ(dt.Minute(), 59);
    EXPECT_EQ(dt.Second(), 58);
    EXPECT_EQ(dt.Millisecond(), 999);
    EXPECT_EQ(dt.DayOfWeek(), c.dayOfWeek) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(dt.DayOfYear(), c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_THROW(DateTime(2023, 2, 29), OutOfRangeError);
  // A year divisible by 100 but not by 400 is a common year, while 2000 in the table above has 366
  // days.
  EXPECT_THROW(DateTime(1900, 2, 29), OutOfRangeError);
  EXPECT_THROW(DateTime(2023, 13, 1), OutOfRangeError);
  EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), OutOfRangeError);
  EXPECT_THROW(DateTime(10000, 1, 1), OutOfRangeError);
}

TEST(DateTimeTest, UnixMillisecondsRoundTrip) {
  // Times before 1970 must round down, not towards zero: -1 belongs to the last millisecond of 31
  // December 1969.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "1970-01-01 00:00:00.000"},
      {1700000000123, "2023-11-14 22:13:20.123"},
      {-1, "1969-12-31 23:59:59.999"},
      {951782400000, "2000-02-29 00:00:00.000"},
  };
  for (const auto& [ms, text] : cases) {
    DateTime dt = DateTime::FromUnixMilliseconds(ms);
    EXPECT_EQ(dt.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(dt.ToString("yyyy-MM-dd HH:mm:ss.fff"), text);
    EXPECT_EQ(dt.ToUnixMilliseconds(), ms);
  }
}

TEST(DateTimeTest, CustomFormats) {
  // One-digit fields and a millisecond value below 100 make missing or surplus padding visible.
  const DateTime dt(2023, 3, 5, 14, 7, 9, 45);
  // "%" marks a lone letter as a custom pattern, since "d" by itself is a standard format. The f
  // letters cut digits off without rounding: 45 ms gives 0, 04, 045 and 0450. In the 'o''clock'
  // row two quoted pieces meet, so no quote is printed between them.
  const std::pair<const char*, const char*> cases[] = {
      {"yyyyMMddHHmmss.fff", "20230305140709.045"},
      {"yyyy-MM-dd HH:mm:ss", "2023-03-05 14:07:09"},
      {"M月d日", "3月5日"},
      {"yyyy'年'M'月'", "2023年3月"},
      {"HH:mm", "14:07"},
      {"h:mm tt", "2:07 PM"},
      {"hh:mm t", "02:07 P"},
      {"yy/M/d", "23/3/5"},
      {"MMM MMMM", "Mar March"},
      {"ddd, dddd", "Sun, Sunday"},
      {"dd.MM.yyyy", "05.03.2023"},
      {"%d", "5"},
      {"%f|ff|fff|ffff", "0|04|045|0450"},
      {"ss.FFF", "09.045"},
      {"'Time:' HH\\h", "Time: 14h"},
      {"\"at\" H 'o''clock'", "at 14 oclock"},
      {"yyyyy", "02023"},
      {"gg yyyy", "A.D. 2023"},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(dt.ToString(format), expected) << format;
  EXPECT_EQ(ToString(dt, "HH:mm"), "14:07");

  const DateTime midnight(2005, 11, 20, 0, 30, 5, 0);
  const std::pair<const char*, const char*> edges[] = {
      {"h tt", "12 AM"},          // hour 0 is 12 on the 12-hour clock
      {"%y", "5"},                // one 'y' has no padding
      {"ss.FFF", "05"},           // nothing after the point: the point goes too
      {"HH:mm:ss.fff", "00:30:05.000"},
  };
  for (const auto& [format, expected] : edges) EXPECT_EQ(midnight.ToString(format), expected) << format;

  // These fail for different reasons: an open quote, an unknown single letter, a "%" with nothing
  // usable after it, more than seven f letters, and a backslash at the end.
  for (const char* bad : {"'unclosed", "q", "%", "ffffffff", "HH\\", "%%"}) {
    EXPECT_THROW(dt.ToString(bad), FormatError) << bad;
  }
}

TEST(DateTimeTest, StandardFormatsUseTheInvariantCulture) {
  const DateTime dt(2023, 3, 5, 14, 7, 9, 45);
  // "R" adds "GMT" without converting the time; dt has no stated kind and its hour stays 14.
  const std::pair<const char*, const char*> cases[] = {
      {"d", "03/05/2023"},
      {"D", "Sunday, 05 March 2023"},
      {"t", "14:07"},
      {"T", "14:07:09"},
      {"g", "03/05/2023 14:07"},
      {"G", "03/05/2023 14:07:09"},
      {"s", "2023-03-05T14:07:09"},
      {"o", "2023-03-05T14:07:09.0450000"},
      {"M", "March 05"},
      {"Y", "2023 March"},
      {"R", "Sun, 05 Mar 2023 14:07:09 GMT"},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(dt.ToString(format), expected) << format;
  // With no format the text is the same as for "G".
  EXPECT_EQ(dt.ToString(), "03/05/2023 14:07:09");
  // "o" ends in Z only because this value is UTC; the row above, of unspecified kind, has no
  // suffix.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0).ToString("o"), "1970-01-01T00:00:00.0000000Z");
}

TEST(DateTimeTest, ArithmeticRoundsToMillisecondsAndComparesTicks) {
  const DateTime t0(2024, 1, 31, 23, 59, 59, 500);
  EXPECT_EQ(t0.AddSeconds(1).ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-01 00:00:00.500");
  // 2024 is a leap year, so 29 days after 31 January is still in February.
  EXPECT_EQ(t0.AddDays(29).ToString("yyyy-MM-dd"), "2024-02-29");
  EXPECT_EQ(t0.AddMonths(1).ToString("yyyy-MM-dd"), "2024-02-29");  // clamped to the month's end
  // Going back two months crosses the year, and day 31 is cut to 30 because November is shorter.
  EXPECT_EQ(t0.AddMonths(-2).ToString("yyyy-MM-dd"), "2023-11-30");
  EXPECT_EQ(t0.AddYears(1).ToString("yyyy-MM-dd"), "2025-01-31");
  EXPECT_EQ(t0.AddMinutes(-1.5).ToString("HH:mm:ss.fff"), "23:58:29.500");
  EXPECT_EQ(t0.AddHours(0.5).ToString("HH:mm"), "00:29");
  EXPECT_EQ(t0.AddMilliseconds(0.4), t0);                             // below half a millisecond
  // The offset is rounded before it is added: 0.5 becomes 1 and -0.5 becomes -1, so 500 goes to
  // 501 or 499.
  EXPECT_EQ(t0.AddMilliseconds(0.5).Millisecond(), 501);              // half rounds away from zero
  EXPECT_EQ(t0.AddMilliseconds(-0.5).Millisecond(), 499);

  // 90.25 s splits into 1 min, 30 s and 250 ms. Minutes(), Seconds() and Milliseconds() return
  // those parts, while the Total methods give the whole duration in one unit.
  const DateTime t1 = t0.AddSeconds(90.25);
  const TimeSpan d = t1 - t0;
  EXPECT_DOUBLE_EQ(d.TotalSeconds(), 90.25);
  EXPECT_DOUBLE_EQ(d.TotalMilliseconds(), 90250.0);
  EXPECT_DOUBLE_EQ(d.TotalMinutes(), 90.25 / 60.0);
  EXPECT_EQ(d.Minutes(), 1);
  EXPECT_EQ(d.Seconds(), 30);
  EXPECT_EQ(d.Milliseconds(), 250);
  EXPECT_LT(t0, t1);
  EXPECT_GT(t1, t0);
  EXPECT_EQ(t0 + d, t1);
  EXPECT_EQ(t1 - d, t0);
  EXPECT_EQ((t0 - t1).TotalSeconds(), -90.25);
  // Kind does not take part in comparisons, as in the runtime.
  EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));

  // Arithmetic past either end of the range throws, as the constructor does, and does not wrap or
  // clamp.
  EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), OutOfRangeError);
  EXPECT_THROW(DateTime(1, 1, 1).AddMilliseconds(-1), OutOfRangeError);
}

TEST(DateTimeTest, TimeSpanComponentsAndFormats) {
  // The five arguments are days, hours, minutes, seconds and milliseconds; the three-argument form
  // below starts at hours.
  const TimeSpan span(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  // One day and 2 hours make 26 hours, and the 5 ms are part of the 4.005 seconds.
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.005 / 3600);
  const TimeSpan negative = -TimeSpan(1, 30, 0);
  // The sign is carried by every non-zero component, so code that prints the parts itself must
  // take Duration() first.
  EXPECT_EQ(negative.Hours(), -1);
  EXPECT_EQ(negative.Minutes(), -30);
  EXPECT_EQ(negative.Duration(), TimeSpan(1, 30, 0));
  // 1000.4 ms is rounded to whole milliseconds, as with DateTime.
  EXPECT_EQ(TimeSpan::FromSeconds(1.0004), TimeSpan::FromMilliseconds(1000));
  EXPECT_EQ(TimeSpan::FromMinutes(1.5).TotalSeconds(), 90.0);

  // "c" and "G" print seven decimals and "g" drops trailing zeros. "FF" sees 00 hundredths and
  // prints nothing, but the escaped point before it is a literal and stays.
  const std::pair<const char*, const char*> cases[] = {
      {"c", "1.02:03:04.0050000"},   {"g", "1:2:03:04.005"},    {"G", "1:02:03:04.0050000"},
      {"mm\\:ss", "03:04"},          {"hh\\:mm\\:ss\\.fff", "02:03:04.005"},
      {"%d", "1"},                   {"dd'd 'hh'h'", "01d 02h"},
      {"ss\\.FFF", "04.005"},      {"ss\\.FF", "04."},  // 5 ms has no non-zero hundredths
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(span.ToString(format), expected) << format;
  EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
  EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
  EXPECT_EQ(negative.ToString(), "-01:30:00");
  EXPECT_EQ(negative.ToString("hh\\:mm"), "01:30");  // custom formats print magnitudes

  // Durations take no bare literals.
  for (const char* bad : {"mm:ss", "hhh", "q", "x", "'open"}) EXPECT_THROW(span.ToString(bad), FormatError) << bad;

  // The two ways the system's code shows a duration.
  EXPECT_EQ(Format("{0:00}:{1:00}", span.Minutes(), span.Seconds()), "03:04");
  // The first colon in the item begins the format. The backslash makes the second one a literal,
  // which a duration format requires.
  EXPECT_EQ(Format("{0:mm\\:ss}", span), "03:04");
}

// Sets TZ for one test and restores it after.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The value is copied at once, because setenv may invalidate the pointer that getenv returned.
    // An empty optional means TZ was not set, which differs from a TZ set to empty text.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again; changing the variable alone need not affect later
    // conversions.
    tzset();
  }
  // Restoring in the destructor also covers a test that returns early or throws, so the zone does
  // not leak into later tests.
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(DateTimeTest, LocalTimeFollowsTheProcessTimeZone) {
  {
    // The sign in a POSIX rule is reversed: it is what must be added to local time to reach UTC,
    // so -8 means 8 hours ahead.
    ScopedTimeZone tz("CST-8");  // UTC+8 all year, written as a POSIX rule so no zone files are needed
    const DateTime utc(2023, 1, 1, 0, 0, 0, 250, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm:ss.fff zzz"), "2023-01-01 08:00:00.250 +08:00");
    // The three offset forms are the bare hour, two digits, and hours with minutes; K matches zzz
    // for a local time and prints Z for UTC.
    EXPECT_EQ(local.ToString("z|zz|K"), "+8|+08|+08:00");
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUnixMilliseconds(), utc.ToUnixMilliseconds());
    EXPECT_EQ(utc.ToString("zzz K"), "+00:00 Z");
    // Unspecified times count as local when converted to UTC.
    EXPECT_EQ(DateTime(2023, 1, 1, 8, 0, 0).ToUniversalTime().ToString("HH:mm"), "00:00");
    // Subtraction ignores the kind, so local minus UTC gives the zone's offset. The clock is read
    // twice, hence the tolerance.
    const TimeSpan nowOffset = DateTime::Now() - DateTime::UtcNow();
    EXPECT_NEAR(nowOffset.TotalHours(), 8.0, 0.1);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan());
  }
  {
    // The rule switches on the second Sunday of March and the first Sunday of November, so January
    // is at -5 hours and July at -4.
    ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");  // US Eastern with summer time
    EXPECT_EQ(DateTime(2023, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().ToString("HH:mm zzz"), "07:00 -05:00");
    EXPECT_EQ(DateTime(2023, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().ToString("HH:mm zzz"), "08:00 -04:00");
    // Converting back must also use the summer offset: 8 + 4 = 12.
    EXPECT_EQ(DateTime(2023, 7, 15, 8, 0, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
  }
}

}  // namespace
}  // namespace engine
