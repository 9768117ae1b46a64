/*
 * Moves the object one step per frame in the direction held by moveRight, which Start draws,
 * Update turns at the band's edges and a trigger contact with an obstacle reverses. The speed is
 * left as others set it; at 0 the object stands but still faces its direction.
 */
#include "enemy/Patrolling.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/io/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Patrolling)

void Patrolling::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("speed", speed);
    r.Field("tankSprite", tankSprite);
    r.Field("boundary", boundary);
    r.Field("boolValue", boolValue);
    r.Field("moveRight", moveRight);
}

void Patrolling::Start() {
    tankSprite = GetComponent<engine::SpriteRenderer>();
    if (tankSprite) tankSprite->turnsRound = true;  // its other side is made ahead of the first turn
    boolValue = engine::Random::Range(1, 4);
    moveRight = boolValue > 2;  // right with one chance in three
    // The upper limit is excluded, so the half-width is 1 or 2.
    boundary = float(engine::Random::Range(1, 3));
}

void Patrolling::Update() {
    const float step = speed * engine::Time::deltaTime;
    engine::Transform& t = transform();
    // Along the object's own x axis.
    const engine::Vector2 along = t.right() * (moveRight ? step : -step);
    t.Translate(engine::Vector3(along.x, along.y, 0));
    if (tankSprite) tankSprite->flipX = moveRight;
    if (moveRight) {
        // Only the edge ahead is tested: at boundary 2, a tank at 2.05 turns left and is not
        // turned back while still outside.
        if (t.position().x > boundary) moveRight = false;
    } else {
        if (t.position().x < -boundary) moveRight = true;
    }
}

void Patrolling::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag("Obstacle")) moveRight = !moveRight;
}

}  // namespace tankrank
