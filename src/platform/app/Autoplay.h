#pragma once
// The autoplay hook: `--autoplay N` hands the frame loop to a registered player that plays N
// stages through the screen and the pointer alone (ScreenView). The engine knows nothing of the
// game; the game registers its player at start, with its types (RegisterGameTypes).
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

/// A player driven by the frame loop.
class AutoplayPlayer {
public:
    virtual ~AutoplayPlayer() = default;
    /// Called before every frame: look at the screen (as the last frame left it) and inject
    /// pointer events for the next one. False when the player is done; the loop then ends.
    virtual bool BeforeFrame() = 0;
    /// Called once after the loop (also when a frame limit cut it short): prints the summary to
    /// standard output and returns the exit code.
    virtual int Finish() = 0;
};

struct AutoplaySettings {
    int stages = 1;     ///< stages to play
    uint32_t seed = 0;  ///< the run's seed (the bot draws its own choices from it)
};

class Autoplay {
public:
    using Factory = std::function<std::unique_ptr<AutoplayPlayer>(const AutoplaySettings&)>;
    /// The game installs its player here (the last registration wins).
    static void RegisterPlayer(Factory factory);
    [[nodiscard]] static bool HasPlayer();
    /// nullptr when no player is registered.
    [[nodiscard]] static std::unique_ptr<AutoplayPlayer> Create(const AutoplaySettings& settings);
};

}  // namespace engine
