#pragma once
// The two steps in which the second-chance, clear and fail panels appear: collapsed to scale zero
// when their state is entered (not drawn, not clickable), grown to full size at the reveal.
namespace engine {
class Component;
}

class PanelReveal {
public:
    /// The panel's part in a change of game state: shown when `own` (the state is its own),
    /// hidden otherwise, collapsed either way. Returns `own`.
    static bool Enter(engine::Component& panel, bool own);
    static void Collapse(engine::Component& panel);
    static void Grow(engine::Component& panel);
    /// Whether a reveal that has waited may still act: its panel is shown and not being destroyed,
    /// and the scene it belongs to is not being left in this frame.
    [[nodiscard]] static bool StillOwned(const engine::Component& panel);
    /// Whether the running scene is being left in this frame: a panel of that scene (shown again
    /// by the broadcast that leaves it) must not act on its old countdown any more.
    [[nodiscard]] static bool SceneBeingLeft();
};
