/*
 * Flips an on/off state and shows it through the alpha of the check mark. Clicks and the public
 * setters all go through Set, which consults the group before it raises the handlers.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle)

void Toggle::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("isOn", isOn_);
    r.Field("group", group_);
    r.Field("graphic", graphic);
    r.Field("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    // A disabled toggle only remembers the group here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Must change before the group is asked: AnyTogglesOn reads this field, and the other toggles
    // can go off only because this one already counts as on.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on stays on unless the group allows none.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // If the group forced the toggle back on, isOn_ differs from `value`, so a refused switch-off
    // raises no handler.
    if (notify && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.f : 0.f;
}

}  // namespace engine
