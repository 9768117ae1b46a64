/*
 * Formats countdown seconds and finds the countdown label by a depth-first search of the panel.
 */
#include "stage_ui/PanelText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace tankrank {

namespace {

engine::Text* FindBelow(const engine::GameObject& go, bool includeInactive) {
    // An inactive object cuts off everything below it, not just itself.
    if (!includeInactive && !go.activeSelf()) return nullptr;
    if (go.name == PanelText::kCountdownName)
        if (auto* t = go.GetComponent<engine::Text>()) return t;
    for (engine::Transform* c : go.transform.children())
        if (auto* t = FindBelow(c->gameObject(), includeInactive)) return t;
    return nullptr;
}

}  // namespace

std::string PanelText::Seconds(float seconds, int digits) {
    const long whole = std::lround(seconds);
    // The sign goes in front of the padded number: -3 with two digits gives "-03", while -0.4
    // rounds to 0 and gives "00".
    if (whole < 0) return "-" + fmt::format("{:0{}d}", -whole, digits);
    return fmt::format("{:0{}d}", whole, digits);
}

engine::Text* PanelText::FindCountdown(const engine::GameObject& panel, bool includeInactive) {
    if (auto* t = FindBelow(panel, includeInactive)) return t;
    // The scene-wide lookup is only for searches limited to active objects.
    if (includeInactive) return nullptr;
    engine::GameObject* go = engine::GameObject::Find(kCountdownName);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

}  // namespace tankrank
