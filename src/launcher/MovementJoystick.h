#pragma once
// The launcher's floating joystick, on its background object (the knob is a child, so presses on
// either reach it). A press puts the knob under the finger; a drag moves it from there towards the
// finger, at most `joystickRadius` (a quarter of the background's height) away, and aims the
// launcher along the drag; the release recentres the knob and fires. While a projectile is out
// the background and knob take no touches (MovementBool).
//
// Positions are screen pixels; `joystickRadius` is in canvas units and is scaled to pixels with
// the canvas, so the joystick feels the same on every screen.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace tankrank {

class PlayerInputController;

class MovementJoystick : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
    ENGINE_COMPONENT(MovementJoystick, engine::Component)
public:
    engine::Ref<engine::GameObject> joystick;    ///< the knob
    engine::Ref<engine::GameObject> joystickBG;  ///< the background
    engine::Vector2 joystickVec;                 ///< last aim direction (unit, or zero)
    engine::Vector2 joystickTouchPos;            ///< screen point of the press
    engine::Vector2 joystickOriPos;              ///< the background's screen position at start
    float joystickRadius = 0;                    ///< canvas units: background height × 0.25
    engine::Ref<PlayerInputController> playerController;

    /// Knob to the pointer's screen position, which becomes the press point.
    void PointerDown();
    /// Aims along the drag and moves the knob (see above); logs the direction "x, y".
    void Drag(const engine::PointerEventData& eventData);
    /// Recentres the knob and fires.
    void PointerUp();
    /// The background's and the knob's images take touches exactly when `isMovable`.
    void MovementBool(bool isMovable);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// A press at a screen point (the pointer's, or the event's own).
    void PressAt(engine::Vector2 screenPoint);
    /// Places the knob's pivot on a screen point.
    void PlaceKnob(engine::Vector2 screenPoint);
    /// Canvas units to screen pixels at the background.
    [[nodiscard]] float PixelsPerUnit() const;
};

}  // namespace tankrank
