/*
 * Turns one touch into aiming events. Pressing records the start point, shows the cancel circle
 * around it and dims the scene; dragging sends a unit direction and moves the knob; releasing
 * raises either OnCancel or OnUp, depending on the distance from the start point. Visibility
 * follows the game state through a subscription that reaches the current joystick by way of
 * Instance.
 */
#include "turret/MobileJoystick.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "turret/ToogleDarkness.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(MobileJoystick)

void MobileJoystick::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("dragMovementDistance", dragMovementDistance);
    r.Field("dragOffsetDistance", dragOffsetDistance);
    r.Field("cancelRadius", cancelRadius);
    r.Field("cancelZone", cancelZone);
    r.Field("OnPressedDown", OnPressedDown);
    r.Field("OnPressedUp", OnPressedUp);
    r.Operation("SetInteraction", &MobileJoystick::SetInteraction);
}

void MobileJoystick::Awake() {
    Instance = this;
    // The game state shows and hides the joystick; heard for the rest of the run (the scene's
    // joystick, when there is one, answers).
    static const engine::Connection hearing = GameManager::JoystickShown.Subscribe([](bool shown) {
        // Goes through Instance and not a captured pointer: the static connection is made once, on
        // the first Awake, and must serve joysticks created later.
        if (Instance) Instance->SetInteraction(shown);
    });
    joyStickTransform = GetComponent<engine::RectTransform>();
    ShowCancelZone(false, false);
}

// If the joystick is switched off in mid-drag, the circle would otherwise stay on screen.
void MobileJoystick::OnDisable() { ShowCancelZone(false, false); }

// Uses the parent's rectangle because the joystick's own moves with the finger, which would shift
// the measure during a drag.
bool MobileJoystick::ToBase(engine::Vector2 screen, engine::Vector2& local) const {
    engine::Transform* parent = transform().parent();
    auto* base = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!base) return false;
    return engine::RectTransform::ScreenPointToLocalPointInRectangle(*base, screen, local);
}

bool MobileJoystick::InCancelZone(engine::Vector2 screen) const {
    engine::Vector2 local;
    // Without the joystick's rectangle the distance is taken in screen pixels.
    const float d = ToBase(screen, local) ? (local - pressLocal_).magnitude() : (screen - joystickTouchPos).magnitude();
    // Strictly less: with radius 60 a release at 59 cancels, while one at exactly 60 counts as a
    // shot.
    return d < float(cancelRadius);
}

void MobileJoystick::ShowCancelZone(bool shown, bool inside) {
    engine::GameObject* zone = cancelZone.get();
    if (!zone) return;
    // Drags call this repeatedly, so the object is switched only on a real change.
    if (zone->activeSelf() != shown) zone->SetActive(shown);
    if (!shown) return;
    if (auto* rect = zone->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = pressLocal_;
        // The size is a diameter: radius 60 gives a square of 120.
        rect->sizeDelta = {2.f * float(cancelRadius), 2.f * float(cancelRadius)};
    }
    // Lit while a release would cancel.
    if (auto* g = zone->GetComponent<engine::Graphic>())
        g->tint = inside ? engine::Color(1, 0.45f, 0.4f, 1) : engine::Color(1, 1, 1, 0.45f);
}

void MobileJoystick::SetInteraction(bool isInteractable) {
    engine::Transform* parent = transform().parent();
    if (!parent) {
        engine::Log::Warning("MobileJoystick '{}' has no parent to show or hide", gameObject().name);
        return;
    }
    // Switches the parent, so that the base disappears together with the knob.
    parent->gameObject().SetActive(isInteractable);
}

void MobileJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    OnPressedDown.Invoke();
    joystickTouchPos = eventData.position;
    if (!ToBase(joystickTouchPos, pressLocal_)) pressLocal_ = {};
    // The finger is at distance zero, so an immediate release would cancel.
    ShowCancelZone(true, true);
    OnDown.Invoke();
    if (ToogleDarkness* dark = ToogleDarkness::Instance.get()) dark->isPressed = true;
}

void MobileJoystick::OnDrag(engine::PointerEventData& eventData) {
    engine::Vector2 dir = eventData.position - joystickTouchPos;
    const float length = dir.magnitude();
    // Only the direction is sent, not how far the finger went: a drag of (3, 4) gives (0.6, 0.8).
    // A drag of almost no length gives zero instead of a division by zero.
    dir = length > 0.00001f ? dir / length : engine::Vector2::zero();
    joystickVec = dir;
    OnMove.Invoke(dir);
    ShowCancelZone(true, InCancelZone(eventData.position));

    // Direction and circle are already handled, so a missing rectangle costs only the knob's
    // movement.
    if (!joyStickTransform) return;
    engine::Vector2 local;
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*joyStickTransform, eventData.position, local))
        return;
    const float offset = float(dragOffsetDistance);
    if (offset <= 0) return;
    if (local.magnitude() > offset) local = local.normalized() * offset;
    // The finger's offset is scaled to the knob's travel: with offset 100 and movement 50, a
    // finger 40 away moves it 20, and one beyond 100 moves it 50.
    joyStickTransform->anchoredPosition = local / offset * float(dragMovementDistance);
}

void MobileJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    // Raised on each release, before it is decided whether the shot is cancelled.
    OnPressedUp.Invoke();
    if (joyStickTransform) joyStickTransform->anchoredPosition = engine::Vector2::zero();
    ShowCancelZone(false, false);
    if (InCancelZone(eventData.position)) {
        // A change of mind: no shot, and the scene comes back from the aiming dimness.
        if (ToogleDarkness* dark = ToogleDarkness::Instance.get()) dark->isPressed = false;
        OnCancel.Invoke();
        return;
    }
    // The dimness is left on here; Bullet::DisableObject lifts it when the shot ends.
    OnUp.Invoke();
}

}  // namespace tankrank
