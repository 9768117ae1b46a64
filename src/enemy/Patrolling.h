#pragma once
// Drives its object left and right along the stage: turns beyond x = ±boundary (world x) and at
// every trigger contact with an "Obstacle", and mirrors the tank picture to face the direction of
// travel (unmirrored moving left). The band and the first direction are drawn once, at start.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace tankrank {

class Patrolling : public engine::Component {
    ENGINE_COMPONENT(Patrolling, engine::Component)
public:
    float speed = 0;  ///< world units per second; written by the spawner, the tank states, bullets
    engine::Ref<engine::SpriteRenderer> tankSprite;  ///< the picture on the same object
    float boundary = 0;                              ///< half-width of the patrol band
    int boolValue = 0;                               ///< the draw (1..3) that chose the first direction
    bool moveRight = false;

    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
