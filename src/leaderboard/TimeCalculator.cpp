/*
 * Measures how long the player was away by comparing a stored logout stamp with the clock at
 * creation. Awake runs Login, which reads the stamp left by an earlier Logout; both quitting and
 * destruction write it, and the later write wins.
 */
#include "leaderboard/TimeCalculator.h"

#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/io/DateTime.h"
#include "platform/io/Prefs.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TimeCalculator)

void TimeCalculator::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Operation("Login", &TimeCalculator::Login);
    r.Operation("Logout", &TimeCalculator::Logout);
}

int TimeCalculator::PeriodsBetween(const engine::DateTime& logout, const engine::DateTime& now) {
    // 95 minutes give 3 periods, and -45 minutes give -1, not -2.
    const double periods = std::trunc((now - logout).TotalMinutes() / kPeriodMinutes);
    // The clamp has to precede the cast, because converting a double outside the int range is
    // undefined.
    return static_cast<int>(std::clamp(periods, double(-kMaxCount), double(kMaxCount)));
}

void TimeCalculator::Awake() { Login(); }

void TimeCalculator::OnDestroy() { Logout(); }

void TimeCalculator::OnApplicationQuit() { Logout(); }

void TimeCalculator::Login() {
    // The clock is read once, so Count and LoginTime refer to the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    if (engine::Prefs::HasKey(kLogoutKey)) {
        const std::string stamp = engine::Prefs::GetString(kLogoutKey);
        engine::Log::Info(stamp);
        if (std::optional<engine::DateTime> logout = engine::DateTime::Parse(stamp)) {
            const int count = PeriodsBetween(*logout, now);
            engine::Log::Info("玩家没有玩游戏的时间：{}", (now - *logout).ToString());
            engine::Log::Info("包含的30分钟数量：{}", count);
            // A negative count is stored as it is; the leaderboard's loop then applies no steps.
            engine::Prefs::SetInt(kCountKey, count);
            engine::Prefs::Save();
        } else {
            engine::Log::Warning("{} '{}' is not a date and time; counted as no stamp", kLogoutKey, stamp);
        }
    }
    engine::Prefs::SetString(kLoginKey, now.ToString());
    engine::Prefs::Save();
}

void TimeCalculator::Logout() {
    engine::Prefs::SetString(kLogoutKey, engine::DateTime::Now().ToString());
    engine::Prefs::Save();
}

}  // namespace tankrank
