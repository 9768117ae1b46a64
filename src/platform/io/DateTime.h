#pragma once
// A local wall-clock date and time, in ticks of 100 ns since 0001-01-01 00:00:00.
// Local readings are kept as they are shown (no zone or daylight-saving shift is applied), so
// subtracting two of them gives the wall-clock difference.
#include "platform/io/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    /// 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    /// 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    /// Clamped to [0, MaxTicks].
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    /// A calendar moment; the parts must form a valid date and time (asserted).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// The local clock now, or the moment set with FreezeNow.
    [[nodiscard]] static DateTime Now();
    /// Makes Now() return `moment` until called again with nullopt (clock-dependent tests and replays).
    static void FreezeNow(std::optional<DateTime> moment);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] constexpr int Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
    [[nodiscard]] constexpr int Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
    [[nodiscard]] constexpr int Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }

    /// Clamped to the representable range.
    [[nodiscard]] DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    /// "yyyy-MM-dd HH:mm:ss" (the fraction of the second is dropped).
    [[nodiscard]] std::string ToString() const;
    /// Reads "yyyy-MM-dd HH:mm:ss" or "yyyy/MM/dd HH:mm:ss", month, day and hour also with one digit,
    /// optionally followed by ".f" to ".fffffff"; nullopt for anything else or an impossible date.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

    [[nodiscard]] DateTime operator+(TimeSpan span) const;
    [[nodiscard]] DateTime operator-(TimeSpan span) const { return *this + -span; }
    [[nodiscard]] constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
