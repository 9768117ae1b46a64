#include "stage_ui/PanelWarningFlash.h"

#include "enemy/TankObject.h"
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

void PanelWarningFlash::Awake() {
    Instance = this;
    // An attacking tank starts and ends the flash; heard for the rest of the run (the scene's
    // flash, when there is one, answers).
    static const engine::Connection hearing = TankObject::WarningFlash.Subscribe([](bool on) {
        if (!Instance) return;
        if (on) Instance->StartFlash();
        else Instance->EndFlash();
    });
}

void PanelWarningFlash::OnEnable() {
    // A later re-enable must not end a flash that is under way.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    OnEndFlash.Invoke();
}

void PanelWarningFlash::StartFlash() { OnStartFlash.Invoke(); }

void PanelWarningFlash::EndFlash() { OnEndFlash.Invoke(); }

}  // namespace tankrank
