// The stage panels as the game ships them: the empty stage scene (bootstrap, services, stage
// controller, stage canvas with its menu manager) loaded from the game's assets, driven by the
// state broadcasts and by presses on the panels' buttons.
#include "stage_ui/StagePanelsFixture.h"

#include "audio/SoundEffectManager.h"
#include "flow/SceneAssetsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "stage_ui/GameOver.h"
#include "stage_ui/StageChanceManager.h"
#include "stage_ui/StageClearManager.h"
#include "stage_ui/StagePrepareManager.h"
#include "stage_ui/WindowUISetting.h"

#include "platform/core/SceneManager.h"
#include "support/Printers.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tankrank;

namespace stage_ui_testing {

class StagePanels : public StagePanelsFixture {
protected:
    /// The empty stage opened directly, with `countDown` seconds on its count-downs and a tank left
    /// (so that the stage does not end by itself).
    void OpenStage(int countDown = 3) {
        ASSERT_TRUE(engine.LoadSceneNow("stage_empty"));
        game = SimpleGame::Instance.get();
        ASSERT_NE(game, nullptr);
        game->countDown = countDown;
        engine.Frame(1.0 / 60);  // everything starts; the prepare panel takes the countdown
        game->tankCount = 1;
        states.clear();
        sub = GameManager::OnStateChange.Subscribe([this](GameState s, float) { states.push_back(s); });
    }
    /// Frames until `remaining` seconds are left of a countdown that had `total` when it began
    /// `elapsedFrames` frames ago.
    void FramesUntil(float total, float remaining, int& elapsedFrames) {
        const int target = static_cast<int>(std::ceil((total - remaining) * 60 - 1e-3));
        engine.RunFrames(target - elapsedFrames);
        elapsedFrames = target;
    }
    [[nodiscard]] static bool VictoryOrFailSounding() {
        return SoundEffectManager::Instance && SoundEffectManager::Instance->_soundeffect &&
               SoundEffectManager::Instance->_soundeffect->isPlaying();
    }
    Models::Player& Player() { return *Game::World()->Player(); }

    SimpleGame* game = nullptr;
    std::vector<GameState> states;
    engine::Connection sub;
};

TEST_F(StagePanels, AStageOpenedDirectlyShowsOnlyThePrepareWithRankAndStageName) {
    OpenStage();
    EXPECT_EQ(Flow().State, GameState::StagePrepareUI);
    EXPECT_TRUE(Shown("Canvas/PanelPrepare"));
    for (const char* hidden :
         {"Canvas/PanelChance", "Canvas/PanelClear", "Canvas/PanelFail", "Canvas/WindowSetting", "Canvas/WindowRankUp"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(TextOf("Canvas/PanelPrepare/Card/RankBox/text_rank"), "青铜三");
    EXPECT_EQ(TextOf("Canvas/PanelPrepare/Card/Ribbon/text_stage"), game->Stage_Name());
    // Drawing order: the panels, then the settings window, then the rank window on top.
    std::vector<std::string> order;
    for (engine::Transform* c : At("Canvas")->transform.children()) order.push_back(c->gameObject().name);
    const std::vector<std::string> tail(order.end() - 6, order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"PanelPrepare", "PanelChance", "PanelClear", "PanelFail", "WindowSetting",
                                              "WindowRankUp"}));
}

TEST_F(StagePanels, CountdownsShowWholeSecondsAndEndBelowZero) {
    struct Step {
        float remaining;
        const char* prepare;
        const char* chance;
    };
    const std::vector<Step> steps = {{4.6f, "5", "05"}, {4.4f, "4", "04"}, {1.4f, "1", "01"}, {0.4f, "0", "00"}};

    OpenStage(5);
    int frames = 1;
    for (const Step& s : steps) {
        FramesUntil(5, s.remaining, frames);
        EXPECT_EQ(TextOf("Canvas/PanelPrepare/Card/Countdown/text_cd"), s.prepare) << s.remaining;
        EXPECT_EQ(Flow().State, GameState::StagePrepareUI);
    }
    FramesUntil(5, -0.01f, frames);
    EXPECT_EQ(Flow().State, GameState::StageInProgress);
    EXPECT_FALSE(Shown("Canvas/PanelPrepare"));

    // The second chance: its initial text during the reveal's wait, then the same steps.
    Broadcast(GameState::StageChancesUI, 0);
    EXPECT_EQ(TextOf("Canvas/PanelChance/Card/Timer/text_timer"), "05");
    engine.Frame(1.0 / 60);  // the reveal
    ASSERT_TRUE(At("Canvas/PanelChance")->GetComponent<StageChanceManager>()->starTimer);
    frames = 0;
    for (const Step& s : steps) {
        FramesUntil(5, s.remaining, frames);
        EXPECT_EQ(TextOf("Canvas/PanelChance/Card/Timer/text_timer"), s.chance) << s.remaining;
    }
    FramesUntil(5, -0.01f, frames);
    EXPECT_EQ(Flow().State, GameState::StageFailUI);
}

TEST_F(StagePanels, ZeroCountdownWaitsForTheAdvertAndANegativeOneStartsPlayAtOnce) {
    OpenStage(0);
    engine.RunSeconds(10);
    EXPECT_EQ(Flow().State, GameState::StagePrepareUI);
    EXPECT_EQ(TextOf("Canvas/PanelPrepare/Card/Countdown/text_cd"), "0");
    Broadcast(GameState::StageChancesUI, 0);
    engine.RunSeconds(10);
    EXPECT_EQ(Flow().State, GameState::StageChancesUI);  // the offer never runs out

    ASSERT_TRUE(engine.LoadSceneNow("stage_empty"));
    SimpleGame::Instance->countDown = -2;
    Broadcast(GameState::StagePrepareUI, 0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Flow().State, GameState::StageInProgress);
}

TEST_F(StagePanels, AdvertButtonsGrantOnceThenStayDisabled) {
    OpenStage();
    auto* prepare = At("Canvas/PanelPrepare")->GetComponent<StagePrepareManager>();
    Click("Canvas/PanelPrepare/Card/btn_ads");
    EXPECT_EQ(Flow().State, GameState::StageInProgress);
    EXPECT_FALSE(prepare->_adsButton->interactable);
    EXPECT_FALSE(prepare->_diamondButton->interactable);
    // The loot lands in the stage where the panel says, not at the panel's place on the canvas.
    std::vector<engine::GameObject*> drops;
    for (engine::GameObject* root : engine.Roots())
        if (root->name.rfind("DroppedLoot", 0) == 0) drops.push_back(root);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0]->transform.position().x, prepare->lootDropPoint.x, 1e-4f);
    EXPECT_NEAR(drops[0]->transform.position().y, prepare->lootDropPoint.y, 1e-4f);
    prepare->OnAdsClickAction();  // a second press in the same frame grants nothing more
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::StageInProgress), 1);

    game->shootingCount = 0;
    Broadcast(GameState::StageChancesUI, 0);
    engine.Frame(1.0 / 60);
    Click("Canvas/PanelChance/Card/btn_ads");
    EXPECT_EQ(game->shootingCount, 1);
    EXPECT_TRUE(game->chanceUsed);
    EXPECT_EQ(Flow().State, GameState::StageInProgress);
    EXPECT_FALSE(Shown("Canvas/PanelChance"));
    EXPECT_FALSE(At("Canvas/PanelChance")->GetComponent<StageChanceManager>()->btn_ads->interactable);
}

TEST_F(StagePanels, ClearShowsTheAwardAndItsStarsAndRecordsTheWinAtTheReveal) {
    OpenStage();
    Broadcast(GameState::StageInProgress, 0);
    game->tankCount = 1;
    game->shootingCount = 2;
    game->badgeCount = 3;
    game->UpdateTankCount();  // the last tank falls: cleared, one shot taken off
    EXPECT_EQ(Flow().State, GameState::StageClearUI);
    EXPECT_EQ(TextOf("Canvas/PanelClear/Card/Badges/text_badge"), "4");  // 3 + 2 - 1
    EXPECT_TRUE(Shown("Canvas/PanelClear/Card/Stars/Star1/filled"));
    EXPECT_TRUE(Shown("Canvas/PanelClear/Card/Stars/Star2/filled"));
    EXPECT_TRUE(Shown("Canvas/PanelClear/Card/Stars/Star3/filled"));
    EXPECT_EQ(At("Canvas/PanelClear")->transform.localScale.x, 0);  // waiting for its reveal
    EXPECT_EQ(SimpleGame::winStreak, 0);

    engine.RunSeconds(4.1);
    EXPECT_EQ(At("Canvas/PanelClear")->transform.localScale.x, 1);
    EXPECT_EQ(SimpleGame::winStreak, 1);
    EXPECT_TRUE(VictoryOrFailSounding());
    engine.RunSeconds(1);
    EXPECT_EQ(TextOf("Canvas/PanelClear/Card/Badges/text_badge"), "4");  // counted up to the award
}

TEST_F(StagePanels, ARevealDroppedByAStateChangeOrALeftSceneNeverRuns) {
    OpenStage();
    Broadcast(GameState::StageClearUI, 4);
    engine.RunSeconds(2);
    Broadcast(GameState::StageInProgress, 0);
    Broadcast(GameState::StageFailUI, 4);
    engine.RunSeconds(2);
    GameManager::Instance->UpdateGameState(GameState::StageInProgress, 0);
    engine.RunSeconds(5);
    EXPECT_EQ(SimpleGame::winStreak, 0);
    EXPECT_EQ(SimpleGame::loseStreak, 0);
    EXPECT_FALSE(VictoryOrFailSounding());
    EXPECT_EQ(Player().Rank, Models::Rank::BronzeLow);

    // The scene is left while the fail panel waits: its reveal goes with it.
    Broadcast(GameState::StageFailUI, 1);
    engine::SceneManager::LoadScene("empty");
    engine.RunSeconds(2);
    EXPECT_EQ(engine.activeSceneName(), "empty");
    EXPECT_EQ(SimpleGame::loseStreak, 0);
}

TEST_F(StagePanels, ARepeatedBroadcastOfTheOwnStateRunsTheRevealTwice) {
    OpenStage();
    Player().Rank = Models::Rank::SilverHigh;
    Broadcast(GameState::StageClearUI, 1);
    Broadcast(GameState::StageClearUI, 1);
    engine.RunSeconds(1.2);
    EXPECT_EQ(Player().Rank, Models::Rank::GoldLow);  // two wins: promoted
    EXPECT_TRUE(Shown("Canvas/WindowRankUp"));
}

TEST_F(StagePanels, FailRecordsTheLossAndLowersTheRank) {
    OpenStage();
    Player().Rank = Models::Rank::GoldLow;
    Broadcast(GameState::StageFailUI, 4);
    engine.RunSeconds(3.9);
    EXPECT_EQ(Player().Rank, Models::Rank::GoldLow);
    engine.RunSeconds(0.2);
    EXPECT_EQ(Player().Rank, Models::Rank::SilverHigh);
    EXPECT_TRUE(Shown("Canvas/PanelFail"));
    EXPECT_TRUE(Shown("Canvas/WindowRankUp"));  // above the fail panel
    EXPECT_TRUE(VictoryOrFailSounding());
}

// A clear's numbers as the player sees them: the counters never show fewer than no shots, and the
// clear panel's total (the stage's grant, unchanged: badges plus the shots left, less one) is
// told in parts, the shots' part only when there is one.
TEST_F(StagePanels, AClearOnTheLastShotShowsNoShotsAndTheClearPanelExplainsTheGrant) {
    struct Case {
        int shotsBefore;  // the allowance when the last tank falls
        const char* shotsShown;
        const char* total;
        const char* breakdown;
    } cases[] = {
        {3, "2", "5", "坦克勋章 +3 · 剩余炮弹 +2"},
        {1, "0", "3", "坦克勋章 +3"},
        {0, "0", "2", "坦克勋章 +3 · 炮弹用尽 -1"},  // the second chance's shot, charged at its reload
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotsBefore);
        OpenStage();
        Broadcast(GameState::StageInProgress, 0);
        const int before = Player().Badge;
        game->shootingCount = c.shotsBefore;
        game->badgeCount = 3;
        game->UpdateTankCount();  // the last tank falls: cleared
        engine.RunSeconds(6);     // the reveal and the count-up
        ASSERT_TRUE(Shown("Canvas/PanelClear"));
        EXPECT_EQ(TextOf("Canvas/SafeAreaTop/TopUI/Shots/value"), c.shotsShown);
        EXPECT_EQ(TextOf("Canvas/PanelClear/Card/Badges/text_badge"), c.total);
        EXPECT_EQ(TextOf("Canvas/PanelClear/Card/text_breakdown"), c.breakdown);
        EXPECT_EQ(Player().Badge - before, std::stoi(c.total)) << "what the panel shows is what the player got";
    }
}

TEST_F(StagePanels, NextPressedTwiceInOneFrameLoadsOneStage) {
    OpenStage();
    for (Models::Rank r : Models::kAllRanks) SceneAssetsManager::Instance->Pool(r)->assign({"stage_empty"});
    engine.RunSeconds(3.2);  // the prepare countdown has run out: play
    ASSERT_EQ(Flow().State, GameState::StageInProgress);
    Broadcast(GameState::StageClearUI, 0);
    engine.Frame(1.0 / 60);
    states.clear();
    auto* clear = At("Canvas/PanelClear")->GetComponent<StageClearManager>();
    clear->GetNextLevel();
    clear->GetNextLevel();
    GameManager::Instance->NextStage();  // any other way in, in the same frame
    EXPECT_EQ(states, (std::vector<GameState>{GameState::StagePrepareUI}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "stage_empty");
    engine.Frame(1.0 / 60);
    // The new stage's own panels, fresh; the old prepare panel, shown again by the broadcast
    // while its scene was being left, did not start play with its spent countdown.
    EXPECT_EQ(Flow().State, GameState::StagePrepareUI);
    EXPECT_TRUE(Shown("Canvas/PanelPrepare"));
}

TEST_F(StagePanels, LeavingThroughTheSettingsWindowGoesHomeWithoutAStreakUpdate) {
    OpenStage();
    Broadcast(GameState::StageInProgress, 0);
    game->UpdateTankCount();  // cleared: the clear panel waits four seconds
    Click("Canvas/SafeAreaTop/TopUI/btn_setting");
    ASSERT_TRUE(Shown("Canvas/WindowSetting/Card/btn_exitLevel"));
    EXPECT_FALSE(Shown("Canvas/WindowSetting/Card/btn_exitApp"));
    Click("Canvas/WindowSetting/Card/btn_exitLevel");
    engine.RunSeconds(5);
    EXPECT_EQ(engine.activeSceneName(), "home");
    EXPECT_EQ(Flow().State, GameState::InMainMenu);
    EXPECT_EQ(SimpleGame::winStreak, 0);
    EXPECT_FALSE(log.Contains("1, 0"));
}

}  // namespace stage_ui_testing

namespace stage_ui_testing {

TEST_F(StagePanels, GameOverRestartsTheRunningStageFromScratch) {
    OpenStage();
    engine::GameObject* panel = engine::GameObject::Create("GameOver", &At("Canvas")->transform);
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {400, 200};
    panel->AddComponent<engine::Image>();
    auto* button = panel->AddComponent<engine::Button>();
    panel->SetActive(false);
    panel->AddComponent<GameOver>()->_nextStage = button;
    panel->SetActive(true);
    const std::string name = game->Stage_Name();
    game->shootingCount = 0;
    game->SetStage_Name("played");
    Click("Canvas/GameOver");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "stage_empty");
    ASSERT_NE(SimpleGame::Instance.get(), nullptr);
    EXPECT_EQ(SimpleGame::Instance->Stage_Name(), name);  // a fresh controller
    EXPECT_EQ(SimpleGame::Instance->shootingCount, 3);
}

}  // namespace stage_ui_testing

namespace stage_ui_testing {

// A restart after the fail panel has recorded the loss is a fresh stage: it opens on its prepare
// panel and counts down into play, and the loss is recorded once (one rank down, not two).
TEST_F(StagePanels, ARestartAfterAFailIsAFreshStageAndRecordsNoSecondLoss) {
    OpenStage();
    Player().Rank = Models::Rank::GoldLow;
    Broadcast(GameState::StageFailUI, 4);
    engine.RunSeconds(4.2);
    ASSERT_EQ(Player().Rank, Models::Rank::SilverHigh);
    ASSERT_TRUE(Shown("Canvas/PanelFail"));
    const int losses = log.Count("0, 1");

    engine::GameObject::Create("Restart")->AddComponent<GameOver>()->ResetScene();
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "stage_empty");
    EXPECT_EQ(Flow().State, GameState::StagePrepareUI);
    EXPECT_TRUE(Shown("Canvas/PanelPrepare"));
    EXPECT_FALSE(Shown("Canvas/PanelFail"));
    engine.RunSeconds(6);
    EXPECT_EQ(Flow().State, GameState::StageInProgress);  // the countdown ran out into play
    EXPECT_FALSE(Shown("Canvas/PanelFail"));
    EXPECT_EQ(Player().Rank, Models::Rank::SilverHigh);
    EXPECT_EQ(log.Count("0, 1"), losses);
}

}  // namespace stage_ui_testing
