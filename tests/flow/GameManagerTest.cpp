/*
 * Checks the service that holds the game's state, broadcasts each change and moves between scenes.
 * Two subscribers write every broadcast into one list with the scene active at that moment, so a
 * test can compare order, arguments and timing in a single step. The tests cover the first
 * broadcast, repeated and invalid states, scene changes, the joystick, saving on quit and a
 * duplicate service. Scene loads take effect on the next frame, so tests run one before looking at
 * the new scene.
 */
#include "flow/GameManager.h"
#include "flow/SceneAssetsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/ProfileTestKit.h"
#include "turret/MobileJoystick.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using profile_test::MakeGame;
using profile_test::ThePlayer;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Two subscribers are needed to show that handlers run in the order they subscribed.
        first = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { Record("a", s, d); });
        second = GameManager::OnStateChange.Subscribe([this](GameState s, float d) { Record("b", s, d); });
    }
    void Record(const char* who, GameState s, float d) {
        // An entry reads name, state number, delay, scene. With no scene loaded the name is empty,
        // so the entry ends in a space, as in "a 2 0 ".
        calls.push_back(fmt::format("{} {} {} {}", who, static_cast<int>(s), d, engine.activeSceneName()));
    }
    // Declared before the engine, so the folder exists first and is removed only after the engine
    // is gone.
    profile_test::DataDir dir;
    engine::Engine engine;
    GameManager* manager = nullptr;
    engine::Connection first, second;
    std::vector<std::string> calls;
};

TEST_F(GameManagerTest, StartBroadcastsTheSceneSetState) {
    // Set before the first frame, as a scene would, so the start broadcasts this value and not a
    // default.
    manager->State = GameState::StageInProgress;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 2 0 ", "b 2 0 "}));
}

TEST_F(GameManagerTest, BroadcastsInSubscriptionOrderAndAgainForTheCurrentState) {
    engine.Frame(1.0 / 60);
    calls.clear();
    manager->UpdateGameState(GameState::StageClearUI, 4);
    manager->UpdateGameState(GameState::StageClearUI, 4);
    // Setting the state it already has is broadcast again; repeats are not filtered out.
    EXPECT_EQ(calls, (std::vector<std::string>{"a 5 4 ", "b 5 4 ", "a 5 4 ", "b 5 4 "}));
}

TEST_F(GameManagerTest, OutOfRangeStateIsStoredThenRefusedNamingGameStateWithoutHandlers) {
    engine.Frame(1.0 / 60);
    calls.clear();
    try {
        manager->UpdateGameState(static_cast<GameState>(7), 0);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("gameState"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos) << e.what();
    }
    EXPECT_EQ(static_cast<int>(manager->State), 7);
    // The refusal comes before the broadcast, so no handler sees the invalid state even though it
    // has been stored.
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameManagerTest, NextStageBroadcastsPrepareFirstThenLoadsFromThePoolOfTheCurrentRank) {
    auto* stages = engine::GameObject::Create("SceneAssetsManager")->AddComponent<SceneAssetsManager>();
    // Every pool gets "empty" and only tier_goldLow gets "stage_empty", so the name of the loaded
    // scene tells which pool was used.
    for (Models::Rank r : Models::kAllRanks) stages->Pool(r)->assign({"empty"});
    stages->tier_goldLow = {"stage_empty"};
    MakeGame();
    engine.Frame(1.0 / 60);
    ThePlayer().Rank = Models::Rank::SilverHigh;
    ThePlayer().SetRank(+1);  // promoted: the next stage comes from tier_goldLow
    engine.LoadSceneNow("empty");
    calls.clear();

    manager->NextStage();
    // The broadcast still names the old scene, which proves it went out before the load.
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1 0 empty", "b 1 0 empty"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "stage_empty");

    // The stage scene's own copies of the services are gone; the first ones keep their state.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(GameManager::Instance.get(), manager);
    EXPECT_EQ(manager->State, GameState::StagePrepareUI);
    EXPECT_EQ(SceneAssetsManager::Instance.get(), stages);
    EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Game>().size(), 1u);
    calls.clear();
    manager->UpdateGameState(GameState::StageInProgress, 0);
    // One broadcast reaches both subscribers, so the scene change has neither dropped nor doubled
    // them.
    EXPECT_EQ(calls.size(), 2u);  // the subscribers stay
}

TEST_F(GameManagerTest, HomeSceneBroadcastsToTheSceneBeingLeftThenLoadsHome) {
    MakeGame();
    engine.LoadSceneNow("empty");
    engine.Frame(1.0 / 60);
    calls.clear();
    manager->HomeScene();
    // State 0 is announced while "empty" is still active, so the scene being left can react to it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a 0 0 empty", "b 0 0 empty"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "home");
}

TEST_F(GameManagerTest, HandleStageClearShowsAndHidesTheWholeJoystick) {
    engine::GameObject* joystick = engine::GameObject::Create("Joystick");
    // The component sits on a child, yet it is the parent that must be switched, or the rest of
    // the joystick would stay visible.
    engine::GameObject::Create("Knob", &joystick->transform)->AddComponent<MobileJoystick>();
    manager->HandleStageClear(false);
    EXPECT_FALSE(joystick->activeSelf());
    // The joystick is inactive by now, so it must still be reachable in order to be shown again.
    manager->HandleStageClear(true);
    EXPECT_TRUE(joystick->activeSelf());
}

TEST_F(GameManagerTest, QuittingWritesTheCurrentProfile) {
    MakeGame();
    engine.Frame(1.0 / 60);
    ThePlayer().AddBadge(4);
    ThePlayer().Avatar = 2;
    // Nothing has been saved explicitly, so the badge and avatar changes can only reach the file
    // through the shutdown.
    engine.Shutdown();
    // The whole text is compared, so field order and the compact form count as well as the values.
    EXPECT_EQ(dir.ReadSave(),
              R"({"Uid":"p001","Name":"玩家","Nationality":"China","Badge":4,"Rank":0,"Gender":0,"Avatar":2})");
}

TEST_F(GameManagerTest, SecondServiceIsDestroyedBeforeItStarts) {
    engine.Frame(1.0 / 60);
    manager->UpdateGameState(GameState::StageFailUI, 4);
    calls.clear();
    auto* copy = engine::GameObject::Create("GameManager (copy)")->AddComponent<GameManager>();
    // A state unlike the first service's, so a broadcast or an overwrite by the copy would show.
    copy->State = GameState::StageInProgress;
    engine.RunFrames(2);
    EXPECT_TRUE(calls.empty()) << "the copy never starts, so never broadcasts";
    EXPECT_EQ(GameManager::Instance.get(), manager);
    EXPECT_EQ(manager->State, GameState::StageFailUI);
    // The copy's object is gone as well, not just its component.
    EXPECT_EQ(engine::GameObject::Find("GameManager (copy)"), nullptr);
}

}  // namespace
