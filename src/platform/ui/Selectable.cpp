/*
 * Keeps a press flag and shows the widget's state as a tint on its target graphic. Pointer events
 * only change the flag; the colour follows when UpdateTint runs, which happens in every LateUpdate
 * and also on waking and on disabling.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable)

void ColorBlock::Reflect(Reflector& r) {
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
}

void Selectable::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("interactable", interactable);
    r.Field("targetGraphic", targetGraphic);
    r.Field("colors", colors);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    UpdateTint();
}

// Dropping the flag means a widget disabled while held does not come back looking pressed.
void Selectable::OnDisable() {
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

bool Selectable::IsPressed() const {
    // The flag outlives the pointer sliding off, so a held widget loses its pressed look outside
    // and regains it on return.
    if (!pointerDown_ || !IsInteractable()) return false;
    EventSystem* es = EventSystem::current();
    return es && es->IsPointerOver(gameObject());
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Only the switch is tested, so an inactive object that is still interactable gets the normal
    // tint.
    if (!interactable) g->tint = colors.disabledColor;
    else if (IsPressed()) g->tint = colors.pressedColor;
    else g->tint = colors.normalColor;
}

}  // namespace engine
