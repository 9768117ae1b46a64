#pragma once
// The second-chance panel, shown when the shots run out before the tanks (StageChancesUI): after
// the reveal it counts the stage's countDown seconds down ("05" … "00") and fails the stage when
// they run out; its advert button grants one more shot and resumes play.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StageChanceManager : public engine::Component {
    ENGINE_COMPONENT(StageChanceManager, engine::Component)
public:
    float value_time = 0;  ///< seconds left of the offer
    engine::Ref<engine::Text> text_timer;
    engine::Ref<engine::Button> btn_ads;
    engine::Ref<engine::Button> btn_diamond;  ///< no action of its own
    bool starTimer = false;                   ///< the countdown runs only after the reveal

    /// Shown in StageChancesUI, hidden otherwise; always collapsed to scale zero, and on its own
    /// state the reveal starts after `delay` seconds.
    void OnSetActive(GameState state, float delay);
    /// Click, the chance is used, one more shot, play resumes.
    void OnAdsClickAction();
    void SetInteraction(bool interactable);
    /// The reveal: waits `delay` seconds of game time, then starts the countdown and grows the
    /// panel to full size. Ends unrun when the panel is hidden or its scene is left first.
    engine::Routine SetDelay(float delay);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void FirstShown();
    engine::Connection stateChange_;
    engine::Connection ads_;
    bool shownOnce_ = false;
    bool adsUsed_ = false;
};
