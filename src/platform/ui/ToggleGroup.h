#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles join it through
// their `group` field while they are enabled, in the order they were enabled.
#include "platform/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup, Component)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}

    /// May the player turn the one toggle that is on off again (leaving none on)?
    bool allowSwitchOff = false;

    void Reflect(Reflector& r) override;
    void Start() override;

    /// `toggle` was turned on: turns every other toggle of the group off (notifying when asked).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    /// Without allowSwitchOff, turns the first toggle on when none is; keeps only the first of several.
    void EnsureValidState();
    [[nodiscard]] const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
