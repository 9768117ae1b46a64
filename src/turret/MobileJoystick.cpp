/*
 * Turns a finger drag into an aim direction and a limited knob movement. The press stores the
 * point from which later drags take their direction, so it must come first. Press and release each
 * raise a handler list and then the event that PlayerInput subscribes to.
 */
#include "turret/MobileJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "turret/ToogleDarkness.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(MobileJoystick)

void MobileJoystick::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("dragMovementDistance", dragMovementDistance);
    r.Field("dragOffsetDistance", dragOffsetDistance);
    r.Field("OnPressedDown", OnPressedDown);
    r.Field("OnPressedUp", OnPressedUp);
    r.Operation("SetInteraction", &MobileJoystick::SetInteraction);
}

void MobileJoystick::Awake() {
    Instance = this;
    joyStickTransform = GetComponent<engine::RectTransform>();
}

void MobileJoystick::SetInteraction(bool isInteractable) {
    engine::Transform* parent = transform().parent();
    if (!parent) {
        engine::Log::Warning("MobileJoystick '{}' has no parent to show or hide", gameObject().name);
        return;
    }
    parent->gameObject().SetActive(isInteractable);
}

void MobileJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    OnPressedDown.Invoke();
    joystickTouchPos = eventData.position;
    OnDown.Invoke();
    if (ToogleDarkness* dark = ToogleDarkness::Instance.get()) dark->isPressed = true;
}

void MobileJoystick::OnDrag(engine::PointerEventData& eventData) {
    engine::Vector2 dir = eventData.position - joystickTouchPos;
    const float length = dir.magnitude();
    // A drag of almost no length publishes the zero vector instead of dividing by zero.
    dir = length > 0.00001f ? dir / length : engine::Vector2::zero();
    joystickVec = dir;
    OnMove.Invoke(dir);

    // The direction is already published, so aiming works even if the knob cannot be moved.
    if (!joyStickTransform) return;
    engine::Vector2 local;
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*joyStickTransform, eventData.position, local))
        return;
    const float offset = float(dragOffsetDistance);
    // The offset is a divisor below.
    if (offset <= 0) return;
    if (local.magnitude() > offset) local = local.normalized() * offset;
    // With the defaults 100 and 50, a local point 60 units out moves the knob 30; one 250 units
    // out is first cut to 100 and moves it 50.
    joyStickTransform->anchoredPosition = local / offset * float(dragMovementDistance);
}

void MobileJoystick::OnPointerUp(engine::PointerEventData&) {
    OnPressedUp.Invoke();
    // The knob is centred before OnUp; joystickVec keeps the last direction.
    if (joyStickTransform) joyStickTransform->anchoredPosition = engine::Vector2::zero();
    OnUp.Invoke();
}

}  // namespace tankrank
