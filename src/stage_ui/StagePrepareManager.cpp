/*
 * Runs the wait before a stage's play and offers one loot reward for cutting it short. Start fills
 * in the rank, the stage name and the countdown from the player and the stage controller, then
 * Update counts _time down. The spent countdown and the advert button both end in the same
 * request, StageInProgress at the GameManager. Visibility follows the state broadcast through
 * OnSetActive, whichever of the two asked for the change. An absent widget or manager costs just
 * the part that needs it.
 */
#include "stage_ui/StagePrepareManager.h"

#include "audio/SoundEffectManager.h"
#include "display/RankDisplay.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "stage/LootBag.h"
#include "stage/SimpleGame.h"
#include "stage_ui/PanelReveal.h"
#include "stage_ui/PanelText.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(StagePrepareManager)

void StagePrepareManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("img_rank", img_rank);
    r.Field("text_rank", text_rank);
    r.Field("_stageName", _stageName);
    r.Field("_timerText", _timerText);
    r.Field("_adsButton", _adsButton);
    r.Field("_diamondButton", _diamondButton);
    r.Field("rankDisplay", rankDisplay);
    r.Field("_time", _time);
    r.Field("lootDropPoint", lootDropPoint);
    r.Operation("OnSetActive", &StagePrepareManager::OnSetActive);
    r.Operation("OnAdsClickAction", &StagePrepareManager::OnAdsClickAction);
    r.Operation("SetInteraction", &StagePrepareManager::SetInteraction);
}

// These problems are reported here but do not stop the panel: Start and OnAdsClickAction test for
// each of these parts again and go on without it.
void StagePrepareManager::Validate(engine::ValidationContext& ctx) const {
    if (!GetComponent<LootBag>()) ctx.Problem("the prepare panel carries no LootBag for its advert reward");
    if (!PanelText::FindCountdown(gameObject(), true))
        ctx.Problem("no object named \"text_cd\" with a Text for the countdown");
    if (!_adsButton) ctx.Problem("_adsButton", "missing");
    if (!rankDisplay) ctx.Problem("rankDisplay", "missing");
}

// A missing world and a world without a player both come back as null, so callers need a single
// test.
Models::Player* StagePrepareManager::Player() {
    GameWorld* world = Game::World();
    return world ? world->Player() : nullptr;
}

// The subscription lasts until OnDestroy, not until the panel is hidden, so a later StagePrepareUI
// broadcast can bring a hidden panel back.
void StagePrepareManager::Awake() {
    stateChange_ = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { OnSetActive(s, d); });
}

// OnStateChange is static and its handler holds a bare this, so the handler must go before the
// component does.
void StagePrepareManager::OnDestroy() { stateChange_.Release(); }

void StagePrepareManager::OnSetActive(GameState state, float /*delay*/) {
    gameObject().SetActive(state == GameState::StagePrepareUI);
}

void StagePrepareManager::Start() {
    // The first showing, before the first countdown step.
    // Without the bootstrap (or its player) the rank picture and name stay as designed.
    if (Models::Player* p = Game::Instance ? Player() : nullptr; p && rankDisplay) {
        // Pictures and names are checked separately, since the two tables can differ in length:
        // with 10 names the last valid rank is 9, and rank 10 is reported.
        const int rank = static_cast<int>(p->Rank);
        if (!rankDisplay->PictureOf(rank) || rank >= static_cast<int>(rankDisplay->names.size()))
            engine::Log::Error("Prepare panel: the rank table has no entry for rank {}", rank);
        if (img_rank) img_rank->sprite = rankDisplay->PictureOf(rank);
        if (text_rank) text_rank->text = rankDisplay->NameOf(rank);
    }
    if (engine::Text* cd = PanelText::FindCountdown(gameObject(), false)) _timerText = cd;
    else engine::Log::Error("Prepare panel: no object named \"text_cd\" with a Text; the countdown stays unseen");
    SimpleGame* game = SimpleGame::Instance.get();
    if (!game) engine::Log::Error("Prepare panel: no stage controller; the countdown waits for the advert button");
    if (_stageName && game) _stageName->text = game->Stage_Name();
    // Without a controller _time is exactly 0. Update neither counts that down (it needs > 0) nor
    // takes it as spent (it needs < 0), so play does not start by itself.
    _time = game ? static_cast<float>(game->CountDown()) : 0.f;
    ShowTime();
    if (_adsButton) ads_ = _adsButton->onClick.AddListener([this] { OnAdsClickAction(); });
}

void StagePrepareManager::Update() {
    // NextStage shows this panel again just before its scene goes: its spent countdown must not
    // start play in the stage being entered.
    if (PanelReveal::SceneBeingLeft()) return;
    if (_time > 0) _time -= engine::Time::deltaTime;
    // Play starts on the frame that takes _time below zero: 0.010 s left less a frame of 0.016 s
    // gives -0.006. Nothing here raises _time again, so a further Update would repeat the request.
    if (_time < 0 && GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::StageInProgress, 0);
    ShowTime();
}

void StagePrepareManager::ShowTime() {
    if (_timerText) _timerText->text = PanelText::Seconds(_time, 1);
}

void StagePrepareManager::OnAdsClickAction() {
    if (adsUsed_) return;  // one reward per stage, also for two presses in one frame
    // Set before any other step because the buttons are switched off only at the end. Nothing here
    // clears it, so the reward stays spent for the life of this component.
    adsUsed_ = true;
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
    if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::StageInProgress, 0);
    if (LootBag* bag = GetComponent<LootBag>()) {
        // The bag drops at its own object's position: stand the panel on the stage spot for the
        // drop, then give the canvas its place back.
        const engine::Vector3 onCanvas = transform().position();
        transform().SetPosition(lootDropPoint);
        bag->InstantiateLoot();
        transform().SetPosition(onCanvas);
    } else engine::Log::Error("Prepare panel: no LootBag on '{}'; the advert grants no loot", gameObject().Path());
    // Reached with or without a bag: the press is used up either way, and the buttons show it.
    SetInteraction(false);
}

void StagePrepareManager::SetInteraction(bool interactable) {
    if (_adsButton) _adsButton->interactable = interactable;
    if (_diamondButton) _diamondButton->interactable = interactable;
}

}  // namespace tankrank
