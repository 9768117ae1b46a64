#pragma once
// A reward box: opened by the player's tank touching it, by Looting(), by an exploding barrel or
// an explosive bullet. Opening waits 0.2 s, deactivates the box (which destroys it) and raises
// OnHit; a second opening started meanwhile dies with the deactivation, so the box opens once.
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

namespace tankrank {

class RewardBox : public engine::Component {
    ENGINE_COMPONENT(RewardBox, engine::Component)
public:
    engine::HandlerList<> OnHit;

    /// Starts SpawnLoot on this box.
    void Looting();
    /// The opening routine. Others start it with box->StartCoroutine(box->SpawnLoot()).
    engine::Routine SpawnLoot();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
