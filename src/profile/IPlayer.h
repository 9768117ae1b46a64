#pragma once
// The read-only view of a profile's standing: rank and badge total.
#include "profile/Rank.h"

#include <cstdint>

namespace tankrank {

namespace Models {

class IPlayer {
public:
    virtual ~IPlayer() = default;
    [[nodiscard]] virtual Models::Rank GetRank() const = 0;
    [[nodiscard]] virtual std::int32_t GetBadge() const = 0;
};

}  // namespace Models

}  // namespace tankrank
