#pragma once
// Follows the things a player watches on the screen (tanks, animals, boxes, barrels) from frame
// to frame and estimates how they move, so that a shot can lead a patrolling tank. Works only on
// the drawn sprites that ScreenView reports; nothing of the game's state is read.
#include "platform/app/ScreenView.h"
#include "platform/core/Vector2.h"

#include <deque>
#include <string>
#include <vector>

namespace tankrank {

/// One thing on the screen, with its estimated velocity (world units per second).
struct TrackedThing {
    std::string tag;
    engine::Vector2 position;
    engine::Vector2 halfSize;
    engine::Vector2 velocity;
};

class MotionTracker {
public:
    /// Feeds one frame's sprites at time `seconds` (of the bot's clock, which stands still while
    /// the game runs in slow motion).
    void Observe(const std::vector<engine::SeenSprite>& sprites, double seconds);
    /// Forgets the history (a new stage, or after slow motion).
    void Clear() { tracks_.clear(); }
    /// The things seen in the last frame.
    [[nodiscard]] std::vector<TrackedThing> Things() const;

private:
    struct Sample {
        double seconds;
        engine::Vector2 position;
    };
    struct Track {
        std::string tag;
        engine::Vector2 halfSize;
        std::deque<Sample> history;  ///< newest last, about half a second
    };
    std::vector<Track> tracks_;
};

}  // namespace tankrank
