#pragma once
// How a bullet behaves on contact. Stored as its number in data files.
#include <cstdint>

namespace tankrank {

enum class BulletType : std::int32_t {
    SingleHit = 0,      ///< plain hit; on an enemy (no double fire) opens the quick-time event
    Explosion = 1,      ///< splash damage within splashRange, scaled by distance
    Penetrate = 2,      ///< damages what it touches and flies on
    ReflectBullet = 3,  ///< rebounds from obstacles, ends on anything else
    StopTank = 4,       ///< sets an enemy's patrol speed to 0
    SlowTank = 5,       ///< halves an enemy's patrol speed
    TankOnly = 6,       ///< touches enemy tanks only, halving their patrol speed
};

}  // namespace tankrank
