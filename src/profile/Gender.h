#pragma once
// The gender a profile shows as a small picture (none for Unknown). Stored as the number.
#include <cstdint>
#include <string_view>

namespace tankrank {

namespace Models {

enum class Gender : std::int32_t {
    Unknown = 0,
    Female = 1,
    Male = 2,
};

[[nodiscard]] constexpr bool IsDefined(Gender g) {
    return g == Gender::Unknown || g == Gender::Female || g == Gender::Male;
}

}  // namespace Models

}  // namespace tankrank
