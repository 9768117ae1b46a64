/*
 * Shows a two-button window and passes the player's choice to the caller's callback. The window
 * publishes itself and its buttons in static references when first enabled, and SimAds works
 * through those, so the window must have been enabled once beforehand.
 */
#include "stage_ui/AdsSimulation.h"

#include "audio/SoundEffectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toast.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(AdsSimulation)

namespace {
void ClickSound() {
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}
}  // namespace

void AdsSimulation::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("btn_success", btn_success);
    r.Field("btn_failure", btn_failure);
    r.Operation("Display", &AdsSimulation::Display);
}

void AdsSimulation::OnEnable() {
    // Display(true) activates the object and so can bring control back here; without this guard
    // the window would hide itself again the moment it is shown.
    if (registered_) return;
    registered_ = true;
    instance = this;
    Btn_success = btn_success;
    Btn_failure = btn_failure;
    Display(false);
}

void AdsSimulation::Display(bool display) { gameObject().SetActive(display); }

void AdsSimulation::SimAds(const std::function<void(bool)>& callbackAction) {
    AdsSimulation* self = instance.get();
    if (!self) {
        engine::Log::Error("No advert window in the scene; the advert counts as not watched");
        if (callbackAction) callbackAction(false);
        return;
    }
    self->Display(true);
    // Drops the previous caller's listeners, so one click never answers two requests.
    if (Btn_success) Btn_success->onClick.RemoveAllListeners();
    if (Btn_failure) Btn_failure->onClick.RemoveAllListeners();
    engine::Ref<AdsSimulation> window = self;
    if (Btn_success)
        self->success_ = Btn_success->onClick.AddListener([window, callbackAction] {
            ClickSound();
            // The callback runs before the window is hidden and may remove it, for instance by
            // changing scene, so the reference is tested afterwards.
            if (callbackAction) callbackAction(true);
            if (window) window->Display(false);
        });
    if (Btn_failure)
        self->failure_ = Btn_failure->onClick.AddListener([window, callbackAction] {
            ClickSound();
            if (callbackAction) callbackAction(false);
            if (window) window->Display(false);
            engine::Toast::Show("没广告啊！");
        });
}

}  // namespace tankrank
