#pragma once
// An exploding barrel: any trigger contact explodes it. Everything with health inside the splash
// circle takes damage falling off linearly with the distance to its collider's closest point
// (truncated to whole points); reward boxes inside open. Then OnExplode, whose handlers remove
// the barrel and show the splash; while it exists every contact explodes it again.
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

namespace tankrank {

class BombBarrel : public engine::Component {
    ENGINE_COMPONENT(BombBarrel, engine::Component)
public:
    float _splashRange = 0;       ///< radius, world units
    float _bombBarrelDamage = 0;  ///< damage at the centre
    engine::HandlerList<> OnExplode;

    /// The falloff: (1 − distance / range) clamped to 0..1, times the damage, truncated.
    [[nodiscard]] static int SplashDamage(float distance, float range, float damage);
    void Explode();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
