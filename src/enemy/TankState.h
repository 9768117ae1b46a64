#pragma once
// States of a counter-attacking enemy tank. Stored as the number.
#include <cstdint>

namespace tankrank {

enum class TankState : std::int32_t {
    Idle = 0,         ///< stopped: the attack delay and the end of a burst
    Patrolling = 1,   ///< back on patrol after a burst, health above 0
    SlowDown = 2,     ///< stored only
    Attacking = 3,    ///< attack picture, warning flash, burst
    Reloading = 4,    ///< stored only
    HealthEmpty = 5,  ///< the fatal hit
    Destroyed = 6,    ///< two seconds after the fatal hit, or a burst ending on an empty health
};

[[nodiscard]] constexpr bool IsDefined(TankState s) {
    return static_cast<std::int32_t>(s) >= 0 && static_cast<std::int32_t>(s) <= 6;
}

}  // namespace tankrank
