/*
 * Holds the shared generator as a function-local static; InitState overwrites it in place.
 */
#include "platform/io/Random.h"

namespace engine {

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

void Random::InitState(std::uint32_t seed) { Shared() = RandomGenerator(seed); }

}  // namespace engine
