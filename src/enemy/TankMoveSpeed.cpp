/*
 * Caches the SpriteRenderer of its own object at start; the movement fields are stored and
 * reflected, but nothing here acts on them.
 */
#include "enemy/TankMoveSpeed.h"

#include "platform/core/Reflector.h"
#include "platform/render/SpriteRenderer.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankMoveSpeed)

void TankMoveSpeed::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("speed", speed);
    r.Field("sprite_tank", sprite_tank);
    r.Field("moveRange", moveRange);
    r.Field("randValue", randValue);
    r.Field("moveRight", moveRight);
}

void TankMoveSpeed::Start() { sprite_tank = GetComponent<engine::SpriteRenderer>(); }

}  // namespace tankrank
