/*
 * Checks how SimpleGame turns its counters into a clear, a second chance or a fail, and what each
 * grants in badges, stars and rank. The fixture records broadcasts as short strings; a state entry
 * holds the state's number and the float sent with it, so "5 4" is a clear, "6 4" a fail and "3 0"
 * the offered chance. Most outcome tests run the first frame through StartStage, overwrite the
 * counters with Set, then call an update method and compare the recorded lists. Set has to follow
 * StartStage, because the first frame counts the tanks itself.
 */
#include "enemy/Damagable.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "stage/SimpleGame.h"
#include "support/CaseName.h"
#include "support/ProfileTestKit.h"
#include "turret/MobileJoystick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using profile_test::MakeGame;
using profile_test::ThePlayer;

namespace {

// A running stage: bootstrap, game flow in StageInProgress, a joystick and the controller, with
// every broadcast recorded.
class SimpleGameTest : public ::testing::Test {
protected:
    SimpleGameTest() {
        MakeGame();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->State = GameState::StageInProgress;
        joystick = engine::GameObject::Create("Joystick");
        // The MobileJoystick sits on the child, while the tests check that its parent is what gets
        // switched off when the stage ends.
        engine::GameObject::Create("Knob", &joystick->transform)->AddComponent<MobileJoystick>();
        game = engine::GameObject::Create("SimpleGame")->AddComponent<SimpleGame>();
        // The streaks are static and outlive a test, so without this reset one test's wins or
        // losses would move the rank in the next.
        SimpleGame::winStreak = SimpleGame::loseStreak = 0;
        subs.push_back(SimpleGame::Top_UI.Subscribe(
            [this](int t, int s, int b, int a) { counters.push_back(fmt::format("{} {} {} {}", t, s, b, a)); }));
        subs.push_back(SimpleGame::StarOne.Subscribe([this](bool v) { stars.push_back(v ? "1+" : "1-"); }));
        subs.push_back(SimpleGame::StarTwo.Subscribe([this](bool v) { stars.push_back(v ? "2+" : "2-"); }));
        subs.push_back(SimpleGame::StarThree.Subscribe([this](bool v) { stars.push_back(v ? "3+" : "3-"); }));
        subs.push_back(GameManager::OnStateChange.Subscribe(
            [this](GameState s, float d) { states.push_back(fmt::format("{} {}", static_cast<int>(s), d)); }));
    }
    /// Starts everything, then forgets the start's broadcasts.
    void StartStage(int tanks) {
        // Default entries are enough, since their number gives the tank count on the first frame.
        game->_enemyComp.resize(static_cast<size_t>(tanks));
        engine.Frame(1.0 / 60);
        // The stars list is not cleared here, so the exact star lists expected later also prove
        // that the start sends no star.
        counters.clear();
        states.clear();
        log.Clear();
    }
    // Writes the fields directly, so nothing is broadcast or decided until the next update call.
    void Set(int tanks, int shots, int badges, int animals) {
        game->tankCount = tanks;
        game->shootingCount = shots;
        game->badgeCount = badges;
        game->animalCount = animals;
    }

    // Members are built in this order and destroyed in reverse, so the data directory and the log
    // capture exist before the engine and outlive it.
    profile_test::DataDir dir;
    engine::Log::Capture log;
    engine::Engine engine;
    GameManager* manager = nullptr;
    engine::GameObject* joystick = nullptr;
    SimpleGame* game = nullptr;
    std::vector<engine::Connection> subs;
    std::vector<std::string> counters, stars, states;
};

TEST_F(SimpleGameTest, StageStartCountsEntriesBroadcastsAndRemembersAnimalChances) {
    game->_enemyComp.resize(2);
    game->_enemyCounterComp.resize(1);
    game->animalCount = 2;
    game->chanceUsed = true;
    engine.Frame(1.0 / 60);
    // Both lists count: 2 entries plus 1 counter-attacking entry make 3 tanks.
    EXPECT_EQ(game->tankCount, 3);
    EXPECT_EQ(counters, std::vector<std::string>{"3 3 0 2"});
    EXPECT_EQ(game->InitAnimalCount, 2);
    EXPECT_FALSE(game->chanceUsed);
    EXPECT_EQ(states, std::vector<std::string>{"2 0"}) << "the start decides nothing";
    EXPECT_EQ(SimpleGame::Instance.get(), game);
}

TEST_F(SimpleGameTest, StageWithoutEntriesIsClearedByTheFirstCounterChange) {
    StartStage(0);
    // Adding 0 badges changes no number, yet the call still checks the outcome, and 0 tanks is a
    // clear.
    game->UpdateBadgeCount(0);
    EXPECT_EQ(states, std::vector<std::string>{"5 4"});
}

// One row of the clear table: granted is badges + shots - 1 and shotsAfter is shots - 1, so 3
// shots and 2 badges grant 4 and leave 2.
struct Clear {
    int shots;  ///< when the last tank falls
    int badges;
    int granted;
    int shotsAfter;
    bool starTwo;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the same namespace as
// Clear.
void PrintTo(const Clear& c, std::ostream* os) { *os << c.shots << " shots left, " << c.badges << " badges"; }

class ClearTable : public SimpleGameTest, public ::testing::WithParamInterface<Clear> {};

TEST_P(ClearTable, GrantsBadgesPlusShotsLeftLessOne) {
    const Clear& c = GetParam();
    StartStage(1);
    Set(1, c.shots, c.badges, 3);
    game->UpdateTankCount();

    EXPECT_EQ(states, std::vector<std::string>{"5 4"});
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_EQ(ThePlayer().Badge, c.granted);
    EXPECT_EQ(game->shootingCount, c.shotsAfter);
    // Two broadcasts are expected: the tank's fall with the shots untouched, then the shot taken
    // off. The first row gives "0 3 2 3", then "0 2 2 3".
    EXPECT_EQ(counters, (std::vector<std::string>{fmt::format("0 {} {} 3", c.shots, c.badges),
                                                  fmt::format("0 {} {} 3", c.shotsAfter, c.badges)}));
    EXPECT_EQ(stars, (std::vector<std::string>{"1+", c.starTwo ? "2+" : "2-", "3+"}));
    EXPECT_TRUE(log.Contains("Stage Complete"));
    // The logged number is the stage's own badge count, 2 in the first row, not the 4 granted to
    // the player.
    EXPECT_TRUE(log.Contains(fmt::format("最终勋章数目：{}", c.badges)));
    EXPECT_TRUE(log.Contains(fmt::format("剩余可乐： {}", c.shotsAfter)));
}

INSTANTIATE_TEST_SUITE_P(SimpleGame, ClearTable,
                         ::testing::Values(Clear{3, 2, 4, 2, true}, Clear{1, 2, 2, 0, false},
                                           Clear{0, 2, 1, -1, false}),  // last shot: one badge taken back
                         test_support::PrintedName());

TEST_F(SimpleGameTest, NegativeTankCountClearsWithoutStarOne) {
    StartStage(0);
    Set(0, 2, 0, 3);
    // Takes the count from 0 to -1. That still clears, but star one, given at 0 in the clear
    // table, is withheld.
    game->UpdateTankCount();
    EXPECT_EQ(states, std::vector<std::string>{"5 4"});
    EXPECT_EQ(stars, (std::vector<std::string>{"1-", "2+", "3+"}));
}

TEST_F(SimpleGameTest, ClearIsDecidedOnlyOnce) {
    StartStage(2);
    Set(1, 3, 0, 3);
    game->UpdateTankCount();
    // The clear has already granted 0 + 3 - 1 = 2 badges; a badge arriving later must neither
    // clear again nor add to the player's total.
    game->UpdateBadgeCount(1);
    EXPECT_EQ(states, std::vector<std::string>{"5 4"});
    EXPECT_EQ(ThePlayer().Badge, 2);
}

TEST_F(SimpleGameTest, OutOfShotsOffersTheChanceFirstAndFailsAfterIt) {
    StartStage(2);
    Set(2, 1, 3, 3);
    // The last shot goes from 1 to 0 with the chance unused, so the stage is only interrupted: no
    // badges are granted and the joystick stays on.
    game->UpdateShootingCount();
    EXPECT_EQ(states, std::vector<std::string>{"3 0"});
    EXPECT_EQ(ThePlayer().Badge, 0);
    EXPECT_TRUE(joystick->activeSelf());

    // The second-chance panel's advert: one more shot, back to play.
    game->SetBool();
    game->IncreaseShootingCount(1);
    manager->UpdateGameState(GameState::StageInProgress, 0);
    // Drops the offer and anything the return to play sent, leaving only the fail to compare.
    states.clear();
    game->UpdateShootingCount();
    EXPECT_EQ(states, std::vector<std::string>{"6 4"});
    EXPECT_TRUE(log.Contains("Game Over!"));
    // A fail grants the stage's 3 badges as they are; the "shots less one" term belongs to a
    // clear.
    EXPECT_EQ(ThePlayer().Badge, 3);
    EXPECT_FALSE(joystick->activeSelf());
    // The stars are sent twice, once with the offer and once with the fail.
    EXPECT_EQ(stars, (std::vector<std::string>{"1-", "2-", "3+", "1-", "2-", "3+"}));
}

TEST_F(SimpleGameTest, OutOfShotsWinsOverOutOfAnimals) {
    StartStage(2);
    Set(2, 1, 0, 0);
    // Shots and animals both stand at 0 here, and the only state change is the offer, not the
    // animal fail.
    game->UpdateShootingCount();
    EXPECT_EQ(states, std::vector<std::string>{"3 0"});
}

TEST_F(SimpleGameTest, SpentAnimalChancesFailAndGrantTheBadges) {
    StartStage(2);
    Set(2, 2, -2, 1);
    // The last animal chance goes from 1 to 0 and fails at once: no second chance is offered,
    // though none was used. The negative badge count is granted unclamped.
    game->UpdateAnimalChanceCount();
    EXPECT_EQ(states, std::vector<std::string>{"6 4"});
    EXPECT_EQ(ThePlayer().Badge, -2);
    EXPECT_TRUE(log.Contains("-2"));
    EXPECT_TRUE(log.Contains("不要滥杀动物！"));
    EXPECT_EQ(stars, (std::vector<std::string>{"1-", "2+", "3-"}));
}

TEST_F(SimpleGameTest, ClearAfterARequestedFailGrantsTheBadgesAgain) {
    StartStage(1);
    Set(1, 3, 2, 1);
    game->UpdateAnimalChanceCount();  // fail: 2 badges
    game->UpdateTankCount();          // the last tank still falls: clear, 2 badges + 3 - 1 shots
    EXPECT_EQ(states, (std::vector<std::string>{"6 4", "5 4"}));
    EXPECT_EQ(ThePlayer().Badge, 2 + 2 + 2);
}

TEST_F(SimpleGameTest, IncreaseShootingCountNeverEndsTheStage) {
    StartStage(2);
    Set(2, 0, 0, 3);
    // Adding 0 leaves the shots at 0, which would end play through UpdateShootingCount; this path
    // only broadcasts the counters.
    game->IncreaseShootingCount(0);
    EXPECT_EQ(counters, std::vector<std::string>{"2 0 0 3"});
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(stars.empty());
}

TEST_F(SimpleGameTest, ShotsNeverGoBelowZeroByTheTurret) {
    StartStage(2);
    Set(2, 0, 0, 3);
    // This path stops at 0, whereas a clear with no shots left takes the count to -1.
    game->UpdateShootingCount();
    EXPECT_EQ(game->shootingCount, 0);
}

// One CheckStreak call: the streaks before it, the win and loss passed in, the rank change in
// steps, and the streaks left. Two wins in a row promote, a single loss demotes, and either move
// sets both streaks to 0.
struct Streak {
    int winBefore, loseBefore;
    int win, lose;
    int rankStep;
    int winAfter, loseAfter;
};

void PrintTo(const Streak& c, std::ostream* os) {
    *os << c.winBefore << " wins " << c.loseBefore << " losses then a " << (c.win > 0 ? "win" : "loss");
}

class StreakTable : public SimpleGameTest, public ::testing::WithParamInterface<Streak> {};

TEST_P(StreakTable, MovesTheRankAndResetsTheStreaks) {
    const Streak& c = GetParam();
    engine.Frame(1.0 / 60);
    ThePlayer().Rank = Models::Rank::GoldMid;
    SimpleGame::winStreak = c.winBefore;
    SimpleGame::loseStreak = c.loseBefore;
    game->CheckStreak(c.win, c.lose);
    EXPECT_EQ(static_cast<int>(ThePlayer().Rank), static_cast<int>(Models::Rank::GoldMid) + c.rankStep);
    EXPECT_EQ(SimpleGame::winStreak, c.winAfter);
    EXPECT_EQ(SimpleGame::loseStreak, c.loseAfter);
}

INSTANTIATE_TEST_SUITE_P(SimpleGame, StreakTable,
                         ::testing::Values(Streak{0, 0, 1, 0, 0, 1, 0}, Streak{1, 0, 1, 0, +1, 0, 0},
                                           Streak{0, 0, 0, 1, -1, 0, 0}, Streak{1, 0, 0, 1, -1, 0, 0}),
                         test_support::PrintedName());

TEST_F(SimpleGameTest, ClearFailClearClearGoesOneDownThenOneUp) {
    engine.Frame(1.0 / 60);
    ThePlayer().Rank = Models::Rank::GoldMid;
    std::vector<Models::Rank> ranks;
    // The first win is wiped out by the loss, so the third result starts again at one win and only
    // the fourth promotes.
    for (auto [w, l] : {std::pair{1, 0}, {0, 1}, {1, 0}, {1, 0}}) {
        game->CheckStreak(w, l);
        ranks.push_back(ThePlayer().Rank);
    }
    using R = Models::Rank;
    EXPECT_EQ(ranks, (std::vector<R>{R::GoldMid, R::GoldLow, R::GoldLow, R::GoldMid}));
    // The streak is logged as it stood at two wins, before the promotion sets it back to 0.
    EXPECT_TRUE(log.Contains("2, 0"));
    EXPECT_TRUE(log.Contains("GoldMid")) << "the new rank is logged by name after a promotion";
}

}  // namespace

namespace {

// The last shot emptied the last tanks' health: the reload's outcome check comes before their
// two-second deaths end. No second chance (nor a fail) pops up in between; the deaths clear.
TEST_F(SimpleGameTest, OutOfShotsWhileEveryCountedTankIsDyingLeavesTheEndToTheTanks) {
    engine::GameObject* tmpl = engine::GameObject::Create("TankTemplate");
    tmpl->AddComponent<Damagable>()->health = 10;
    game->_tankPrefab = tmpl;
    game->shootingCount = 1;
    StartStage(2);
    std::vector<Damagable*> tanks;
    for (Damagable* d : engine.FindObjectsOfType<Damagable>()) tanks.push_back(d);
    ASSERT_EQ(tanks.size(), 3u);  // the template stands in the scene too, but is no stage tank
    // Relies on the template, created first, also being listed first; otherwise the health changes
    // below would hit the wrong object.
    tanks.erase(tanks.begin());

    tanks[0]->health = 0;  // one dying, one standing: the chance is offered as usual
    game->UpdateShootingCount();
    EXPECT_EQ(states, (std::vector<std::string>{"3 0"}));

    states.clear();
    // Set directly to return to play after the offer, without going through UpdateGameState.
    manager->State = GameState::StageInProgress;
    game->shootingCount = 1;
    // Health below 0 must count as dying just as 0 does.
    tanks[1]->health = -5;  // every counted tank dying
    game->UpdateShootingCount();
    EXPECT_TRUE(states.empty());
    game->chanceUsed = true;
    game->UpdateShootingCount();
    EXPECT_TRUE(states.empty());  // nor a fail after a used chance

    // The count goes from 2 to 1 to 0, and only the second report clears the stage.
    game->UpdateTankCount();
    game->UpdateTankCount();  // both deaths reported
    EXPECT_EQ(states, (std::vector<std::string>{"5 4"}));
}

}  // namespace
