#pragma once
// Sandbox demo: walks its object left and right by code and turns around when it enters a
// trigger tagged "Obstacle" (mirroring its picture).
#include "platform/core/Component.h"

namespace tankrank {

class SandboxPatrol : public engine::Component {
    ENGINE_COMPONENT(SandboxPatrol, engine::Component)
public:
    float speed = 2;      ///< world units per second
    float direction = 1;  ///< +1 right, -1 left

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace tankrank
