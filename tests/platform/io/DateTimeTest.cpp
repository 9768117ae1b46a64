/*
 * Tests a calendar type and its duration type: subtracting two DateTime values gives a TimeSpan,
 * and adding one moves a DateTime. Both count 100-nanosecond ticks in 64 bits, so the tests
 * compare ticks for exactness and text for format, and go to the ends of the range. The clock test
 * changes the process's time zone and freezes the clock, and has to undo both.
 */
#include "platform/io/DateTime.h"
#include "platform/io/TimeSpan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;

TEST(DateTime, TextRoundTripKeepsTheSecond) {
    const DateTime now = DateTime::Now();
    const DateTime moments[] = {now, DateTime(2024, 2, 29, 23, 59, 59), DateTime(1, 1, 1),
                                DateTime(9999, 12, 31, 23, 59, 59), DateTime(2024, 5, 1, 10, 0, 0).AddSeconds(0.75)};
    for (const DateTime& moment : moments) {
        SCOPED_TRACE(moment.ToString());
        auto parsed = DateTime::Parse(moment.ToString());
        ASSERT_TRUE(parsed);
        // ToString writes whole seconds, so the remainder is lost: for the moment ending in .75
        // that is 7,500,000 ticks.
        EXPECT_EQ(parsed->Ticks(), moment.Ticks() - moment.Ticks() % TicksPerSecond);
    }
    EXPECT_EQ(DateTime(2024, 5, 1, 9, 5, 7).ToString(), "2024-05-01 09:05:07");
}

TEST(DateTime, ParseAcceptsTheOtherForms) {
    const DateTime base(2024, 5, 1, 9, 5, 7);
    struct Case {
        const char* text;
        std::int64_t extraTicks;
    };
    // Month, day and hour may have one digit, and a fraction is scaled to seven places: .5 gives
    // 5,000,000 ticks, .1234567 gives 1,234,567.
    const Case cases[] = {
        {"2024/05/01 09:05:07", 0},
        {"2024-5-1 9:05:07", 0},
        {"2024/05/01 09:05:07.5", 5'000'000},
        {"2024-05-01 09:05:07.1234567", 1'234'567},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), base.Ticks() + c.extraTicks) << c.text;
    }
}

TEST(DateTime, ParseRejectsGarbage) {
    // The near misses fix the limits of the accepted forms: 2023 is no leap year, both date
    // separators must match, minutes need two digits, a fraction takes one to seven digits, and no
    // blanks may surround the text.
    for (const char* text : {"",
                             "garbage",
                             "2024-02-30 10:00:00",
                             "2023-02-29 10:00:00",
                             "2024-13-01 00:00:00",
                             "2024-00-10 00:00:00",
                             "0000-01-01 00:00:00",
                             "2024-05-01 24:00:00",
                             "2024-05-01 10:60:00",
                             "2024-05-01 10:00:60",
                             "2024-05-01 10:00",
                             "2024-05-01 10:00:00 ",
                             " 2024-05-01 10:00:00",
                             "2024-05/01 10:00:00",
                             "2024-05-01T10:00:00",
                             "2024-05-01 10:00:00.",
                             "2024-05-01 10:00:00.12345678",
                             "24-05-01 10:00:00",
                             "2024-05-01 10:0:00",
                             "2024-005-01 10:00:00"})
        EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
}

TEST(DateTime, DifferencesAndArithmetic) {
    const DateTime leave(2024, 2, 29, 10, 0, 0);
    struct Case {
        DateTime back;
        int periods;  // whole 30-minute periods, truncated towards zero
        const char* text;
    };
    const Case cases[] = {
        {DateTime(2024, 2, 29, 11, 29, 59), 2, "01:29:59"},
        {DateTime(2024, 2, 29, 10, 29, 59), 0, "00:29:59"},
        {DateTime(2024, 3, 1, 10, 10, 0), 48, "1.00:10:00"},
        {DateTime(2024, 2, 29, 9, 0, 0), -2, "-01:00:00"},
    };
    for (const auto& c : cases) {
        TimeSpan away = c.back - leave;
        // The cast drops the fraction: 89.98 minutes are 2.99 periods and count as 2, 29.98
        // minutes count as 0. From 29 February 10:00 to 1 March 10:10 is 1450 minutes, 48.3
        // periods.
        EXPECT_EQ(int(away.TotalMinutes() / 30.0), c.periods) << c.text;
        EXPECT_EQ(away.ToString(), c.text);
    }
    EXPECT_EQ(leave.AddSeconds(-3600).ToString(), "2024-02-29 09:00:00");
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1).ToString(), "2024-01-01 00:00:00");
    EXPECT_EQ(leave + TimeSpan::FromMinutes(90) - TimeSpan::FromMinutes(90), leave);
    EXPECT_LT(leave, leave.AddSeconds(1));
    EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-1).Ticks(), 0);  // clamped, not wrapped
    // 1e12 seconds is over 31,000 years, far past year 9999, so the sum stops at the largest tick
    // count.
    EXPECT_EQ(DateTime(9999, 12, 31).AddSeconds(1e12).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, NowIsLocalTimeAndCanBeFrozen) {
    const char* old = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "XST-05:30", 1);  // 5 h 30 min east of UTC, no daylight saving
    ::tzset();
    const auto utcSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Has to be read before the old zone is restored, or it would be in that zone's time.
    const DateTime now = DateTime::Now();
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();

    const DateTime utc = DateTime(1970, 1, 1).AddSeconds(double(utcSeconds));
    // 5 h 30 min are 330 minutes; the tolerance of 6 seconds covers the dropped fraction of a
    // second and the time between the two clock readings.
    EXPECT_NEAR((now - utc).TotalMinutes(), 330.0, 0.1);

    const DateTime fixed(2024, 5, 1, 10, 0, 0);
    DateTime::FreezeNow(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    DateTime::FreezeNow(std::nullopt);
    EXPECT_GT(DateTime::Now(), fixed);
}

TEST(TimeSpan, TextFormsRoundTrip) {
    struct Case {
        std::int64_t ticks;
        const char* text;
    };
    // 90061.5 s is one day, hour, minute and second plus a half. The day part appears only from a
    // full day on, the fraction only when not zero and then with seven digits.
    const Case cases[] = {
        {0, "00:00:00"},
        {TimeSpan::FromSeconds(90061.5).Ticks(), "1.01:01:01.5000000"},
        {-TimeSpan::FromSeconds(90061.5).Ticks(), "-1.01:01:01.5000000"},
        {TimeSpan::FromMinutes(-30).Ticks(), "-00:30:00"},
        {1, "00:00:00.0000001"},
        {TimeSpan::TicksPerDay, "1.00:00:00"},
        {TimeSpan::TicksPerDay - 1, "23:59:59.9999999"},
        {TimeSpan::FromDays(365).Ticks() + TimeSpan::FromSeconds(5).Ticks(), "365.00:00:05"},
        {LLONG_MAX, "10675199.02:48:05.4775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
        auto parsed = TimeSpan::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
    }
    // The lowest value has no positive counterpart in 64 bits, so its text can't come from simply
    // negating the ticks.
    EXPECT_EQ(TimeSpan(LLONG_MIN).ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan::Parse("1:02:03.5"), TimeSpan::FromSeconds(3723.5));
}

TEST(TimeSpan, ParseRejectsGarbage) {
    // The last two are well formed but exceed 64-bit ticks, whose limit is 10675199 days and
    // 02:48:05.
    for (const char* text : {"", "abc", "1:02", "24:00:00", "00:60:00", "00:00:60", "1.24:00:00", "123:00:00",
                             "00:00:00.", "00:00:00.12345678", "--00:00:01", "+00:00:01", " 00:00:01", "00:00:01 ",
                             "1.:00:00:00", "10675200.00:00:00", "10675199.03:00:00"})
        EXPECT_FALSE(TimeSpan::Parse(text)) << '"' << text << '"';
}

TEST(TimeSpan, PartsAndTotalsCarryTheSign) {
    for (int sign : {1, -1}) {
        TimeSpan span = TimeSpan::FromSeconds(sign * 90061.5);
        // Days, hours, minutes and seconds share the sign: -90061.5 s gives -1 for each, not a
        // negative day with a positive rest.
        EXPECT_EQ(span.Days(), sign * 1);
        EXPECT_EQ(span.Hours(), sign * 1);
        EXPECT_EQ(span.Minutes(), sign * 1);
        EXPECT_EQ(span.Seconds(), sign * 1);
        EXPECT_DOUBLE_EQ(span.TotalSeconds(), sign * 90061.5);
        EXPECT_DOUBLE_EQ(span.TotalMinutes(), sign * 90061.5 / 60);
        EXPECT_DOUBLE_EQ(span.TotalHours(), sign * 90061.5 / 3600);
        EXPECT_DOUBLE_EQ(span.TotalDays(), sign * 90061.5 / 86400);
    }
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), LLONG_MAX);  // saturates instead of overflowing
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
}

}  // namespace
}  // namespace engine
