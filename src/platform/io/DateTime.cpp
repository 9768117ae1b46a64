/*
 * Converts between calendar fields, text and a count of 100 ns ticks. Calendar input, parsed text
 * and the system clock's local reading go through TicksOf, which checks the fields, and the date
 * getters go back through DateOf. Now returns the frozen moment if one is set and otherwise asks
 * OutsideWorld for the clock. Arithmetic works on the tick count alone and stays within the
 * representable range.
 */
#include "platform/io/DateTime.h"

#include "platform/io/OutsideWorld.h"

#include <fmt/format.h>

#include <cassert>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>

namespace engine {
namespace {

namespace chr = std::chrono;

/// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = 719'162;

std::optional<DateTime> g_frozenNow;

std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    chr::year_month_day date{chr::year(year), chr::month(unsigned(month)), chr::day(unsigned(day))};
    // The signed month and day are tested because the casts to unsigned hide a negative. ok()
    // refuses dates such as 30 February.
    if (month < 1 || day < 1 || !date.ok()) return std::nullopt;
    // 1970-01-01 is day 0 for sys_days, so it becomes 719162, and 0001-01-01 becomes 0.
    std::int64_t days = chr::sys_days(date).time_since_epoch().count() + UnixEpochDays;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

// Ticks are never negative in a DateTime, so the division rounds down to the start of the day: a
// day and a half after the origin gives 0001-01-02.
chr::year_month_day DateOf(std::int64_t ticks) {
    return chr::year_month_day(chr::sys_days(chr::days(ticks / TimeSpan::TicksPerDay - UnixEpochDays)));
}

/// Reads minDigits..maxDigits decimal digits at `pos`; fails when more digits follow.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    std::size_t start = pos;
    out = 0;
    while (pos < text.size() && pos - start < std::size_t(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
        out = out * 10 + (text[pos++] - '0');
    // With a maximum of 2, "123" stops after 12 and fails because a digit follows. `pos` has moved
    // even on failure.
    return pos - start >= std::size_t(minDigits) && !(pos < text.size() && text[pos] >= '0' && text[pos] <= '9');
}

// Moves `pos` only on a match, so Parse can also use it to probe for the optional fraction.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    auto ticks = TicksOf(year, month, day, hour, minute, second);
    assert(ticks && "DateTime: not a valid calendar moment");
    // With asserts compiled out, invalid parts give 0001-01-01 00:00:00.
    ticks_ = ticks.value_or(0);
}

namespace {
/// The local clock itself.
DateTime LocalNow() {
    // Broken-down local time for the whole seconds, the system clock for the fraction.
    auto now = chr::system_clock::now();
    auto sinceEpoch =
        chr::duration_cast<chr::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>>(now.time_since_epoch())
            .count();
    std::int64_t fraction = sinceEpoch % TimeSpan::TicksPerSecond;
    // Before 1970 the remainder is negative. One tick before the epoch gives -1, which becomes
    // 9,999,999 here and second -1 below, so the fraction always counts forward from a whole
    // second.
    if (fraction < 0) fraction += TimeSpan::TicksPerSecond;
    std::time_t seconds = static_cast<std::time_t>((sinceEpoch - fraction) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local))  // no local zone known: UTC is the best reading left
        return DateTime(UnixEpochDays * TimeSpan::TicksPerDay + sinceEpoch);
    // tm_sec can be 60 in a leap second; hold it at :59 rather than reject the reading.
    auto ticks = TicksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec > 59 ? 59 : local.tm_sec);
    return DateTime(ticks.value_or(0) + fraction);
}
}  // namespace

DateTime DateTime::Now() {
    // Returning here leaves OutsideWorld untouched while the time is frozen.
    if (g_frozenNow) return *g_frozenNow;
    std::int64_t ticks = 0;
    // Through the outside world's door, so that a replay reads the recorded clock.
    OutsideWorld::Read(OutsideWorld::Source::Clock, std::span(reinterpret_cast<unsigned char*>(&ticks), sizeof ticks),
                       [](std::span<unsigned char> out) {
                           // The value passed through is already local time, so a reading played
                           // back does not depend on the current time zone.
                           const std::int64_t now = LocalNow().Ticks();
                           std::memcpy(out.data(), &now, sizeof now);
                       });
    return DateTime(ticks);
}

void DateTime::FreezeNow(std::optional<DateTime> moment) { g_frozenNow = moment; }

int DateTime::Year() const { return int(DateOf(ticks_).year()); }
int DateTime::Month() const { return int(unsigned(DateOf(ticks_).month())); }
int DateTime::Day() const { return int(unsigned(DateOf(ticks_).day())); }

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t ticks;
    // A sum that fits in 64 bits is clamped by the constructor, so going back past year 1 gives
    // tick 0. One that overflows has wrapped, so the limit is picked from the span's sign.
    if (__builtin_add_overflow(ticks_, span.Ticks(), &ticks)) ticks = span.Ticks() < 0 ? 0 : MaxTicks;
    return DateTime(ticks);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadNumber(text, pos, 4, 4, year)) return std::nullopt;
    const char separator = pos < text.size() ? text[pos] : '\0';
    if (separator != '-' && separator != '/') return std::nullopt;
    ++pos;
    // The second separator must equal the first: "2024-05/01" is refused.
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, separator)) return std::nullopt;
    if (!ReadNumber(text, pos, 1, 2, day) || !Expect(text, pos, ' ')) return std::nullopt;
    if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':')) return std::nullopt;
    if (!ReadNumber(text, pos, 2, 2, minute) || !Expect(text, pos, ':')) return std::nullopt;
    if (!ReadNumber(text, pos, 2, 2, second)) return std::nullopt;
    std::int64_t fraction = 0;
    if (Expect(text, pos, '.')) {
        std::size_t start = pos;
        int digits;
        if (!ReadNumber(text, pos, 1, 7, digits)) return std::nullopt;
        fraction = digits;
        // Scales the digits to ticks: ".25" reads as 25 with two digits, and five more factors of
        // ten give 2,500,000, a quarter of a second.
        for (std::size_t n = pos - start; n < 7; ++n) fraction *= 10;
    }
    if (pos != text.size()) return std::nullopt;
    auto ticks = TicksOf(year, month, day, hour, minute, second);
    if (!ticks) return std::nullopt;
    // The fraction is below one second, so it cannot carry into the checked fields.
    return DateTime(*ticks + fraction);
}

}  // namespace engine
