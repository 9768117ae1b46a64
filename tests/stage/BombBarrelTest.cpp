/*
 * Checks a barrel's blast: how its damage falls off with distance, whom it reaches and that it
 * reports the explosion. The fixture builds a barrel at the origin and targets at a chosen gap,
 * and counts OnExplode in `explosions`. Tests place their objects, run a frame, then set the
 * barrel off by a touch or by calling Explode() directly.
 */
#include "stage/BombBarrel.h"

#include "enemy/Damagable.h"
#include "platform/physics/CircleCollider2D.h"
#include "stage/RewardBox.h"
#include "support/EnemyFixture.h"

using namespace tankrank;

using enemy_testing::EnemyFixture;

namespace {

class BombBarrelTest : public EnemyFixture {
protected:
    BombBarrel& Barrel(float range, float damage) {
        engine::GameObject* go = engine::GameObject::Create("Barrel");
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        auto* b = go->AddComponent<BombBarrel>();
        b->_splashRange = range;
        b->_bombBarrelDamage = damage;
        // The connection is kept in the fixture, so the listener stays attached for the whole
        // test.
        listening.push_back(b->OnExplode.AddListener([this] { ++explosions; }));
        return *b;
    }
    /// A target whose box's nearest edge lies `gap` to the right of the origin.
    Damagable& Target(float gap) {
        engine::GameObject* go = engine::GameObject::Create("Tank");
        // The box is 1 wide, so its centre sits half a unit beyond the edge: gap 0.5 puts it at x
        // = 1.
        go->transform.SetPosition({gap + 0.5f, 0, 0});
        go->AddComponent<engine::BoxCollider2D>()->isTrigger = true;  // 1 x 1
        auto* d = go->AddComponent<Damagable>();
        d->health = 100;
        return *d;
    }
    int explosions = 0;
    std::vector<engine::Connection> listening;
};

}  // namespace

TEST_F(BombBarrelTest, FalloffIsLinearAndTruncated) {
    struct Row {
        float distance, range, damage;
        int expected;
    };
    // With range 2 and damage 50, distance 0.5 leaves 50 * (1 - 0.25) = 37.5, cut to 37. Distance
    // 3 gives 0, not a negative amount; 9 * 0.05 = 0.45 is cut to 0.
    const Row rows[] = {{0.5f, 2, 50, 37}, {0, 2, 50, 50}, {2, 2, 50, 0},
                        {3, 2, 50, 0},     {1, 2, 50, 25}, {1.9f, 2, 9, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(BombBarrel::SplashDamage(r.distance, r.range, r.damage), r.expected) << r.distance;
}

TEST_F(BombBarrelTest, DamagesByTheClosestPointOfEachCollider) {
    BombBarrel& barrel = Barrel(2, 50);
    Damagable& near = Target(0.5f);
    Damagable& far = Target(2.5f);
    engine.Frame(1.0 / 60.0);
    barrel.OnTriggerEnter2D(Toucher("Anything"));
    // The nearest edge counts: measured to the centre at distance 1, the damage would be 25.
    EXPECT_EQ(near.DamageValue(), 37);
    EXPECT_EQ(near.Health(), 63);
    EXPECT_EQ(far.Health(), 100);  // outside the circle: not hit at all
    EXPECT_EQ(explosions, 1);
}

TEST_F(BombBarrelTest, ItsOwnHealthTakesTheFullDamage) {
    BombBarrel& barrel = Barrel(2, 50);
    auto* own = barrel.gameObject().AddComponent<Damagable>();
    own->health = 80;
    engine.Frame(1.0 / 60.0);
    barrel.Explode();
    // The barrel lies inside its own blast at distance 0, so nothing is taken off.
    EXPECT_EQ(own->DamageValue(), 50);
}

TEST_F(BombBarrelTest, RangeZeroDamagesNothingButStillExplodes) {
    BombBarrel& barrel = Barrel(0, 50);
    Damagable& near = Target(0.1f);
    engine.Frame(1.0 / 60.0);
    barrel.Explode();
    EXPECT_EQ(near.Health(), 100);
    EXPECT_EQ(explosions, 1);
}

TEST_F(BombBarrelTest, OpensRewardBoxesInRange) {
    BombBarrel& barrel = Barrel(2, 50);
    engine::GameObject* boxObj = engine::GameObject::Create("Box");
    // The nearest edge lies at 0.5, well within the range of 2.
    boxObj->transform.SetPosition({1, 0, 0});
    boxObj->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    int opened = 0;
    const engine::Connection opening = boxObj->AddComponent<RewardBox>()->OnHit.AddListener([&] { ++opened; });
    engine.Frame(1.0 / 60.0);
    barrel.Explode();
    engine::Ref<engine::GameObject> box(boxObj);  // an opened box removes itself
    Advance(0.25);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(!box || !box->activeSelf());
}
