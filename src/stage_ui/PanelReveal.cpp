/*
 * Shows, hides and scales a panel for its state, and tells a delayed reveal whether it may still
 * act.
 */
#include "stage_ui/PanelReveal.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

bool PanelReveal::Enter(engine::Component& panel, bool own) {
    panel.gameObject().SetActive(own);
    Collapse(panel);
    return own;
}

void PanelReveal::Collapse(engine::Component& panel) { panel.transform().localScale = engine::Vector3(0, 0, 1); }

void PanelReveal::Grow(engine::Component& panel) { panel.transform().localScale = engine::Vector3::one(); }

bool PanelReveal::StillOwned(const engine::Component& panel) {
    if (!panel.isActiveAndEnabled() || panel.gameObject().destroyPending()) return false;
    return !SceneBeingLeft();
}

bool PanelReveal::SceneBeingLeft() {
    // With no current engine there is no scene change to report, so the answer is false.
    engine::Engine* e = engine::Engine::TryCurrent();
    return e && e->sceneChangePending();
}
