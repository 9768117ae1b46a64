#pragma once
// An on/off switch. A click flips it; setting isOn through SetIsOn raises onValueChanged(isOn)
// when the value changes, SetIsOnWithoutNotify does not. In a ToggleGroup at most one is on:
// turning one on turns the group's other toggles off first (their handlers run), then this one's
// handler runs. `graphic` (the check mark) shows only while it is on.
#include "platform/core/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    Ref<Graphic> graphic;
    HandlerList<bool> onValueChanged;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerClick(PointerEventData& eventData) override;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    [[nodiscard]] ToggleGroup* group() const { return group_.get(); }
    /// Joins (or with nullptr leaves) a group.
    void SetGroup(ToggleGroup* group);

private:
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
