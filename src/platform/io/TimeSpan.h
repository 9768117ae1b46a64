#pragma once
// A signed length of time in ticks of 100 ns.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    /// Rounded to the nearest tick; saturates at the representable range (NaN gives zero).
    [[nodiscard]] static TimeSpan FromSeconds(double seconds);
    [[nodiscard]] static TimeSpan FromMinutes(double minutes);
    [[nodiscard]] static TimeSpan FromHours(double hours);
    [[nodiscard]] static TimeSpan FromDays(double days);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] constexpr double TotalSeconds() const { return double(ticks_) / double(TicksPerSecond); }
    [[nodiscard]] constexpr double TotalMinutes() const { return double(ticks_) / double(TicksPerMinute); }
    [[nodiscard]] constexpr double TotalHours() const { return double(ticks_) / double(TicksPerHour); }
    [[nodiscard]] constexpr double TotalDays() const { return double(ticks_) / double(TicksPerDay); }

    /// Whole parts, each carrying the span's sign: Days unbounded, Hours -23..23, Minutes and Seconds -59..59.
    [[nodiscard]] constexpr int Days() const { return int(ticks_ / TicksPerDay); }
    [[nodiscard]] constexpr int Hours() const { return int(ticks_ / TicksPerHour % 24); }
    [[nodiscard]] constexpr int Minutes() const { return int(ticks_ / TicksPerMinute % 60); }
    [[nodiscard]] constexpr int Seconds() const { return int(ticks_ / TicksPerSecond % 60); }

    /// "[-][d.]hh:mm:ss[.fffffff]": the day part only when there is a whole day, the seven-digit
    /// fraction only when it is not zero ("00:00:00", "1.01:01:01.5000000", "-00:30:00").
    [[nodiscard]] std::string ToString() const;
    /// Reads the form ToString writes (the fraction may have 1 to 7 digits, hours/minutes/seconds 1 or 2);
    /// nullopt for anything else or a value out of range.
    [[nodiscard]] static std::optional<TimeSpan> Parse(std::string_view text);

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
