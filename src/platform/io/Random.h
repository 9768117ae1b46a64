#pragma once
// The game's one shared random source. Unseeded it starts unpredictably at first use; InitState
// (from --seed) makes a run replay exactly.
#include "platform/core/Vector2.h"
#include "platform/io/RandomGenerator.h"

#include <cstdint>

namespace engine {

class Random {
public:
    /// Restarts the shared source from `seed`.
    static void InitState(std::uint32_t seed);
    /// Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    [[nodiscard]] static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    /// Uniform real between min and max, both ends included.
    [[nodiscard]] static float Range(float min, float max) { return Shared().Range(min, max); }
    /// Uniform real in [0, 1], both ends included.
    [[nodiscard]] static float value() { return Shared().value(); }
    [[nodiscard]] static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
    /// The shared generator itself.
    [[nodiscard]] static RandomGenerator& Shared();
    /// A generator of its own with a fresh seed, for draws that should differ every time (a new
    /// rival roster): unpredictable, except after InitState, where the n-th one of the run is
    /// seeded from the run's seed and n, so that a seeded run replays it too. The shared source's
    /// sequence is not touched either way.
    [[nodiscard]] static RandomGenerator Fresh();
};

}  // namespace engine
