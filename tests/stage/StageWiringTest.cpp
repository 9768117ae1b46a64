// The templates' handler lists: a destroyed tank reaches the stage controller with exactly one
// tank count and its badges; a hit animal spends exactly one animal chance; a barrel explodes
// with falloff and opens a box.
#include "enemy/Damagable.h"
#include "enemy/TankBadgeDrop.h"
#include "flow/GameManager.h"
#include "stage/BombBarrel.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/RewardBox.h"
#include "stage/SimpleGame.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"

using enemy_testing::EnemyFixture;

namespace {

// SetUp builds a running stage with three tanks, a deer, a box, a barrel and a plain damage
// target, so each test can trigger one event and follow it through the templates' handlers to
// SimpleGame. Outcomes are read from SimpleGame's counters, from the number of broadcasts and from
// which objects still exist.
class StageWiringTest : public EnemyFixture {
protected:
    void SetUp() override {
        conn = SimpleGame::Top_UI.Subscribe([this](int t, int, int b, int a) {
            ++broadcasts;
            tanks = t, badges = b, animals = a;
        });
        Build(R"({"objects": [
          {"name": "GameManager", "components": [{"type": "GameManager", "State": 2}]},
          {"name": "SimpleGame", "components": [{"type": "SimpleGame", "shootingCount": 5,
            "_tankPrefab": "templates/enemy_tank_patrol.json", "_tankCounterPrefab": "templates/enemy_tank_counter.json",
            "_enemyComp": [{"_name": "a", "_enemySO": "data/enemies/patrol_heavy.json", "position": [-2, 4]},
                           {"_name": "b", "_enemySO": "data/enemies/patrol_light.json", "position": [2, 2]}],
            "_enemyCounterComp": [{"_name": "c", "_enemyAdSO": "data/enemies/counter_basic.json", "position": [0, 6]}]}]},
          {"template": "templates/animal_deer.json", "name": "Deer", "position": [3, -2, 0]},
          {"template": "templates/reward_box.json", "name": "Box", "position": [-3, -4, 0]},
          {"template": "templates/barrel.json", "name": "Barrel", "position": [-2, -4, 0]},
          {"name": "Target", "position": [-2, -2.8, 0],
           "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "Damagable", "health": 100}]}
        ]})");
        engine.Frame(1.0 / 60.0);
        // The stage start broadcasts as well, so the count is cleared here and a test sees only
        // what its own action caused.
        broadcasts = 0;
    }
    engine::Connection conn;
    int broadcasts = 0, tanks = 0, badges = 0, animals = 0;
};

}  // namespace

TEST_F(StageWiringTest, ADestroyedTankReportsOnceWithItsBadges) {
    Damagable* heavy = nullptr;
    // The search goes by definition, not by list position. The null check comes first because a
    // tank may carry no patrol definition.
    for (auto* t : engine::FindObjectsOfType<TankBadgeDrop>())
        if (t->_enemySO && t->_enemySO->enemyName == "Heavy tank") heavy = t->GetComponent<Damagable>();
    ASSERT_NE(heavy, nullptr);
    // The worth is read before the hit, since the tank and its components are gone by the time it
    // is compared.
    const int worth = heavy->GetComponent<TankBadgeDrop>()->_enemySO->badgeDrop;
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> obj = &heavy->gameObject();
    // Ten more than the current health kills the tank whatever its definition gives it.
    heavy->Hit(heavy->Health() + 10);
    Advance(1.5);
    EXPECT_EQ(SimpleGame::Instance->tankCount, 3);  // counted at OnDead, two seconds later
    Advance(1.0);
    EXPECT_EQ(SimpleGame::Instance->tankCount, 2);
    EXPECT_EQ(SimpleGame::Instance->badgeCount, worth);
    EXPECT_EQ(broadcasts, 2);  // one for the badges, one for the tank
    EXPECT_FALSE(obj);
    // Three more seconds would reveal a second report from the same tank.
    Advance(3.0);
    EXPECT_EQ(SimpleGame::Instance->tankCount, 2);
}

TEST_F(StageWiringTest, AHitAnimalSpendsOneChance) {
    engine::Ref<engine::GameObject> deer = engine::GameObject::Find("Deer");
    deer->GetComponent<Damagable>()->Hit(5);
    Advance(3.0);
    // The stage starts with three animal chances, so one hit leaves two.
    EXPECT_EQ(SimpleGame::Instance->animalCount, 2);
    // The badge count starts at 0 and may go negative; it is not held at zero.
    EXPECT_EQ(SimpleGame::Instance->badgeCount, -1);  // the deer's penalty
    EXPECT_FALSE(deer);
}

TEST_F(StageWiringTest, ABarrelExplodesWithFalloffAndOpensTheBox) {
    engine::Ref<engine::GameObject> barrel = engine::GameObject::Find("Barrel");
    engine::Ref<engine::GameObject> box = engine::GameObject::Find("Box");
    auto* target = engine::GameObject::Find("Target")->GetComponent<Damagable>();
    // The trigger handler is called directly, so the blast does not depend on a bullet's flight or
    // on collision timing.
    barrel->GetComponent<BombBarrel>()->OnTriggerEnter2D(Toucher("PlayerBullet"));
    // The centres are 1.2 apart and the target's box reaches 0.5 towards the barrel, leaving 0.7.
    // The factor is 1 - 0.7 / 2 = 0.65, and 32.5 becomes 32.
    EXPECT_EQ(target->DamageValue(), 32);  // closest point 0.7 of range 2: 0.65 x 50, truncated
    EXPECT_NE(engine::GameObject::Find("ExplosionSplash(Clone)"), nullptr);
    Advance(0.25);
    EXPECT_FALSE(barrel);
    // The box stands 1 unit from the barrel, inside the range of 2, so the blast alone opens it.
    EXPECT_FALSE(box);
    EXPECT_NE(engine::GameObject::Find("DroppedLoot(Clone)"), nullptr);  // the box's loot table always drops
}
