#pragma once
// What the autoplay bot noted about one stage it played, all of it read off the screen.
#include <string>

namespace tankrank {

struct StageRecord {
    int number = 0;          ///< 1-based, in playing order
    std::string scene;       ///< the running scene's name
    std::string rankBefore;  ///< rank name on the prepare panel ("?" when none was shown)
    std::string rankAfter;   ///< rank name on the next prepare panel ("?" when not seen)
    std::string result;      ///< "clear", "fail" or "stuck"
    int stars = 0;
    int shots = 0;       ///< shots the bot fired
    double seconds = 0;  ///< from the stage's first frame to its result, 60 frames a second
    bool usedAdvert = false;
    bool usedChance = false;

    /// One line of the run's table: "stage 3: stage_x | 倔强青铜 → 秩序白银 | clear | 2 stars | 4 shots | 18.3 s".
    [[nodiscard]] std::string ToLine() const;
};

}  // namespace tankrank
