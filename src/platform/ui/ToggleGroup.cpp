/*
 * Keeps a list of registered toggles and switches them so that one stays on. Toggle::Set calls
 * NotifyToggleOn, which calls Set on the others in turn; the recursion ends because a toggle going
 * off finds another still on.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/core/Reflector.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup)

void ToggleGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const std::vector<Toggle*> others = toggles_;  // handlers may change the group
    for (Toggle* t : others) {
        if (t == &toggle) continue;
        // A toggle that is already off returns early from Set, so its handlers do not run.
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle, so a repeat is ignored.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool saved = allowSwitchOff;
    // Without this, Toggle::Set would put the last toggle back on.
    allowSwitchOff = true;
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(*toggles_.front());
    }
    // Earliest registered wins: with A off, B on and C on, B stays on and C goes off without its
    // handlers running.
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

}  // namespace engine
