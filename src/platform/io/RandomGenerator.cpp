/*
 * Maps raw 32-bit Mersenne Twister outputs to integers, reals and points. Every draw advances the
 * engine, and rejected draws advance it further, so a replay needs the same calls in the same
 * order.
 */
#include "platform/io/RandomGenerator.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

namespace engine {
namespace {

std::mt19937 UnpredictableEngine() {
    auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint32_t device[4] = {};
    try {
        std::random_device rd;
        for (auto& word : device) word = rd();
    } catch (const std::exception&) {
        // No entropy source: the clock alone still differs between runs.
    }
    std::seed_seq seq{device[0], device[1], device[2], device[3], static_cast<std::uint32_t>(now),
                      static_cast<std::uint32_t>(now >> 32)};
    return std::mt19937(seq);
}

}  // namespace

RandomGenerator::RandomGenerator() : engine_(UnpredictableEngine()) {}

RandomGenerator::RandomGenerator(std::uint32_t seed) : engine_(seed) {}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracted in 64 bits, since the full int range would overflow int.
    const auto span = static_cast<std::uint32_t>(std::int64_t(maxExclusive) - min);  // 1 .. 2^32-1
    // Reject the few lowest raw values that would make the modulo uneven.
    const std::uint32_t threshold = (0u - span) % span;
    // The threshold is 2^32 mod span. Range(1, 7) has span 6 and threshold 4: raws 0..3 are
    // redrawn, leaving 4294967292 values, a multiple of 6. Raw 10 gives 1 + 10 % 6 = 5.
    std::uint32_t raw;
    do raw = static_cast<std::uint32_t>(engine_());
    while (raw < threshold);
    return static_cast<int>(std::int64_t(min) + raw % span);
}

float RandomGenerator::value() {
    return static_cast<float>(static_cast<double>(engine_()) / double(std::numeric_limits<std::uint32_t>::max()));
}

float RandomGenerator::Range(float min, float max) {
    double t = static_cast<double>(engine_()) / double(std::numeric_limits<std::uint32_t>::max());
    double v = double(min) + (double(max) - double(min)) * t;
    // Rounding to float must not step outside the ends.
    return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x is drawn before y. About 79% of points in the square
        // fall inside the disc.
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

}  // namespace engine
