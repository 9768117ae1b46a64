#include "platform/io/RandomGenerator.h"

#include "platform/io/OutsideWorld.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <limits>

namespace engine {
namespace {

std::mt19937 UnpredictableEngine() {
    // Four words from the device and the clock's two: read from outside (a replay gives the
    // recorded words back, so the same rivals are drawn).
    std::uint32_t words[6] = {};
    OutsideWorld::Read(
        OutsideWorld::Source::Seed, std::span(reinterpret_cast<unsigned char*>(words), sizeof words),
        [](std::span<unsigned char> out) {
            auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
            std::uint32_t fresh[6] = {
                0, 0, 0, 0, static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
            try {
                std::random_device rd;
                for (int i = 0; i < 4; ++i) fresh[i] = rd();
            } catch (const std::exception&) {
                // No entropy source: the clock alone still differs between runs.
            }
            std::memcpy(out.data(), fresh, sizeof fresh);
        });
    std::seed_seq seq{words[0], words[1], words[2], words[3], words[4], words[5]};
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
