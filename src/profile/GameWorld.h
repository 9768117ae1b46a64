#pragma once
// Holds the current player's profile. Every screen reads and writes this one instance.
#include "profile/Player.h"

#include <memory>

namespace tankrank {

class GameWorld {
public:
    /// The current player; null until the bootstrap has loaded the profile.
    [[nodiscard]] Models::Player* Player() const { return player_.get(); }
    void SetPlayer(std::shared_ptr<Models::Player> player);

private:
    std::shared_ptr<Models::Player> player_;
};

}  // namespace tankrank
