/*
 * Passes flash calls on to the handler lists bound in the scene, and invokes the end handlers once
 * at the first enable.
 */
#include "stage_ui/PanelWarningFlash.h"

#include "platform/core/Reflector.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(PanelWarningFlash)

void PanelWarningFlash::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("OnStartFlash", OnStartFlash);
    r.Field("OnEndFlash", OnEndFlash);
    r.Operation("StartFlash", &PanelWarningFlash::StartFlash);
    r.Operation("EndFlash", &PanelWarningFlash::EndFlash);
}

void PanelWarningFlash::Awake() { Instance = this; }

void PanelWarningFlash::OnEnable() {
    // A later re-enable must not end a flash that is under way.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    OnEndFlash.Invoke();
}

void PanelWarningFlash::StartFlash() { OnStartFlash.Invoke(); }

void PanelWarningFlash::EndFlash() { OnEndFlash.Invoke(); }

}  // namespace tankrank
