/*
 * Turns a routed pointer click into onClick, dropping it when the button is not interactable then.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflector.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

void Button::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("onClick", onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
