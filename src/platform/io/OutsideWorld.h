#pragma once
// What the game learns from outside itself while it plays, read through one door: the wall clock,
// the seed material of a freshly seeded generator, the system's random bytes. A recording keeps
// every answer in order; a replay gives the recorded answers back in the same order, so that a
// replayed game stamps the same times, draws the same rivals and issues the same login token.
#include <cstdint>
#include <functional>
#include <span>

namespace engine {

class OutsideWorld {
public:
    enum class Source : uint8_t {
        Clock = 1,    ///< DateTime::Now: ticks
        Seed = 2,     ///< an unpredictably seeded generator's seed material
        Entropy = 3,  ///< random bytes from the system (the login platform's tokens)
    };
    static constexpr int kSources = 3;

    /// Fills `answer` from outside: the replay's recorded answer when one is set and has one left,
    /// else `ask` (the real source), which the recorder then keeps.
    static void Read(Source source, std::span<unsigned char> answer,
                     const std::function<void(std::span<unsigned char>)>& ask);

    /// A replay: writes the next recorded answer of `source` into `answer` and gives true, or false
    /// when the recording has none left (the real source answers then).
    static inline std::function<bool(Source, std::span<unsigned char>)> replay;
    /// A recorder: keeps each answer as it was given.
    static inline std::function<void(Source, std::span<const unsigned char>)> record;
};

}  // namespace engine
