#pragma once
// The game-flow states that every panel follows. Stored as the number.
#include <cstdint>

namespace tankrank {

enum class GameState : std::int32_t {
    InMainMenu = 0,       ///< the home screen is shown
    StagePrepareUI = 1,   ///< a stage is being entered; its prepare panel is shown
    StageInProgress = 2,  ///< the stage is being played; the turret may fire and reload
    StageChancesUI = 3,   ///< out of shots; the second-chance panel is shown
    StageWatchAds = 4,    ///< defined, but nothing enters it
    StageClearUI = 5,     ///< the stage is won; the clear panel is shown
    StageFailUI = 6,      ///< the stage is lost; the fail panel is shown
};

[[nodiscard]] constexpr bool IsDefined(GameState s) {
    return static_cast<std::int32_t>(s) >= 0 && static_cast<std::int32_t>(s) <= 6;
}

}  // namespace tankrank
