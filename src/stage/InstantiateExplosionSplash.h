#pragma once
// The splash picture of an explosion: InstanteSplash creates it at the world position of the
// component's parent object (the barrel or bullet it sits under), scaled to `radius`.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace tankrank {

class InstantiateExplosionSplash : public engine::Component {
    ENGINE_COMPONENT(InstantiateExplosionSplash, engine::Component)
public:
    engine::Ref<engine::GameObject> _explosionSplashPrefab;
    float radius = 0;

    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }

    void InstanteSplash();

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
