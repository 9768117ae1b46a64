/*
 * Presents a won stage. Star and counter events set which stars are visible and the badge total,
 * whether or not the panel is showing; the state-change event starts SetDealy. After the wait that
 * routine records the win, grows the panel, plays the sound and runs PopStars and CountUp side by
 * side. Both buttons go through exits_, which lets one press through.
 */
#include "stage_ui/StageClearManager.h"

#include "audio/SoundEffectManager.h"
#include "flow/GameManager.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage/SimpleGame.h"
#include "stage_ui/PanelReveal.h"

#include <algorithm>
#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(StageClearManager)

namespace {
void ShowStar(const engine::Ref<engine::GameObject>& star, bool on) {
    if (star) star->SetActive(on);
}
}  // namespace

void StageClearManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_nextStage", _nextStage);
    r.Field("_mainMenu", _mainMenu);
    r.Field("_filledStars_I", _filledStars_I);
    r.Field("_filledStars_II", _filledStars_II);
    r.Field("_filledStars_III", _filledStars_III);
    r.Field("_badgeValue", _badgeValue);
    r.Field("countUpSeconds", countUpSeconds);
    r.Operation("OnSetActive", &StageClearManager::OnSetActive);
    r.Operation("ActiveStarOne", &StageClearManager::ActiveStarOne);
    r.Operation("ActiveStarTwo", &StageClearManager::ActiveStarTwo);
    r.Operation("ActiveStarThree", &StageClearManager::ActiveStarThree);
    r.Operation("SetBadgeValue", &StageClearManager::SetBadgeValue);
    r.Operation("GetNextLevel", &StageClearManager::GetNextLevel);
    r.Operation("BackToMainMenu", &StageClearManager::BackToMainMenu);
}

void StageClearManager::Awake() {
    // These subscriptions are held until OnDestroy, not until the panel hides: the stars and the
    // counters can change while it is hidden, and the reveal uses what they left.
    stateChange_ = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { OnSetActive(s, d); });
    starOne_ = SimpleGame::StarOne.Subscribe([this](bool v) { ActiveStarOne(v); });
    starTwo_ = SimpleGame::StarTwo.Subscribe([this](bool v) { ActiveStarTwo(v); });
    starThree_ = SimpleGame::StarThree.Subscribe([this](bool v) { ActiveStarThree(v); });
    counters_ = SimpleGame::Top_UI.Subscribe([this](int t, int s, int b, int a) { SetBadgeValue(t, s, b, a); });
}

void StageClearManager::OnDestroy() {
    stateChange_.Release();
    starOne_.Release();
    starTwo_.Release();
    starThree_.Release();
    counters_.Release();
}

void StageClearManager::OnSetActive(GameState state, float delay) {
    if (!PanelReveal::Enter(*this, state == GameState::StageClearUI)) return;
    // Runs at every showing, but Bind acts on the first call only. The listeners capture this, and
    // exits_ is a member, so they end with the panel.
    exits_.Bind(_nextStage, _mainMenu, [this] { GetNextLevel(); }, [this] { BackToMainMenu(); });
    StartCoroutine(SetDealy(delay));
}

engine::Routine StageClearManager::SetDealy(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Checked before CheckStreak, so a reveal cut short by a state or scene change records no win.
    if (!PanelReveal::StillOwned(*this)) co_return;
    if (SimpleGame* game = SimpleGame::Instance.get()) game->CheckStreak(1, 0);
    PanelReveal::Grow(*this);
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnVictorySound();
    StartCoroutine(PopStars());
    co_await CountUp();
}

engine::Routine StageClearManager::PopStars() {
    constexpr float kStagger = 0.18f, kPop = 0.28f;
    const engine::Ref<engine::GameObject> stars[] = {_filledStars_I, _filledStars_II, _filledStars_III};
    for (const auto& star : stars)
        if (star) star->transform.localScale = engine::Vector3(0, 0, 1);
    for (float t = 0;; t += engine::Time::deltaTime) {
        bool done = true;
        for (int i = 0; i < 3; ++i) {
            if (!stars[i]) continue;
            // Each star starts 0.18 s after the one before and takes 0.28 s: the third runs from
            // 0.36 s to 0.64 s, and at t = 0.32 the second is at 0.14 / 0.28 = 0.5.
            const float f = std::clamp((t - kStagger * static_cast<float>(i)) / kPop, 0.f, 1.f);
            // overshoots to 1.25 at two thirds of the pop, then settles at 1
            const float s = f < 0.66f ? f / 0.66f * 1.25f : 1.25f - (f - 0.66f) / 0.34f * 0.25f;
            // Only the scale changes here; a star switched off by its event stays hidden.
            stars[i]->transform.localScale = engine::Vector3(s, s, 1);
            done = done && f >= 1;
        }
        if (done) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine StageClearManager::CountUp() {
    // Without a count-up time the label keeps the total SetBadgeValue wrote.
    if (!_badgeValue || countUpSeconds <= 0) co_return;
    for (float t = 0; t < countUpSeconds; t += engine::Time::deltaTime) {
        const float f = t / countUpSeconds;
        // Fast at first, slowing towards the end: at half time f = 0.5 gives 0.75, so a total of 8
        // shows 6.
        const float eased = 1 - (1 - f) * (1 - f);
        _badgeValue->text = std::to_string(static_cast<int>(std::lround(badgeTotal_ * eased)));
        co_await engine::NextFrame{};
    }
    // The loop stops before f reaches 1, so the exact total is written here.
    _badgeValue->text = std::to_string(badgeTotal_);
}

void StageClearManager::ActiveStarOne(bool fullied) { ShowStar(_filledStars_I, fullied); }
void StageClearManager::ActiveStarTwo(bool fullied) { ShowStar(_filledStars_II, fullied); }
void StageClearManager::ActiveStarThree(bool fullied) { ShowStar(_filledStars_III, fullied); }

void StageClearManager::SetBadgeValue(int /*tank*/, int shoot, int badge, int /*animal*/) {
    badgeTotal_ = shoot + badge;
    if (_badgeValue) _badgeValue->text = std::to_string(badgeTotal_);
}

void StageClearManager::GetNextLevel() { exits_.NextStage(); }

void StageClearManager::BackToMainMenu() { exits_.Home(); }
