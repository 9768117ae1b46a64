/*
 * Moves its object along x every frame; the sign of direction, flipped on contact with an
 * obstacle, decides which way.
 */
#include "sandbox/SandboxPatrol.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SandboxPatrol)

void SandboxPatrol::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("speed", speed);
    r.Field("direction", direction);
}

void SandboxPatrol::Update() {
    // Scaling by deltaTime makes the pace independent of the frame rate: speed 2 over 0.5 s moves
    // 1 unit.
    transform().Translate(engine::Vector3(direction * speed * engine::Time::deltaTime, 0, 0));
}

void SandboxPatrol::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Obstacle")) return;
    direction = -direction;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->flipX = direction < 0;
}

}  // namespace tankrank
