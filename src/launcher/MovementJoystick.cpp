/*
 * Turns a touch into an aim and a shot. Pointer events and bindable operations meet in the same
 * code: a press stores joystickTouchPos, a drag measures from that point and calls Aim, and the
 * release calls Shoot. A drag therefore relies on a press before it. The knob is moved through
 * PlaceKnob, which takes screen pixels and converts them to the space of the knob's parent.
 */
#include "launcher/MovementJoystick.h"

#include "launcher/PlayerInputController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(MovementJoystick)

void MovementJoystick::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("joystick", joystick);
    r.Field("joystickBG", joystickBG);
    r.Field("joystickRadius", joystickRadius);
    r.Field("playerController", playerController);
    r.Operation("PointerDown", &MovementJoystick::PointerDown);
    r.Operation("PointerUp", &MovementJoystick::PointerUp);
    r.Operation("MovementBool", &MovementJoystick::MovementBool);
}

void MovementJoystick::Start() {
    playerController = engine::FindObjectOfType<PlayerInputController>();
    if (!joystickBG) return;
    // Layout comes first because the position and height are read just once, here; PointerUp later
    // returns the knob to this position.
    if (engine::CanvasSystem* cs = engine::CanvasSystem::Current()) cs->Layout();
    const engine::Vector3 p = joystickBG->transform.position();
    joystickOriPos = {p.x, p.y};
    if (auto* rt = joystickBG->GetComponent<engine::RectTransform>()) joystickRadius = rt->rect().height * 0.25f;
}

float MovementJoystick::PixelsPerUnit() const {
    const engine::GameObject* bg = joystickBG.get();
    const auto* rt = bg ? bg->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return 1;
    const float s = rt->LocalToScreen().Scale().y;
    // A zero or negative scale would collapse or reverse the knob's travel, so 1 is used instead.
    return s > 0 ? s : 1;
}

void MovementJoystick::PlaceKnob(engine::Vector2 screenPoint) {
    engine::GameObject* knob = joystick.get();
    auto* rt = knob ? knob->GetComponent<engine::RectTransform>() : nullptr;
    engine::Transform* parent = knob ? knob->transform.parent() : nullptr;
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !parentRect) return;
    engine::Vector2 target;
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*parentRect, screenPoint, target)) return;
    engine::Rect own;
    engine::Vector2 pivot;
    engine::RectTransform::Place(*rt, parentRect->rect(), own, pivot);
    // Shifting by the difference puts the pivot on the target whatever the anchors are: a pivot at
    // (10, 0) and a target at (25, 5) add (15, 5).
    rt->anchoredPosition += target - pivot;
}

void MovementJoystick::PointerDown() { PressAt({engine::Input::mousePosition.x, engine::Input::mousePosition.y}); }

void MovementJoystick::PressAt(engine::Vector2 screenPoint) {
    PlaceKnob(screenPoint);
    joystickTouchPos = screenPoint;
}

void MovementJoystick::Drag(const engine::PointerEventData& eventData) {
    const engine::Vector2 offset = eventData.position - joystickTouchPos;
    const float d = offset.magnitude();
    // A press that has barely moved has no usable direction, and dividing by a length near zero is
    // avoided.
    const engine::Vector2 dir = d > 0.00001f ? offset / d : engine::Vector2::zero();
    joystickVec = dir;
    const float radius = joystickRadius * PixelsPerUnit();
    // With a radius of 50 canvas units at scale 2 the limit is 100 pixels: a 30 pixel drag moves
    // the knob 30, a 250 pixel drag moves it 100.
    PlaceKnob(joystickTouchPos + dir * (d < radius ? d : radius));
    if (PlayerInputController* controller = playerController.get()) controller->Aim(dir.y, dir.x);
    engine::Log::Info("{}, {}", dir.x, dir.y);
}

void MovementJoystick::PointerUp() {
    joystickVec = engine::Vector2::zero();
    PlaceKnob(joystickOriPos);
    if (PlayerInputController* controller = playerController.get()) controller->Shoot();
}

void MovementJoystick::MovementBool(bool isMovable) {
    // Either object may be unset or lack an image; it is then passed over.
    for (engine::GameObject* go : {joystickBG.get(), joystick.get()})
        if (go)
            if (auto* image = go->GetComponent<engine::Image>()) image->raycastTarget = isMovable;
}

void MovementJoystick::OnPointerDown(engine::PointerEventData& eventData) { PressAt(eventData.position); }

void MovementJoystick::OnDrag(engine::PointerEventData& eventData) { Drag(eventData); }

void MovementJoystick::OnPointerUp(engine::PointerEventData&) { PointerUp(); }

}  // namespace tankrank
