#pragma once
// On the player's tank: a trigger contact with anything on physics layer 11 (enemy shots) fails
// the stage after 2 s, hides the joystick and removes the tank assembly (two levels up) at once.
// No badges are granted on this fail. Once the stage is cleared or failed, such contacts are
// ignored: the outcome stands and the tank stays.
#include "platform/core/Component.h"

namespace tankrank {

class PlayerTank : public engine::Component {
    ENGINE_COMPONENT(PlayerTank, engine::Component)
public:
    static constexpr int kEnemyShotLayer = 11;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace tankrank
