/*
 * Checks how a turret fires, reloads, charges shots to the stage counter, sets up its bullets and
 * turns its head. A typical test builds a turret from fixture data, calls Shoot, advances the
 * simulated engine by frames or seconds, then reads the turret, the bullets in the scene and the
 * shared game state. Time has to be advanced before the counter is read, because a shot is charged
 * when its reload ends, not when it is fired. The reload also depends on the game state and the
 * time scale, so some tests change those between steps.
 */
#include "TurretFixture.h"

#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Physics2D.h"
#include "support/Printers.h"
#include "turret/AimTurret.h"
#include "turret/TankController.h"

using namespace tankrank;

namespace turret_testing {

using engine::Log;

TEST_F(TurretFixture, NoDefinitionLogsAndChangesNothing) {
    Turret* t = MakeTurret(MakeTurretData(nullptr));
    int shots = 0, refused = 0;
    const engine::Connection shooting = t->OnShoot.AddListener([&] { ++shots; });
    const engine::Connection refusing = t->OnCantShoot.AddListener([&] { ++refused; });
    Log::Capture cap;
    t->Shoot();
    // Two seconds give a reload or a late charge, had one been started, time to show up in the
    // checks below.
    engine.RunSeconds(2);
    EXPECT_TRUE(cap.Contains("炮弹库存为0"));
    EXPECT_TRUE(t->canShoot);
    EXPECT_EQ(t->currentDelay, 0);
    // Both counters only go up, so a sum of zero proves that neither event was raised.
    EXPECT_EQ(shots + refused, 0);
    EXPECT_EQ(game->shootingCount, 10);
    EXPECT_TRUE(FiredBullets().empty());
}

TEST_F(TurretFixture, ShotDuringReloadIsRefusedAndDoesNotRestartIt) {
    Turret* t = MakeTurret(MakeTurretData(Definition(BulletType::SingleHit)));
    int shots = 0, refused = 0, countdowns = 0;
    const engine::Connection shooting = t->OnShoot.AddListener([&] { ++shots; });
    const engine::Connection refusing = t->OnCantShoot.AddListener([&] { ++refused; });
    // True adds 100 and false adds 1, so one total records both the value and the count: one of
    // each would give 101, two falses 2.
    auto conn = t->OnCountDown.Subscribe([&](bool v) { countdowns += v ? 100 : 1; });
    t->Shoot();
    engine.RunFrames(30);
    // Read right before the second Shoot with no frame in between, so any difference afterwards
    // could only come from that call.
    const float left = t->currentDelay;
    t->Shoot();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(countdowns, 1);  // raised once, with false
    EXPECT_FLOAT_EQ(t->currentDelay, left);
    EXPECT_EQ(FiredBullets().size(), 1u);
}

TEST_F(TurretFixture, ReloadRunsOnlyInProgressAndChargesTheShotWhenItEnds) {
    Turret* t = MakeTurret(MakeTurretData(Definition(BulletType::SingleHit), 1));
    gm->State = GameState::StagePrepareUI;
    t->Shoot();
    // Three times the one-second reload, so a timer that ignored the state would have finished by
    // now.
    engine.RunSeconds(3);
    EXPECT_FALSE(t->canShoot);  // frozen outside StageInProgress
    EXPECT_EQ(game->shootingCount, 10);

    gm->State = GameState::StageInProgress;
    // 0.9 and then 0.2 seconds bracket the one-second reload. The three frozen seconds must not
    // count towards it, or the turret would be ready too early.
    engine.RunSeconds(0.9);
    EXPECT_FALSE(t->canShoot);
    EXPECT_EQ(game->shootingCount, 10);  // not charged at firing
    engine.RunSeconds(0.2);
    EXPECT_TRUE(t->canShoot);
    EXPECT_EQ(game->shootingCount, 9);
}

TEST_F(TurretFixture, ReloadRunsTenTimesSlowerAtATenthOfTheTimeScale) {
    Turret* t = MakeTurret(MakeTurretData(Definition(BulletType::SingleHit), 1));
    t->Shoot();
    engine::Time::timeScale = 0.1f;
    // At a tenth of the speed, 9.5 seconds advance the reload by 0.95 and the next 0.7 bring it to
    // 1.02, just past its one second.
    engine.RunSeconds(9.5);
    EXPECT_FALSE(t->canShoot);
    engine.RunSeconds(0.7);
    EXPECT_TRUE(t->canShoot);
}

TEST_F(TurretFixture, ShotCounterNeverGoesBelowZero) {
    Turret* t = MakeTurret(MakeTurretData(Definition(BulletType::SingleHit), 0.1f));
    // One shot is left for three firings, so the first charge reaches zero and later ones must
    // leave it there. Each 0.2-second run outlasts the 0.1-second reload.
    game->shootingCount = 1;
    game->chanceUsed = true;
    for (int i = 0; i < 3; ++i) {
        t->Shoot();
        engine.RunSeconds(0.2);
        gm->State = GameState::StageInProgress;  // the outcome check moves the state on
    }
    EXPECT_EQ(game->shootingCount, 0);
}

TEST_F(TurretFixture, TwoTurretsFireAndAreChargedTwoShots) {
    // Both turrets share this data but must keep their own reload state.
    auto data = MakeTurretData(Definition(BulletType::SingleHit), 0.5f);
    Turret* a = MakeTurret(data, 1, "TankA");
    Turret* b = MakeTurret(data, 1, "TankB");
    auto* ctrl = engine::GameObject::Create("Controller")->AddComponent<TankController>();
    ctrl->turrets = {a, b};
    ctrl->HandleShoot();
    EXPECT_FALSE(a->canShoot);
    EXPECT_FALSE(b->canShoot);
    EXPECT_EQ(FiredBullets().size(), 2u);
    // Outlasts both half-second reloads, so the two charges take the counter from 10 to 8.
    engine.RunSeconds(1);
    EXPECT_EQ(game->shootingCount, 8);
}

TEST_F(TurretFixture, BulletLayerFollowsTheTypeOnlyForSingleFire) {
    struct Row {
        BulletType type;
        bool doubleFire;
        int layer;
    };
    const Row rows[] = {{BulletType::TankOnly, false, 14},
                        {BulletType::SingleHit, false, 6},
                        {BulletType::Explosion, false, 6},
                        {BulletType::TankOnly, true, 3}};  // the template's layer
    for (const Row& row : rows) {
        auto data = MakeTurretData(Definition(row.type, 5, row.doubleFire, 0.1f));
        // Differs from 14 and 6, so a bullet that merely kept the template's layer can't pass for
        // one whose layer was set by type.
        data->bulletPrefab->layer = 3;
        Turret* t = MakeTurret(data, 2);
        t->Shoot();
        auto fired = FiredBullets();
        ASSERT_FALSE(fired.empty());
        for (Bullet* b : fired) EXPECT_EQ(b->gameObject().layer, row.layer) << int(row.type);
        // This row's bullets and tank must be gone before the next row, or FiredBullets would mix
        // in bullets with another expected layer.
        for (Bullet* b : fired) engine::Destroy(&b->gameObject());
        engine::Destroy(&t->transform().root().gameObject());
        engine.Frame(1.0 / 60);
    }
}

TEST_F(TurretFixture, DoubleFireWithTwoBarrelsFiresAtZeroOneTwoAndThreeSeconds) {
    // Two barrels firing two rounds each, one second apart, make four shots. The ten-second reload
    // stays out of the four seconds observed.
    Turret* t = MakeTurret(MakeTurretData(Definition(BulletType::SingleHit, 5, true, 1), 10), 2);
    std::vector<std::pair<float, float>> shots;  // (time, barrel x)
    t->Shoot();
    size_t seen = 0;
    const float start = engine::Time::time;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        // Bullets are collected before the frame is stepped, so the round fired by Shoot itself is
        // recorded at time zero. Indexing from seen relies on the list only growing and keeping
        // firing order.
        auto fired = FiredBullets();
        for (size_t i = seen; i < fired.size(); ++i) {
            shots.emplace_back(engine::Time::time - start, fired[i]->startPosition.x);
        }
        seen = fired.size();
        engine.Frame(1.0 / 60);
    }
    ASSERT_EQ(shots.size(), 4u);
    const float expectTime[] = {0, 1, 2, 3};
    // The first barrel fires both its rounds before the second one, at x 0.5, starts.
    const float expectX[] = {0, 0, 0.5f, 0.5f};
    for (size_t i = 0; i < 4; ++i) {
        // The tolerance equals three frames at 60 per second.
        EXPECT_NEAR(shots[i].first, expectTime[i], 0.05f) << i;
        EXPECT_NEAR(shots[i].second, expectX[i], 1e-4f) << i;
    }
}

TEST_F(TurretFixture, ADoubleFireVolleyKeepsItsDefinitionWhenTheSelectionChanges) {
    // The spent round leaves the ammunition bar as the volley starts, and the bar selects
    // another definition: the rest of the volley is still the one fired, at its own pace.
    auto volley = Definition(BulletType::SingleHit, 5, true, 0.5f);
    auto data = MakeTurretData(volley, 10);
    Turret* t = MakeTurret(data, 2);
    const engine::Connection shooting =
        t->OnShoot.AddListener([&] { data->bulletData = Definition(BulletType::Explosion, 40, false, 3); });
    t->Shoot();
    // At the volley's own pace the rounds leave at 0, 0.5, 1 and 1.5 seconds. At the replacement's
    // 3-second pace they could not all be out by now.
    engine.RunSeconds(2.1f);
    auto fired = FiredBullets();
    ASSERT_EQ(fired.size(), 4u);
    for (Bullet* b : fired) EXPECT_EQ(b->bulletData, volley);
}

TEST_F(TurretFixture, BulletsNeverTouchTheirOwnTank) {
    Turret* t = MakeTurret(MakeTurretData(Definition(BulletType::SingleHit)));
    ASSERT_EQ(t->tankColliders.size(), 2u);  // the head's and the tank's
    t->Shoot();
    auto fired = FiredBullets();
    ASSERT_EQ(fired.size(), 1u);
    auto* own = fired[0]->GetComponent<engine::Collider2D>();
    // Ignoring is set per pair of colliders, so the bullet is checked against each one.
    for (auto& c : t->tankColliders) EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*own, *c));
}

TEST_F(TurretFixture, AimStepTurnsTheHeadTowardsTheDirection) {
    struct Row {
        engine::Vector2 input;
        float speed;
        float start;
        float expected;
    };
    // Angle 0 points up, right is -90 and left is 90. One Aim call covers a share of the turn
    // given by the speed: 0.5 stops halfway at -45, 0 stays at 10, and 150 lands on the target
    // without overshooting. Zero input is not ignored but ends at -90, like right.
    const Row rows[] = {
        {{0, 1}, 150, 40, 0}, {{1, 0}, 150, 0, -90},  {{0, 0}, 150, 30, -90},
        {{-1, 0}, 1, 0, 90},  {{1, 0}, 0.5f, 0, -45}, {{0, -1}, 0, 10, 10},
    };
    auto* head = engine::GameObject::Create("Head")->AddComponent<AimTurret>();
    for (const Row& row : rows) {
        head->turretRotationSpeed = row.speed;
        // The head is reused, so its angle is reset here; otherwise a row would start from where
        // the previous one left it.
        head->transform().SetRotation(row.start);
        head->Aim(row.input);
        // DeltaAngle compares around the circle, so 270 and -90 count as the same heading.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(head->transform().rotation(), row.expected), 0, 1e-3f)
            << row.input.x << "," << row.input.y;
    }
}

}  // namespace turret_testing
