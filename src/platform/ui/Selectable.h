#pragma once
// Base of the widgets the player presses (Button, Toggle, InputField): whether it accepts input
// (`interactable`) and the tint of its target graphic: normal, pressed while a pointer that
// pressed it is over it, and disabled when not interactable.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.72f, 0.72f, 0.72f, 0.55f};
    void Reflect(Reflector& r);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    /// The graphic that shows the state; this object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    /// Interactable, and on an active object.
    [[nodiscard]] bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// Held down by a pointer that is over it.
    [[nodiscard]] bool IsPressed() const;
    /// Applies the state's tint to the target graphic now (also done every frame).
    void UpdateTint();

protected:
    bool pointerDown_ = false;
};

}  // namespace engine
