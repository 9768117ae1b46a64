#pragma once
// A random number generator with its own state. The same seed gives the same sequence on every run
// of the same build; the mapping from raw bits to ranges is our own, so it does not change with the
// standard library either.
#include "platform/core/Vector2.h"

#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
public:
    /// Seeded unpredictably (random device and clock).
    RandomGenerator();
    explicit RandomGenerator(std::uint32_t seed);

    /// Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    [[nodiscard]] int Range(int min, int maxExclusive);
    /// Uniform real between min and max, both ends included (either order).
    [[nodiscard]] float Range(float min, float max);
    /// Uniform real in [0, 1], both ends included.
    [[nodiscard]] float value();
    /// Uniform point in the disc of radius 1 (edge included).
    [[nodiscard]] Vector2 insideUnitCircle();
    /// Uniform integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    [[nodiscard]] int Next(int maxExclusive) { return Range(0, maxExclusive); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
