#pragma once
// A shield over the player's tank that vanishes at its first contact with an enemy shot
// (physics layer 11).
#include "platform/core/Component.h"

namespace tankrank {

class TankShield : public engine::Component {
    ENGINE_COMPONENT(TankShield, engine::Component)
public:
    static constexpr int kEnemyShotLayer = 11;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace tankrank
