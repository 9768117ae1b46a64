/*
 * Drives a tank that answers a bullet contact: it stops, turns to attack a second later, fires a
 * burst reported through OnShoot and returns to a slow patrol. The fixture puts the tank, its
 * patrol, health and picture on one object, notes shot times relative to t0 and mirrors the
 * warning panel in flashOn. Several tests break into that sequence with a second contact, the end
 * of the stage or a kill, and check which of the pending steps still take effect.
 */
#include "enemy/TankObject.h"

#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "enemy/TankAttack.h"
#include "flow/GameManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/EnemyAdvanceSO.h"
#include "stage_ui/PanelWarningFlash.h"
#include "support/EnemyFixture.h"

#include <stdexcept>

using namespace tankrank;

using enemy_testing::EnemyFixture;

namespace {

class TankObjectTest : public EnemyFixture {
protected:
    void SetUp() override {
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Shots are refused once the stage is no longer in progress, so a burst needs this state.
        gm->State = GameState::StageInProgress;
        auto* flash = engine::GameObject::Create("WarningFlash")->AddComponent<PanelWarningFlash>();
        listening.push_back(flash->OnStartFlash.AddListener([this] { flashOn = true; }));
        listening.push_back(flash->OnEndFlash.AddListener([this] { flashOn = false; }));

        def = std::make_shared<EnemyAdvanceSO>();
        def->tank_speed = 1.2f;
        def->tank_patrol = engine::Sprite::Solid(4, 4, {0, 0, 255, 255});
        def->tank_attack = engine::Sprite::Solid(4, 4, {255, 0, 0, 255});
        def->attackDelay = 0.5f;
        def->shootingCount = 3;
        def->attackInterval = 0.4f;

        engine::GameObject* shot = engine::GameObject::Create("EnemyShot");
        shot->SetActive(false);

        engine::GameObject* go = engine::GameObject::Create("CounterTank");
        display = go->AddComponent<engine::SpriteRenderer>();
        patrol = go->AddComponent<Patrolling>();
        health = go->AddComponent<Damagable>();
        tank = go->AddComponent<TankObject>();
        // SetData puts the patrol picture in slot 0 and the attack picture in slot 1.
        tank->tankSprite.resize(2);
        tank->SetData(def);
        auto* attack = go->AddComponent<TankAttack>();
        attack->go_tankBullet = shot;
        display->sprite = def->tank_patrol;
        patrol->speed = def->tank_speed;
        health->SetHealth(100);
        // A test that checks times must set t0 when the attack begins. With t0 left at 0 the
        // entries are plain game times, which is enough for counting shots.
        listening.push_back(tank->OnShoot.AddListener([this] { shots.push_back(engine::Time::timeAsDouble - t0); }));
        engine.Frame(1.0 / 60.0);
    }

    /// A contact with a player projectile, as the physics step delivers it.
    void Provoke() { tank->OnTriggerEnter2D(Toucher("PlayerBullet(Clone)")); }

    std::vector<engine::Connection> listening;
    std::shared_ptr<EnemyAdvanceSO> def;
    engine::SpriteRenderer* display = nullptr;
    Patrolling* patrol = nullptr;
    Damagable* health = nullptr;
    TankObject* tank = nullptr;
    bool flashOn = false;
    double t0 = 0;
    std::vector<double> shots;
};

// One frame at 60 Hz plus a microsecond for rounding. A deadline is noticed only when a frame
// runs, so a step may come up to a frame late; added to Advance, it carries the clock past the
// deadline.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

}  // namespace

TEST_F(TankObjectTest, SetDataFillsBothPictures) {
    ASSERT_EQ(tank->tankSprite.size(), 2u);
    EXPECT_EQ(tank->tankSprite[0], def->tank_patrol);
    EXPECT_EQ(tank->tankSprite[1], def->tank_attack);
    EXPECT_EQ(tank->enemyAdSO, def);
}

TEST_F(TankObjectTest, BurstFiresAtItsIntervalsThenPatrolsSlowly) {
    Provoke();
    EXPECT_EQ(tank->State, TankState::Idle);
    EXPECT_EQ(patrol->speed, 0.f);
    Advance(1.0);
    ASSERT_EQ(tank->State, TankState::Attacking);
    t0 = engine::Time::timeAsDouble;
    EXPECT_TRUE(flashOn);
    EXPECT_TRUE(tank->isAttacking);
    EXPECT_EQ(display->sprite, def->tank_attack);

    // The burst lasts the 0.5 s delay, three intervals of 0.4 s and a last second: 0.5 + 1.2 + 1 =
    // 2.7 s. At 2.6 s the shots are out but the attack still holds, and the next step crosses its
    // end.
    Advance(2.6);
    ASSERT_EQ(shots.size(), 3u);
    // The first shot waits for attackDelay, and each later one comes attackInterval after the one
    // before: 0.5, 0.9, 1.3.
    EXPECT_NEAR(shots[0], 0.5, kFrame);
    EXPECT_NEAR(shots[1], 0.9, kFrame);
    EXPECT_NEAR(shots[2], 1.3, kFrame);
    EXPECT_TRUE(tank->isAttacking);

    Advance(0.1 + kFrame);
    EXPECT_EQ(tank->State, TankState::Patrolling);
    EXPECT_FALSE(tank->isAttacking);
    EXPECT_FALSE(flashOn);
    EXPECT_EQ(patrol->speed, 0.5f);  // not the definition's 1.2
    EXPECT_EQ(display->sprite, def->tank_patrol);
}

TEST_F(TankObjectTest, OnlyNamesWithBulletProvoke) {
    tank->OnTriggerEnter2D(Toucher("Rock"));
    tank->OnTriggerEnter2D(Toucher("bullet"));  // case-sensitive
    // Longer than the one second after which a real provocation would have turned the tank to
    // attack.
    Advance(1.5);
    EXPECT_EQ(tank->State, TankState::Idle);  // the initial state, never changed
    EXPECT_EQ(patrol->speed, 1.2f);
    EXPECT_FALSE(tank->isAttacking);
}

TEST_F(TankObjectTest, ASecondContactDuringABurstStopsAndRestartsWithoutASecondBurst) {
    Provoke();
    Advance(1.0);
    t0 = engine::Time::timeAsDouble;
    Advance(0.6);  // one shot fired
    Provoke();
    EXPECT_EQ(tank->State, TankState::Idle);
    EXPECT_FALSE(flashOn);
    EXPECT_EQ(patrol->speed, 0.f);
    Advance(1.0);
    EXPECT_EQ(tank->State, TankState::Attacking);
    EXPECT_TRUE(flashOn);
    // This ends 3.6 s after t0. A new burst begun at 1.6 s would have fired at 2.1, 2.5 and 2.9 s,
    // so a count of three rules it out. The first burst, ending at 2.7 s, is what sends the tank
    // back to patrol.
    Advance(2.0);
    EXPECT_EQ(shots.size(), 3u);  // the first burst ran on; none started anew
    EXPECT_EQ(tank->State, TankState::Patrolling);
}

TEST_F(TankObjectTest, StageEndDuringABurstStopsTheShots) {
    Provoke();
    Advance(1.0);
    t0 = engine::Time::timeAsDouble;
    Advance(0.6);
    ASSERT_EQ(shots.size(), 1u);
    GameManager::Instance->State = GameState::StageClearUI;
    Advance(0.3 + kFrame);  // the second shot's turn: refused, the burst waits its last second
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_TRUE(tank->isAttacking);
    // The refused shot at 0.9 s cuts the burst short, so it ends at 1.9 s instead of 2.7 s.
    Advance(1.0);
    EXPECT_FALSE(tank->isAttacking);
    EXPECT_EQ(tank->State, TankState::Patrolling);
}

TEST_F(TankObjectTest, AFatalHitDuringABurstStopsTheShotsAndEndsDestroyed) {
    Provoke();
    Advance(1.0);
    t0 = engine::Time::timeAsDouble;
    Advance(0.6);
    health->Hit(1000);
    // The state changes within the Hit call itself, before another frame runs.
    EXPECT_EQ(tank->State, TankState::HealthEmpty);
    Advance(1.5);
    // At 2.1 s the turns at 0.9 and 1.3 s have passed without a shot, and the end of the burst has
    // not put the dead tank back on patrol.
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(tank->State, TankState::Destroyed);
    EXPECT_FALSE(tank->isAttacking);
}

TEST_F(TankObjectTest, AKillWithinTheAttackDelayNeverTurnsToAttackOrFires) {
    Provoke();
    Advance(0.3);  // a quick-time hit lands well within the second
    health->Hit(1000);
    ASSERT_EQ(tank->State, TankState::HealthEmpty);
    Advance(0.8);  // the delay has run out
    // The turn to attack was already pending when the health ran out. At 1.1 s its moment has
    // passed, and it must leave the dead tank's state, flash and picture alone.
    EXPECT_EQ(tank->State, TankState::HealthEmpty);
    EXPECT_FALSE(flashOn);
    EXPECT_FALSE(tank->isAttacking);
    EXPECT_EQ(display->sprite, def->tank_patrol);
    Provoke();  // a late contact does not revive it to Idle either
    EXPECT_EQ(tank->State, TankState::HealthEmpty);
    Advance(3.0);
    EXPECT_EQ(tank->State, TankState::Destroyed);
    EXPECT_TRUE(shots.empty());
}

TEST_F(TankObjectTest, NoShotsStillFlashesForTheDelayAndOneSecond) {
    def->shootingCount = 0;
    Provoke();
    Advance(1.0);
    EXPECT_TRUE(flashOn);
    // Without shots only the 0.5 s delay and the last second remain, 1.5 s in all, so the flash is
    // still on at 1.4 s.
    Advance(1.4);
    EXPECT_TRUE(flashOn);
    Advance(0.1 + kFrame);
    EXPECT_FALSE(flashOn);
    EXPECT_TRUE(shots.empty());
}

TEST_F(TankObjectTest, UpdateTankStateTable) {
    struct Row {
        TankState state;
        bool flash;   // expected flash afterwards, from "on"
        float speed;  // expected patrol speed, from 3
    };
    const Row rows[] = {
        {TankState::Idle, false, 0.f},     {TankState::Patrolling, false, 0.5f}, {TankState::SlowDown, true, 3.f},
        {TankState::Reloading, true, 3.f}, {TankState::HealthEmpty, true, 3.f},  {TankState::Destroyed, false, 3.f},
    };
    for (const Row& row : rows) {
        // Flash, speed and picture start from known values, so one that is unchanged shows that
        // the state does not touch it. The flag is set by hand without starting the panel, so the
        // rows expecting false need OnEndFlash to be raised even when no flash was running.
        flashOn = true;
        patrol->speed = 3;
        display->sprite = nullptr;
        tank->UpdateTankState(row.state);
        EXPECT_EQ(tank->State, row.state);
        EXPECT_EQ(flashOn, row.flash) << int(row.state);
        EXPECT_EQ(patrol->speed, row.speed) << int(row.state);
        EXPECT_EQ(display->sprite, row.state == TankState::Patrolling ? def->tank_patrol : nullptr) << int(row.state);
    }
}

TEST_F(TankObjectTest, AStateOutsideTheEnumerationIsRefusedNamingState) {
    try {
        tank->UpdateTankState(static_cast<TankState>(7));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) { EXPECT_NE(std::string(e.what()).find("state"), std::string::npos); }
    // The value is stored before it is refused, so State keeps the 7 after the exception.
    EXPECT_EQ(static_cast<int>(tank->State), 7);
}
