/*
 * Checks how a stage scene is picked from a rank's pool of names and what happens when the pool is
 * empty, the rank is outside the table or the scene cannot be loaded. The fixture owns an engine
 * with one manager component and counts loaded scenes by name through a subscription. Tests fill a
 * pool, ask for a scene and run a frame before they look at the counts, the active scene, the
 * toast or the log.
 */
#include "flow/SceneAssetsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Random.h"
#include "platform/ui/Toast.h"
#include "support/ProfileTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace tankrank;

namespace {

class SceneAssetsManagerTest : public ::testing::Test {
protected:
    // The body runs after all the members below are constructed, so the engine exists and the
    // handler may write to loads.
    SceneAssetsManagerTest() {
        stages = engine::GameObject::Create("SceneAssetsManager")->AddComponent<SceneAssetsManager>();
        loaded = engine.sceneLoaded.Subscribe([this](const std::string& name) { ++loads[name]; });
    }
    profile_test::DataDir dir;  // the stage scenes carry a bootstrap of their own
    engine::Engine engine;
    SceneAssetsManager* stages = nullptr;
    engine::Connection loaded;
    std::map<std::string, int> loads;
};

TEST_F(SceneAssetsManagerTest, PoolOfOneNameAlwaysLoadsThatName) {
    stages->tier_masterMid = {"empty"};
    for (int i = 0; i < 5; ++i) {
        stages->LoadScene(Models::Rank::MasterMid);
        engine.Frame(1.0 / 60);
    }
    // Comparing the whole map also fails the test if any other scene was loaded.
    EXPECT_EQ(loads, (std::map<std::string, int>{{"empty", 5}}));
}

TEST_F(SceneAssetsManagerTest, AStageThatCannotBeLoadedLeavesThePlayerWhereTheyAreAndSaysSo) {
    ASSERT_TRUE(engine.LoadSceneNow("empty"));
    engine::Log::Capture log;
    // Another scene that fails is not the stage's business.
    engine::SceneManager::LoadScene("nowhere");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine::Toast::Current(), "");

    stages->tier_goldLow = {"stage_nowhere"};
    stages->LoadScene(Models::Rank::GoldLow);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "empty");
    EXPECT_EQ(engine::Toast::Current(), SceneAssetsManager::kLoadFailedToast);
    EXPECT_TRUE(log.Contains("Stage scene 'stage_nowhere' cannot be loaded: staying on the current scene"));

    // The next draw that works goes ahead as usual.
    stages->tier_goldLow = {"stage_empty"};
    stages->LoadScene(Models::Rank::GoldLow);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), "stage_empty");
}

TEST_F(SceneAssetsManagerTest, NameListedTwiceIsDrawnTwiceAsOften) {
    engine::Random::InitState(20240601);
    // Two of the three entries are "empty", so about 1000 of 1500 draws should pick it, a ratio of
    // 2. The bounds below accept 945 to 1045.
    stages->tier_bronzeLow = {"empty", "stage_empty", "empty"};
    for (int i = 0; i < 1500; ++i) {
        stages->LoadScene(Models::Rank::BronzeLow);
        engine.Frame(1.0 / 60);
    }
    ASSERT_EQ(loads["empty"] + loads["stage_empty"], 1500);
    const double ratio = double(loads["empty"]) / loads["stage_empty"];
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.3);
    EXPECT_EQ(SceneAssetsManager::Instance.get(), stages) << "the stage scene's copy never replaces the first";
}

// The rank is a plain int so that the cases can include values with no pool.
struct NoStage {
    int rank;
    const char* line;
};

void PrintTo(const NoStage& c, std::ostream* os) { *os << "rank " << c.rank; }

class NoStageTable : public SceneAssetsManagerTest, public ::testing::WithParamInterface<NoStage> {};

TEST_P(NoStageTable, StaysOnTheCurrentSceneAndLogsTheRank) {
    // With the other pools filled, a wrong fallback to another rank would load "empty" and show up
    // in loads.
    for (Models::Rank r : Models::kAllRanks)
        if (r != Models::Rank::BronzeMid) stages->Pool(r)->assign({"empty"});
    engine.LoadSceneNow("empty");
    // Forgets the load just made, so only the one under test can count.
    loads.clear();
    engine::Log::Capture log;
    stages->LoadScene(static_cast<Models::Rank>(GetParam().rank));
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(engine.activeSceneName(), "empty");
    EXPECT_TRUE(log.Contains(GetParam().line)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    SceneAssetsManager, NoStageTable,
    ::testing::Values(NoStage{1, "No stage scene for rank 1 (BronzeMid): staying on the current scene"},
                      NoStage{20, "No stage scene for rank 20 (20): staying on the current scene"},
                      NoStage{-1, "No stage scene for rank -1 (-1): staying on the current scene"}),
    [](const auto& test) {
        // Test names cannot hold a minus sign, so -1 becomes "rankMinus1".
        const int rank = test.param.rank;
        return (rank < 0 ? "rankMinus" : "rank") + std::to_string(rank < 0 ? -rank : rank);
    });

}  // namespace
