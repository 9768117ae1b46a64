/*
 * Turns pointer events and trigger contacts into a single pick-up. Update remembers per pointer
 * whether its press began on the item and asks Hits again at the release; OnTriggerEnter2D goes
 * straight to PickUp, which lets the first call through.
 */
#include "stage/LootPickup.h"

#include "platform/core/Reflector.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

#include <string>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(LootPickup)

void LootPickup::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("tapSlop", tapSlop);
    r.Field("pickedUp", pickedUp);
    r.Field("OnPickUp", OnPickUp);
    r.Operation("PickUp", &LootPickup::PickUp);
}

void LootPickup::PickUp() {
    if (pickedUp) return;
    // Set before the handlers run, so a handler that leads back here cannot raise the event again.
    pickedUp = true;
    OnPickUp.Invoke();
}

bool LootPickup::Hits(engine::Vector2 screenPoint) const {
    const engine::Camera* cam = engine::Camera::main();
    const auto* col = GetComponent<engine::Collider2D>();
    if (!cam || !col || !col->enabled()) return false;
    if (const engine::EventSystem* es = engine::EventSystem::current(); es && es->RaycastTop(screenPoint)) return false;
    const engine::Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Vector2 p{w.x, w.y};
    // With a tapSlop of 0.4, a point 0.3 units from the collider counts and one 0.5 units away
    // does not.
    return engine::Vector2::Distance(p, col->ClosestPoint(p)) <= tapSlop;
}

void LootPickup::Update() {
    for (const engine::PointerEvent& e : engine::Input::pointerEvents()) {
        switch (e.type) {
            case engine::PointerEvent::Type::Down: pressedOnItem_[e.pointerId] = Hits(e.position); break;
            case engine::PointerEvent::Type::Up:
                // A release whose press was never seen reads as false here, because the map
                // creates the missing entry with that value.
                if (pressedOnItem_[e.pointerId] && Hits(e.position)) PickUp();
                pressedOnItem_.erase(e.pointerId);
                break;
            case engine::PointerEvent::Type::Move: break;
        }
        if (pickedUp) return;
    }
}

void LootPickup::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name.find("Bullet") != std::string::npos) PickUp();
}

}  // namespace tankrank
