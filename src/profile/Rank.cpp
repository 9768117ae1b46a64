#include "profile/Rank.h"

namespace tankrank {

namespace Models {

std::string ToString(Rank r) {
    static constexpr std::array<const char*, 20> names = {
        "BronzeLow",   "BronzeMid", "BronzeHigh",  "SilverLow",   "SilverMid",    "SilverHigh",  "GoldLow",
        "GoldMid",     "GoldHigh",  "PlatinumLow", "PlatinumMid", "PlatinumHigh", "DiamondLow",  "DiamondMid",
        "DiamondHigh", "MasterLow", "MasterMid",   "MasterHigh",  "Challenger",   "GrandMaster",
    };
    const auto n = static_cast<std::int32_t>(r);
    // Values outside the enumeration print as their number, as an unnamed enum value does.
    return IsDefined(r) ? names[static_cast<std::size_t>(n)] : std::to_string(n);
}

}  // namespace Models

}  // namespace tankrank
