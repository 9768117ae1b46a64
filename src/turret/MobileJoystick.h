#pragma once
// The on-screen joystick knob. Its parent object is the joystick as a whole, which SetInteraction
// shows and hides (while the turret reloads, and when a stage ends). A press starts the aim and
// dims the scene; each drag publishes the unit direction from the press point to the finger and
// moves the knob (at most dragMovementDistance from its anchor); the release fires. A release
// within cancelRadius of the press point (a tap, or a drag brought back to where it began) is a
// change of mind: it fires nothing, spends nothing and lights the scene again (OnCancel instead
// of OnUp). The cancel zone shows around the press point while the finger is down.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tankrank {

class MobileJoystick : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
    ENGINE_COMPONENT(MobileJoystick, engine::Component)
public:
    /// The joystick of the current scene: the last one created.
    static inline engine::Ref<MobileJoystick> Instance;

    engine::Ref<engine::RectTransform> joyStickTransform;  ///< the knob's own rectangle
    int dragMovementDistance = 50;                         ///< largest knob displacement (canvas units)
    int dragOffsetDistance = 100;                          ///< pointer distance mapped to the largest displacement
    engine::Vector2 joystickVec;                           ///< last direction published
    engine::Vector2 joystickTouchPos;                      ///< screen pixels where the press began
    /// A release this close to the press point (canvas units) fires nothing.
    int cancelRadius = 45;
    /// Shown at the press point while pressed, and lit while the finger is inside it; optional.
    engine::Ref<engine::GameObject> cancelZone;
    engine::Event<engine::Vector2> OnMove;
    engine::Event<> OnUp;
    engine::Event<> OnCancel;  ///< released inside the cancel zone: no shot
    engine::Event<> OnDown;
    engine::HandlerList<> OnPressedDown;
    engine::HandlerList<> OnPressedUp;

    /// Shows (true) or hides (false) the knob's parent object, that is the whole joystick.
    void SetInteraction(bool isInteractable);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// Whether a finger at `screen` (pixels) is inside the cancel zone of the current press.
    [[nodiscard]] bool InCancelZone(engine::Vector2 screen) const;

    void Awake() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    /// `screen` in the canvas units of the joystick as a whole (which does not move).
    [[nodiscard]] bool ToBase(engine::Vector2 screen, engine::Vector2& local) const;
    void ShowCancelZone(bool shown, bool inside);
    engine::Vector2 pressLocal_;  ///< the press point in the joystick's own units
};

}  // namespace tankrank
