#pragma once
// What the game learns from outside itself while it plays, read through one door: the wall clock,
// the seed material of a freshly seeded generator, the system's random bytes, whether the sound
// device opened. A recording keeps every answer in order; a replay gives the recorded answers back
// in the same order, so that a replayed game stamps the same times, draws the same rivals, issues
// the same login token and says what the recorded run said about its sound.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace engine {

class OutsideWorld {
public:
    enum class Source : uint8_t {
        Clock = 1,        ///< DateTime::Now: ticks
        Seed = 2,         ///< an unpredictably seeded generator's seed material
        Entropy = 3,      ///< random bytes from the system (the login platform's tokens)
        SoundDevice = 4,  ///< the sound device's opening: its length, then its text ("" when it opened)
    };
    static constexpr int kSources = 4;

    /// Fills `answer` from outside: the replay's recorded answer when one is set and has one left,
    /// else `ask` (the real source), which the recorder then keeps.
    static void Read(Source source, std::span<unsigned char> answer,
                     const std::function<void(std::span<unsigned char>)>& ask);

    /// A text answer of any length, kept as two answers (its length, then its bytes): the replay's
    /// recorded text when it has one, else `ask`'s.
    static std::string ReadText(Source source, const std::function<std::string()>& ask);
    /// Whether a replay still holds an answer of `source`: a question that only some runs ask (a
    /// window's run opens the sound device, a headless one does not) is asked again in its replay
    /// exactly when the recorded run asked it.
    [[nodiscard]] static bool ReplayHolds(Source source) { return replayHolds && replayHolds(source); }

    /// A replay: writes the next recorded answer of `source` into `answer` and gives true, or false
    /// when the recording has none left (the real source answers then).
    static inline std::function<bool(Source, std::span<unsigned char>)> replay;
    /// A replay: whether an answer of `source` is left.
    static inline std::function<bool(Source)> replayHolds;
    /// A recorder: keeps each answer as it was given.
    static inline std::function<void(Source, std::span<const unsigned char>)> record;
};

}  // namespace engine
