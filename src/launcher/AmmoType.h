#pragma once
// Kind of a launcher ammunition mode. Stored with each mode as its number; no behaviour reads it.
#include <cstdint>

namespace tankrank {

enum class AmmoType : std::int32_t {
    Basic = 0,
    KnockBack = 1,
    Elemental = 2,
};

}  // namespace tankrank
