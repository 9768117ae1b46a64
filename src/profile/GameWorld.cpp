/*
 * Takes shared ownership of the player that the world hands out.
 */
#include "profile/GameWorld.h"

namespace tankrank {

void GameWorld::SetPlayer(std::shared_ptr<Models::Player> player) { player_ = std::move(player); }

}  // namespace tankrank
