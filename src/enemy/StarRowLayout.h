#pragma once
// Lays the children of its object out in one centred row along local x, `spacing` world units
// apart, every frame; children waiting for removal are skipped. Used under a tank's badge markers.
#include "platform/core/Component.h"

namespace tankrank {

class StarRowLayout : public engine::Component {
    ENGINE_COMPONENT(StarRowLayout, engine::Component)
public:
    float spacing = 0.3f;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
