/*
 * Holds one process-wide generator and, beside it, the run's seed with a count, so that InitState
 * makes both the shared draws and the separately made generators repeat.
 */
#include "platform/io/Random.h"

#include <optional>
#include <random>

namespace engine {
namespace {

struct RunSeed {
    std::optional<std::uint32_t> seed;  ///< set by InitState
    std::uint32_t freshCount = 0;       ///< Fresh() generators made since
};

RunSeed& TheRunSeed() {
    static RunSeed s;
    return s;
}

}  // namespace

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

void Random::InitState(std::uint32_t seed) {
    Shared() = RandomGenerator(seed);
    TheRunSeed() = RunSeed{seed, 0};
}

RandomGenerator Random::Fresh() {
    RunSeed& run = TheRunSeed();
    if (!run.seed) return RandomGenerator();
    // After InitState(7) the first call mixes in count 0, the next 1, so successive generators
    // differ.
    std::seed_seq mixed{*run.seed, run.freshCount++, 0x46726573u /* "Fres" */};
    std::uint32_t derived = 0;
    mixed.generate(&derived, &derived + 1);
    return RandomGenerator(derived);
}

}  // namespace engine
