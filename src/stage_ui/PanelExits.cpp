/*
 * Guards the two exits of a panel with one shared latch: Bind hooks the buttons up once, and
 * NextStage and Home both go through Leave before calling the game manager.
 */
#include "stage_ui/PanelExits.h"

#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/ui/Button.h"

void PanelExits::Bind(const engine::Ref<engine::Button>& next, const engine::Ref<engine::Button>& home,
                      const std::function<void()>& onNext, const std::function<void()>& onHome) {
    if (bound_) return;
    bound_ = true;
    if (next) next_ = next->onClick.AddListener(onNext);
    if (home) home_ = home->onClick.AddListener(onHome);
}

bool PanelExits::Leave() {
    if (leaving_) return false;
    // Not cleared again, so after Home a press on next is ignored too.
    leaving_ = true;
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    return true;
}

void PanelExits::NextStage() {
    if (Leave() && GameManager::Instance) GameManager::Instance->NextStage();
}

void PanelExits::Home() {
    if (Leave() && GameManager::Instance) GameManager::Instance->HomeScene();
}
