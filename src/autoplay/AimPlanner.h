#pragma once
// Picks the aim of the next shot from aim lines the bot has seen while dragging the joystick.
// Each sample is the line the game drew for one drag direction; the planner flies a shot along
// it at the ammunition's speed against where the watched things will be (their positions moved
// on by their velocities), and scores the first thing the shot would meet: an enemy tank is a
// hit, an animal is refused, anything else is a wasted shot.
#include "autoplay/MotionTracker.h"
#include "platform/core/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace tankrank {

/// One drag direction and the aim line drawn for it (world units, turret first).
struct AimSample {
    float angle = 0;  ///< drag direction, degrees counter-clockwise from screen right
    std::vector<engine::Vector2> points;
    /// The faint rebound guide drawn on from the line's end (from that end on), when one shows:
    /// where a rebounding shot would go on after the obstacle at which the line stops.
    std::vector<engine::Vector2> guide;
};

struct AimChoice {
    float angle = 0;
    float score = 0;  ///< higher is better; > 0 means an expected hit
    int bounces = 0;  ///< rebounds before the hit
    float flightSeconds = 0;
    std::string met;        ///< tag of the first thing the shot meets ("" when none)
    engine::Vector2 metAt;  ///< where that thing is then
    float centred = 0;      ///< 1 at the middle of what it meets, 0 at its edge
};

class AimPlanner {
public:
    /// Speed of the shot in world units per second; whether it rebounds from walls (otherwise it
    /// ends at the first bend of the line); seconds until it leaves the barrel.
    struct Shot {
        float speed = 14;
        bool rebounds = false;
        float delay = 0.05f;
        /// Touches tanks only: flies straight through walls, animals and everything else.
        bool tanksOnly = false;
        /// Flies straight on through everything it touches (and damages animals on its way).
        bool piercing = false;
        float range = 22;  ///< how far a straight-through shot is followed
    };

    /// The best sample for this shot, or nullopt when no sample is expected to hit a tank.
    [[nodiscard]] static std::optional<AimChoice> Best(const std::vector<AimSample>& samples,
                                                       const std::vector<TrackedThing>& things, const Shot& shot);
    /// The sample whose shot meets a thing with `tag` most squarely (a reward box to open, a
    /// barrel to blow up), keeping clear of animals; nullopt when none does. `near`, when given,
    /// keeps only things within `radius` of an enemy tank.
    [[nodiscard]] static std::optional<AimChoice> BestOn(const std::vector<AimSample>& samples,
                                                         const std::vector<TrackedThing>& things, const Shot& shot,
                                                         const std::string& tag, float nearTankRadius = 0);
    /// Score of one sample (see AimChoice); 0 or less for a miss.
    [[nodiscard]] static AimChoice Evaluate(const AimSample& sample, const std::vector<TrackedThing>& things,
                                            const Shot& shot);
};

}  // namespace tankrank
