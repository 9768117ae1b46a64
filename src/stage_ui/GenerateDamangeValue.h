#pragma once
// Shows a floating damage number over its object: bound in the scene to a damage event.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tankrank {

class Damagable;

class GenerateDamangeValue : public engine::Component {
    ENGINE_COMPONENT(GenerateDamangeValue, engine::Component)
public:
    /// Template of a world-space text label; its motion and lifetime come with it.
    engine::Ref<engine::GameObject> _damageValue;
    engine::Vector3 offset{0, 0.5f, 0};

    /// Writes the last hit's damage into the template (opaque red) and places a copy here + offset.
    void ShowFloatingText(Damagable* damagevalue);

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
