/*
 * Destroys the whole shield object, not just this component, when a collider on the enemy-shot
 * layer enters its trigger.
 */
#include "enemy/TankShield.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Collider2D.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankShield)

void TankShield::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer == kEnemyShotLayer) engine::Destroy(&gameObject());
}

}  // namespace tankrank
