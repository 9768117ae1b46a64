// The stage start of the controller: counting, first broadcast and dressing the tanks from their
// definitions, with the game's own templates and definitions.
#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "enemy/TankBadgeDrop.h"
#include "enemy/TankObject.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/EnemyAdvanceSO.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/SimpleGame.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"

#include <tuple>

using namespace tankrank;

using enemy_testing::EnemyFixture;

namespace {

// Each case calls Start once with its entries, which runs a single frame, and then inspects the
// recorded broadcasts and the tanks left in the scene.
class StageSpawningTest : public EnemyFixture {
protected:
    void Start(const std::string& entries, const std::string& counterEntries) {
        // Subscribed before Build, so a broadcast sent while the scene comes up is recorded too;
        // the cases read broadcasts.front() as the very first one.
        conn =
            SimpleGame::Top_UI.Subscribe([this](int t, int s, int b, int a) { broadcasts.emplace_back(t, s, b, a); });
        // Both arguments are spliced in as raw JSON, so each must be a complete array, with "[]"
        // for an empty list.
        Build(R"({"objects": [{"name": "SimpleGame", "components": [{"type": "SimpleGame",
            "_tankPrefab": "templates/enemy_tank_patrol.json", "_tankCounterPrefab": "templates/enemy_tank_counter.json",
            "_enemyComp": )" +
              entries + R"(, "_enemyCounterComp": )" + counterEntries + "}]}]}");
        engine.Frame(1.0 / 60.0);
    }
    std::vector<std::tuple<int, int, int, int>> broadcasts;
    // Holds the subscription whose lambda writes through this. Declared after broadcasts, so it is
    // destroyed before the vector it fills.
    engine::Connection conn;
};

}  // namespace

TEST_F(StageSpawningTest, BothListsEmptyCreatesNothingAndBroadcastsZeroTanks) {
    Start("[]", "[]");
    ASSERT_FALSE(broadcasts.empty());
    // The first value follows the number of entries: 0 here, 2 in the next case. The other three
    // stay 3, 0, 3, since the scene sets nothing else.
    EXPECT_EQ(broadcasts.front(), std::make_tuple(0, 3, 0, 3));
    EXPECT_EQ(SimpleGame::Instance->tankCount, 0);
    EXPECT_TRUE(engine::FindObjectsOfType<Damagable>().empty());
}

TEST_F(StageSpawningTest, TwoEntriesNamingOneDefinitionMakeTwoIndependentTanks) {
    Start(R"([{"_name": "a", "_enemySO": "data/enemies/patrol_heavy.json", "position": [-2, 3]},
              {"_name": "b", "_enemySO": "data/enemies/patrol_heavy.json", "position": [2.5, 4]}])",
          "[]");
    auto def = engine::AssetDatabase::Load<EnemyScriptableObject>("data/enemies/patrol_heavy.json");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(broadcasts.front(), std::make_tuple(2, 3, 0, 3));
    // The checks below rely on the tanks coming back in the order of their entries.
    auto tanks = engine::FindObjectsOfType<TankBadgeDrop>();
    ASSERT_EQ(tanks.size(), 2u);
    for (TankBadgeDrop* t : tanks) {
        // Compares pointers: both tanks hold the one loaded definition, not copies of it.
        EXPECT_EQ(t->_enemySO, def);
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->sprite, def->enemySprite);
        EXPECT_EQ(t->GetComponent<Patrolling>()->speed, def->enemySpeed);
        auto* health = t->GetComponent<Damagable>();
        EXPECT_EQ(health->MaxHealth, def->maxHealth);  // the start took the spawned health as full
        EXPECT_EQ(t->transform().position().z, 0.f);
    }
    // Placed at their entries (and patrolled one frame since).
    EXPECT_NEAR(tanks[0]->transform().position().x, -2.f, 0.05f);
    // Exact, because one frame of patrolling leaves y alone. The 0.05 allowed on x covers a speed
    // of up to 3 units per second at 1/60 s.
    EXPECT_EQ(tanks[0]->transform().position().y, 3.f);
    EXPECT_NEAR(tanks[1]->transform().position().x, 2.5f, 0.05f);
    EXPECT_EQ(tanks[1]->transform().position().y, 4.f);
    // Health belongs to the tank, not to the shared definition, so damage to the first must leave
    // the second full.
    tanks[0]->GetComponent<Damagable>()->Hit(50);
    EXPECT_EQ(tanks[1]->GetComponent<Damagable>()->Health(), def->maxHealth);
}

TEST_F(StageSpawningTest, ACounterTankGetsItsDefinitionAndShowsThePatrolPicture) {
    Start("[]", R"([{"_name": "c", "_enemyAdSO": "data/enemies/counter_basic.json", "position": [0, 6]}])");
    auto def = engine::AssetDatabase::Load<EnemyAdvanceSO>("data/enemies/counter_basic.json");
    auto* tank = engine::FindObjectOfType<TankObject>();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->enemyAdSO, def);
    // Slot 0 holds the patrol picture and slot 1 the attack one; the renderer must start with slot
    // 0.
    EXPECT_EQ(tank->tankSprite[0], def->tank_patrol);
    EXPECT_EQ(tank->tankSprite[1], def->tank_attack);
    EXPECT_EQ(tank->GetComponent<engine::SpriteRenderer>()->sprite, def->tank_patrol);
    EXPECT_EQ(tank->GetComponent<TankBadgeDrop>()->_enemyAdvanceSO, def);
    EXPECT_EQ(tank->GetComponent<Damagable>()->MaxHealth, def->tank_maxHealth);
    // Tanks from the counter list count towards tankCount as well.
    EXPECT_EQ(SimpleGame::Instance->tankCount, 1);
}
