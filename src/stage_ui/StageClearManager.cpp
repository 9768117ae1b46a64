/*
 * Runs the clear panel from a change of game state to the finished badge count. Stars and counters
 * arrive through the stage controller's events and are stored as they come, so they must have been
 * sent before the reveal reads them. OnSetActive starts SetDealy, which waits, records the win,
 * grows the panel and then runs PopStars and CountUp side by side. CountUp animates from the parts
 * that SetBadgeValue stored, while both buttons leave through the shared exits_.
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

namespace tankrank {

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
    r.Field("_badgeBreakdown", _badgeBreakdown);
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
    stateChange_ = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { OnSetActive(s, d); });
    starOne_ = SimpleGame::StarOne.Subscribe([this](bool v) { ActiveStarOne(v); });
    starTwo_ = SimpleGame::StarTwo.Subscribe([this](bool v) { ActiveStarTwo(v); });
    starThree_ = SimpleGame::StarThree.Subscribe([this](bool v) { ActiveStarThree(v); });
    counters_ = SimpleGame::Top_UI.Subscribe([this](int t, int s, int b, int a) { SetBadgeValue(t, s, b, a); });
}

// The handlers capture this, so none of them may be called once the panel is gone.
void StageClearManager::OnDestroy() {
    stateChange_.Release();
    starOne_.Release();
    starTwo_.Release();
    starThree_.Release();
    counters_.Release();
}

void StageClearManager::OnSetActive(GameState state, float delay) {
    // Enter has to run for other states too, since it is also what hides the panel; only the
    // panel's own state goes on to bind the buttons and start the reveal.
    if (!PanelReveal::Enter(*this, state == GameState::StageClearUI)) return;
    exits_.Bind(
        _nextStage, _mainMenu, [this] { GetNextLevel(); }, [this] { BackToMainMenu(); });
    StartCoroutine(SetDealy(delay));
}

engine::Routine StageClearManager::SetDealy(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The panel may have been hidden or its scene left during the wait. Checking before
    // CheckStreak keeps such an abandoned reveal from recording a win.
    if (!PanelReveal::StillOwned(*this)) co_return;
    if (SimpleGame* game = SimpleGame::Instance.get()) game->CheckStreak(1, 0);
    PanelReveal::Grow(*this);
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnVictorySound();
    // Started as a coroutine of its own, not awaited, so the stars pop while the total counts up.
    StartCoroutine(PopStars());
    co_await CountUp();
}

engine::Routine StageClearManager::PopStars() {
    constexpr float kStagger = 0.18f, kPop = 0.28f;
    const engine::Ref<engine::GameObject> stars[] = {_filledStars_I, _filledStars_II, _filledStars_III};
    for (const auto& star : stars)
        if (star) star->transform.localScale = engine::Vector3(0, 0, 1);
    // Star i begins at 0.18 * i seconds and takes 0.28, so the third ends at 0.64. At t = 0.25 the
    // first is at scale 1.08, the second at 0.47 and the third still at 0. Absent stars are
    // skipped, and with none present the first pass ends the routine. The scale is written before
    // the done check, so each star finishes at 1.
    for (float t = 0;; t += engine::Time::deltaTime) {
        bool done = true;
        for (int i = 0; i < 3; ++i) {
            if (!stars[i]) continue;
            const float f = std::clamp((t - kStagger * static_cast<float>(i)) / kPop, 0.f, 1.f);
            // overshoots to 1.25 at two thirds of the pop, then settles at 1
            const float s = f < 0.66f ? f / 0.66f * 1.25f : 1.25f - (f - 0.66f) / 0.34f * 0.25f;
            stars[i]->transform.localScale = engine::Vector3(s, s, 1);
            done = done && f >= 1;
        }
        if (done) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine StageClearManager::CountUp() {
    if (_badgeBreakdown) _badgeBreakdown->text = Breakdown(badges_, shots_, false);
    // With no label to animate or no time to do it in, the full breakdown appears at once and the
    // total stays as SetBadgeValue wrote it.
    if (!_badgeValue || countUpSeconds <= 0) {
        if (_badgeBreakdown) _badgeBreakdown->text = Breakdown(badges_, shots_, true);
        co_return;
    }
    // The tanks' badges count up first; the shots' part (when there is one) follows.
    const bool twoParts = shots_ != 0;
    // With the default 0.8 s, the tanks' badges take 0.48 s and the shots 0.32 s. Without a shots
    // part, first equals countUpSeconds, so the else branch below, which would divide by zero, is
    // never reached.
    const float first = twoParts ? countUpSeconds * 0.6f : countUpSeconds;
    for (float t = 0; t < countUpSeconds; t += engine::Time::deltaTime) {
        float value = 0;
        if (t < first) {
            const float f = t / first;
            // Eases out: fast at first, slowing towards the end. For 3 badges and some shots, t =
            // 0.24 gives f = 0.5 and 2.25, shown as 2.
            value = static_cast<float>(badges_) * (1 - (1 - f) * (1 - f));
        } else {
            if (_badgeBreakdown) _badgeBreakdown->text = Breakdown(badges_, shots_, true);
            const float f = (t - first) / (countUpSeconds - first);
            // Continues from the full badge count; a negative shots_ makes it count down. For 2
            // badges and -1 shots, t = 0.64 gives 1.25, shown as 1.
            value = static_cast<float>(badges_) + static_cast<float>(shots_) * (1 - (1 - f) * (1 - f));
        }
        _badgeValue->text = std::to_string(static_cast<int>(std::lround(value)));
        co_await engine::NextFrame{};
    }
    // The loop stops without drawing its end point, so the exact total is written here.
    _badgeValue->text = std::to_string(badgeTotal_);
    if (_badgeBreakdown) _badgeBreakdown->text = Breakdown(badges_, shots_, true);
}

std::string StageClearManager::Breakdown(int badge, int shoot, bool withShots) {
    // The sign is added by hand so that gains carry a plus; zero reads "+0".
    const auto signedNumber = [](int v) { return (v < 0 ? "-" : "+") + std::to_string(v < 0 ? -v : v); };
    std::string text = "坦克勋章 " + signedNumber(badge);
    if (withShots && shoot > 0) text += " · 剩余炮弹 " + signedNumber(shoot);
    // A clear on the very last shot charges that shot once more: it costs a badge.
    if (withShots && shoot < 0) text += " · 炮弹用尽 " + signedNumber(shoot);
    return text;
}

void StageClearManager::ActiveStarOne(bool fullied) { ShowStar(_filledStars_I, fullied); }
void StageClearManager::ActiveStarTwo(bool fullied) { ShowStar(_filledStars_II, fullied); }
void StageClearManager::ActiveStarThree(bool fullied) { ShowStar(_filledStars_III, fullied); }

// The tank and animal counts are not used here. The parts are stored as well as shown because
// CountUp replays them later, and a call during the count-up has its total overwritten on the next
// frame.
void StageClearManager::SetBadgeValue(int /*tank*/, int shoot, int badge, int /*animal*/) {
    badgeTotal_ = shoot + badge;
    badges_ = badge;
    shots_ = shoot;
    if (_badgeValue) _badgeValue->text = std::to_string(badgeTotal_);
    if (_badgeBreakdown) _badgeBreakdown->text = Breakdown(badge, shoot, true);
}

void StageClearManager::GetNextLevel() { exits_.NextStage(); }

void StageClearManager::BackToMainMenu() { exits_.Home(); }

}  // namespace tankrank
