/*
 * Shows the current player on the home screen's card and runs the confirmed reset of the profile.
 * Events from the profile editor and the avatar picker, the first enabling and a finished reset
 * all lead to SetPlayer, which reads the player afresh and hands each value to a small setter. The
 * setters skip widgets the scene has not bound, so a partly filled card still works. A reset
 * passes through ResetSave, which only asks, and ConfirmReset, which acts.
 */
#include "home/PlayerUIManager.h"

#include "audio/SoundEffectManager.h"
#include "home/WindowPlayerInfo.h"
#include "home/Window_AvatarLoader.h"
#include "leaderboard/SectionLeaderboard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(PlayerUIManager)

void PlayerUIManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("name_player", name_player);
    r.Field("img_player", img_player);
    r.Field("img_playerRank", img_playerRank);
    r.Field("text_rank", text_rank);
    r.Field("text_diamond", text_diamond);
    r.Field("text_badge", text_badge);
    r.Field("btn_reset", btn_reset);
    r.Field("window_resetConfirm", window_resetConfirm);
    r.Field("btn_resetConfirm", btn_resetConfirm);
    r.Field("btn_resetCancel", btn_resetCancel);
    r.Field("img_rankSprite", img_rankSprite);
    r.Field("text_rankText", text_rankText);
    r.Field("rankDisplay", rankDisplay);
    r.Operation("SetPlayer", &PlayerUIManager::SetPlayer);
    r.Operation("SetPlayerBadge", &PlayerUIManager::SetPlayerBadge);
    r.Operation("SetPlayerRank", &PlayerUIManager::SetPlayerRank);
    r.Operation("SetPlayerDiamond", &PlayerUIManager::SetPlayerDiamond);
    r.Operation("SetName", &PlayerUIManager::SetName);
    r.Operation("ResetSave", &PlayerUIManager::ResetSave);
    r.Operation("ConfirmReset", &PlayerUIManager::ConfirmReset);
    r.Operation("CancelReset", &PlayerUIManager::CancelReset);
}

// Looked up at each call and not cached, so the card never holds on to a player that has been
// replaced. Callers must handle null.
Models::Player* PlayerUIManager::Player() { return Game::World() ? Game::World()->Player() : nullptr; }

void PlayerUIManager::Awake() {
    onUpdate_ = WindowPlayerInfo::OnUpdate.Subscribe([this] { SetPlayer(); });
    onAvatarUpdate_ = Window_AvatarLoader::OnAvatarUpdate.Subscribe([this] { SetPlayer(); });
}

void PlayerUIManager::OnEnable() {
    // Later enablings skip everything below; otherwise each one would add another set of click
    // listeners and a single press would run its handler several times.
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    if (btn_reset) reset_ = btn_reset->onClick.AddListener([this] { ResetSave(); });
    if (btn_resetConfirm) resetConfirm_ = btn_resetConfirm->onClick.AddListener([this] { ConfirmReset(); });
    if (btn_resetCancel) resetCancel_ = btn_resetCancel->onClick.AddListener([this] { CancelReset(); });
    // Must come before SetPlayer, which looks the avatar up in this list.
    sprite_avatars = PictureList::Avatars();
    // In the first scene of a run the bootstrap loads the player in its Start, after every
    // object has been enabled: the card then fills itself in its own Start.
    if (Player()) SetPlayer();
    else fillAtStart_ = true;
}

void PlayerUIManager::Start() {
    // Runs the fill only when OnEnable found no player; in the other case the card is already
    // filled.
    if (!fillAtStart_) return;
    fillAtStart_ = false;
    SetPlayer();
}

void PlayerUIManager::SetPlayer() {
    Models::Player* p = Player();
    if (!p) return;
    // A missing name and an empty one count the same: with name "" and uid "1042" the card shows
    // 1042, and with neither it shows an empty text.
    const std::string name = p->Name.value_or("");
    SetName(name.empty() ? p->Uid.value_or("") : name);
    SetPlayerBadge(p->Badge);
    SetPlayerRank(static_cast<int>(p->Rank));
    SetAvatar(PictureList::At(sprite_avatars, p->Avatar));
}

void PlayerUIManager::SetPlayerBadge(int value) {
    if (text_badge) text_badge->text = std::to_string(value);
}

void PlayerUIManager::SetPlayerRank(int rank) {
    // Guards the table lookup only; the scene's own lists are checked against their own sizes
    // below.
    const bool inList = rank >= 0 && rank < RankDisplay::kRankCount;
    if (img_playerRank) {
        std::shared_ptr<engine::Sprite> picture;
        // A filled list replaces the table completely, not entry by entry. With three sprites in
        // the list, rank 5 gets the fallback picture even if rankDisplay has one for it.
        if (!img_rankSprite.empty())
            picture = rank >= 0 && rank < static_cast<int>(img_rankSprite.size())
                          ? img_rankSprite[static_cast<size_t>(rank)]
                          : nullptr;
        else if (rankDisplay && inList) picture = rankDisplay->PictureOf(rank);
        img_playerRank->sprite = picture ? picture : PictureList::Fallback();
    }
    if (text_rank) {
        // Chosen independently of the pictures, so a scene may bring its own names and still take
        // pictures from the table. Without list and table, rank 7 reads "7".
        if (!text_rankText.empty())
            text_rank->text = rank >= 0 && rank < static_cast<int>(text_rankText.size())
                                  ? text_rankText[static_cast<size_t>(rank)]
                                  : std::to_string(rank);
        else text_rank->text = rankDisplay ? rankDisplay->NameOf(rank) : std::to_string(rank);
    }
}

void PlayerUIManager::SetPlayerDiamond(int value) {
    if (text_diamond) text_diamond->text = std::to_string(value);
}

void PlayerUIManager::SetName(const std::string& name) {
    if (name_player) name_player->text = name;
}

void PlayerUIManager::SetAvatar(std::shared_ptr<engine::Sprite> icon) {
    if (img_player) img_player->sprite = std::move(icon);
}

namespace {
void Click() {
    // The sound is optional: without the sound service the buttons still do their work silently.
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}
}  // namespace

void PlayerUIManager::ResetSave() {
    Click();
    // A reset throws the player's progress away: never without a "yes".
    if (!window_resetConfirm) {
        engine::Log::Warning("PlayerUIManager on '{}' has no window_resetConfirm; the profile is not reset",
                             gameObject().name);
        return;
    }
    window_resetConfirm->SetActive(true);
}

void PlayerUIManager::ConfirmReset() {
    Click();
    // The question closes before the outcome is known, so it is gone even when the reset fails.
    if (window_resetConfirm) window_resetConfirm->SetActive(false);
    if (!Game::ResetProfile()) return;  // told as a write failure; the old profile stays
    // From here on the fresh profile is in place, and each view that copied values from the old
    // one has to be filled again. The editor and the leaderboard are refreshed only if the scene
    // holds them.
    SetPlayer();
    if (auto* editor = engine::FindObjectOfType<WindowPlayerInfo>()) editor->InitUI();
    if (auto* board = engine::FindObjectOfType<SectionLeaderboard>()) board->GenerateLeaderBoard();
}

void PlayerUIManager::CancelReset() {
    Click();
    if (window_resetConfirm) window_resetConfirm->SetActive(false);
}

}  // namespace tankrank
