#pragma once
// The twenty ranks of the ladder, worst to best. Stored (save file, rival store) as the number.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace tankrank {

namespace Models {

enum class Rank : std::int32_t {
    BronzeLow = 0,
    BronzeMid = 1,
    BronzeHigh = 2,
    SilverLow = 3,
    SilverMid = 4,
    SilverHigh = 5,
    GoldLow = 6,
    GoldMid = 7,
    GoldHigh = 8,
    PlatinumLow = 9,
    PlatinumMid = 10,
    PlatinumHigh = 11,
    DiamondLow = 12,
    DiamondMid = 13,
    DiamondHigh = 14,
    MasterLow = 15,
    MasterMid = 16,
    MasterHigh = 17,
    Challenger = 18,
    GrandMaster = 19,
};

/// Every member of Rank, in number order.
inline constexpr std::array<Rank, 20> kAllRanks = {
    Rank::BronzeLow,   Rank::BronzeMid,    Rank::BronzeHigh, Rank::SilverLow,  Rank::SilverMid,
    Rank::SilverHigh,  Rank::GoldLow,      Rank::GoldMid,    Rank::GoldHigh,   Rank::PlatinumLow,
    Rank::PlatinumMid, Rank::PlatinumHigh, Rank::DiamondLow, Rank::DiamondMid, Rank::DiamondHigh,
    Rank::MasterLow,   Rank::MasterMid,    Rank::MasterHigh, Rank::Challenger, Rank::GrandMaster,
};

/// The bounds every rank change clamps to: the smallest and largest member of the enumeration.
inline constexpr Rank kLowestRank = *std::min_element(kAllRanks.begin(), kAllRanks.end());
inline constexpr Rank kHighestRank = *std::max_element(kAllRanks.begin(), kAllRanks.end());

/// True for the numbers that name a member.
[[nodiscard]] constexpr bool IsDefined(Rank r) {
    return std::find(kAllRanks.begin(), kAllRanks.end(), r) != kAllRanks.end();
}

/// The member's name as the log prints it ("SilverHigh"); the number as text for any other value.
[[nodiscard]] std::string ToString(Rank r);

}  // namespace Models

}  // namespace tankrank
