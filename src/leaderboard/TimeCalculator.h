#pragma once
// The offline period counter: stamps the local time when the player leaves (the object is
// destroyed, or the app quits) under "LogoutTime", and when it is created again counts the whole
// 30-minute periods since that stamp into "Count", which the leaderboard applies. "LoginTime"
// records each creation. Every write is flushed to the preference store at once.
#include "platform/core/Component.h"

#include <optional>
#include <string_view>

namespace engine {
class DateTime;
}

namespace tankrank {

class TimeCalculator : public engine::Component {
    ENGINE_COMPONENT(TimeCalculator, engine::Component)
public:
    static constexpr std::string_view kLogoutKey = "LogoutTime";
    static constexpr std::string_view kLoginKey = "LoginTime";
    static constexpr std::string_view kCountKey = "Count";
    static constexpr double kPeriodMinutes = 30.0;
    /// "Count" is kept within ± a year of periods, so a clock set far ahead cannot stall the
    /// leaderboard with millions of steps.
    static constexpr int kMaxCount = 365 * 48;

    /// Whole periods from `logout` to `now`, towards zero (negative when the clock went back), capped.
    [[nodiscard]] static int PeriodsBetween(const engine::DateTime& logout, const engine::DateTime& now);

    /// The login step: "Count" from the last stamp (when there is a readable one), then "LoginTime".
    void Login();
    /// Stamps "LogoutTime" with the local time now.
    void Logout();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
