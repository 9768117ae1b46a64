#pragma once
// The on-screen joystick knob. Its parent object is the joystick as a whole, which SetInteraction
// shows and hides (while the turret reloads, and when a stage ends). A press starts the aim and
// dims the scene; each drag publishes the unit direction from the press point to the finger and
// moves the knob (at most dragMovementDistance from its anchor); the release fires.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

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
    int dragMovementDistance = 50;  ///< largest knob displacement (canvas units)
    int dragOffsetDistance = 100;   ///< pointer distance mapped to the largest displacement
    engine::Vector2 joystickVec;      ///< last direction published
    engine::Vector2 joystickTouchPos; ///< screen pixels where the press began
    engine::Event<engine::Vector2> OnMove;
    engine::Event<> OnUp;
    engine::Event<> OnDown;
    engine::HandlerList<> OnPressedDown;
    engine::HandlerList<> OnPressedUp;

    /// Shows (true) or hides (false) the knob's parent object, that is the whole joystick.
    void SetInteraction(bool isInteractable);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
