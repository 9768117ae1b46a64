#include "profile/GameWorld.h"

void GameWorld::SetPlayer(std::shared_ptr<Models::Player> player) { player_ = std::move(player); }
