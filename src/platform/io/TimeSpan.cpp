/*
 * Converts time spans between 100 ns ticks, fractional units and text. The From functions share
 * one rounding and saturating helper. ToString splits the magnitude into parts, and Parse moves a
 * cursor through the text with ReadNumber and Accept, gives up at the first mismatch, and checks
 * ranges before combining the parts.
 */
#include "platform/io/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TimeSpan FromUnits(double count, std::int64_t ticksPerUnit) {
    double ticks = std::round(count * double(ticksPerUnit));
    // NaN compares false with both limits below and would reach the integer cast, which is
    // undefined for it.
    if (std::isnan(ticks)) return TimeSpan();
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (ticks >= limit) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

/// Reads 1..maxDigits decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, std::int64_t& out) {
    std::size_t start = pos;
    out = 0;
    while (pos < text.size() && pos - start < std::size_t(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
        out = out * 10 + (text[pos++] - '0');
    // A digit still waiting after maxDigits is a failure, so "123" read with a limit of 2 is
    // refused rather than split into 12 and 3.
    return pos > start && !(pos < text.size() && text[pos] >= '0' && text[pos] <= '9');
}

// Moves pos only on a match, so Parse can also use it to probe for optional parts.
bool Accept(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the most negative span prints too.
    const bool negative = ticks_ < 0;
    const auto raw = static_cast<std::uint64_t>(ticks_);
    // Unsigned negation wraps, so the most negative value yields 2^63, where negating it as signed
    // would overflow.
    const std::uint64_t magnitude = negative ? 0 - raw : raw;
    // 900,615,000,000 ticks give 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute, 90061 % 60 = 1
    // second and a fraction of 5,000,000: "1.01:01:01.5000000".
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t hours = magnitude / TicksPerHour % 24;
    const std::uint64_t minutes = magnitude / TicksPerMinute % 60;
    const std::uint64_t seconds = magnitude / TicksPerSecond % 60;
    const std::uint64_t fraction = magnitude % TicksPerSecond;

    std::string out = negative ? "-" : "";
    if (days) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    // The leading zeros carry the scale: 5 ticks print as ".0000005", not ".5".
    if (fraction) out += fmt::format(".{:07}", fraction);
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = Accept(text, pos, '-');

    // The leading number is the day count when a '.' follows it, else the hours.
    std::int64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    const std::size_t firstStart = pos;
    // Eight digits are enough for the largest day count, 10675199.
    if (!ReadNumber(text, pos, 8, first)) return std::nullopt;
    if (Accept(text, pos, '.')) {
        days = first;
        if (!ReadNumber(text, pos, 2, hours)) return std::nullopt;
    } else {
        // Without a day part the number is hours, so "123:00:00" is refused here and "25:00:00" by
        // the range check below.
        if (pos - firstStart > 2) return std::nullopt;
        hours = first;
    }
    if (!Accept(text, pos, ':') || !ReadNumber(text, pos, 2, minutes)) return std::nullopt;
    if (!Accept(text, pos, ':') || !ReadNumber(text, pos, 2, seconds)) return std::nullopt;
    if (Accept(text, pos, '.')) {
        std::size_t start = pos;
        if (!ReadNumber(text, pos, 7, fraction)) return std::nullopt;
        // Scales short fractions to ticks: ".5" is read as 5 with one digit, then multiplied six
        // times to 5,000,000.
        for (std::size_t digits = pos - start; digits < 7; ++digits) fraction *= 10;
    }
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;

    constexpr std::int64_t maxDays = std::numeric_limits<std::int64_t>::max() / TicksPerDay;
    // Keeps the product days * TicksPerDay within range. The sum can still overflow on the last
    // day, as with "10675199.03:00:00", which the checked addition catches.
    if (days > maxDays) return std::nullopt;
    const std::int64_t withinDay =
        hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
    std::int64_t ticks;
    if (__builtin_add_overflow(days * TicksPerDay, withinDay, &ticks)) return std::nullopt;
    return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace engine
