/*
 * Exercises how damage turns into health-fraction reports, hit and empty events, and a death that
 * follows about two seconds of game time later. The fixture's MakeTank builds and starts a target
 * with a Recorder already listening to its four events. Each test then calls Hit, moves the clock
 * with Advance, and reads the recorder together with the target's other components.
 */
#include "enemy/Damagable.h"

#include "enemy/Patrolling.h"
#include "enemy/TankObject.h"
#include "support/EnemyFixture.h"
#include "turret/ToogleDarkness.h"

using enemy_testing::EnemyFixture;

namespace {

// The listeners capture `this`, so a Recorder must not be copied or moved once Attach has run.
struct Recorder {
    std::vector<float> fractions;
    int hits = 0, empties = 0, deaths = 0;
    // Stays at -1 until a death is reported; a later death overwrites it.
    double deadAt = -1;
    std::vector<engine::Connection> listening;

    void Attach(Damagable& d) {
        listening.push_back(d.OnHealthChange.AddListener([this](float f) { fractions.push_back(f); }));
        listening.push_back(d.OnHit.AddListener([this] { ++hits; }));
        listening.push_back(d.OnHealthEmpty.AddListener([this] { ++empties; }));
        listening.push_back(d.OnDead.AddListener([this] {
            ++deaths;
            deadAt = engine::Time::timeAsDouble;
        }));
    }
};

class DamagableTest : public EnemyFixture {
protected:
    /// A tank-like target: collider, patrol, state machine and health `health`, started.
    Damagable& MakeTank(int health) {
        engine::GameObject* go = engine::GameObject::Create("Tank");
        go->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        go->AddComponent<Patrolling>()->speed = 1.5f;
        go->AddComponent<TankObject>();
        auto* d = go->AddComponent<Damagable>();
        d->SetHealth(health);  // as the spawner does, before the component starts
        // Listening begins before the first frame, so anything the start reports reaches the
        // recorder as well.
        rec.Attach(*d);
        engine.Frame(1.0 / 60.0);
        // Only the fractions are dropped, so tests compare just those caused by their own hits.
        // The counters are left as they are.
        rec.fractions.clear();
        return *d;
    }
    Recorder rec;
};

}  // namespace

TEST_F(DamagableTest, FortyThenSixtyOnAHundredEmptiesAndDiesTwoSecondsLater) {
    Damagable& d = MakeTank(100);
    ASSERT_EQ(d.MaxHealth, 100);
    auto* tank = d.GetComponent<TankObject>();

    d.Hit(40);
    // 100 - 40 leaves 60, and 60 / 100 is the reported 0.6.
    EXPECT_EQ(rec.fractions, std::vector<float>{0.6f});
    EXPECT_EQ(rec.hits, 1);
    EXPECT_EQ(rec.empties, 0);

    d.Hit(60);
    const double fatalAt = engine::Time::timeAsDouble;
    EXPECT_EQ(rec.fractions.back(), 0.f);
    // The emptying hit raises OnHealthEmpty instead of OnHit, so this count stays at 1.
    EXPECT_EQ(rec.hits, 1);
    EXPECT_EQ(rec.empties, 1);
    EXPECT_EQ(tank->State, TankState::HealthEmpty);
    EXPECT_EQ(d.GetComponent<Patrolling>()->speed, 0.f);
    EXPECT_FALSE(d.GetComponent<engine::Collider2D>()->enabled());

    Advance(1.9);
    EXPECT_EQ(rec.deaths, 0);
    EXPECT_EQ(tank->State, TankState::HealthEmpty);
    Advance(0.15);
    EXPECT_EQ(rec.deaths, 1);
    // The wait can only end on a frame, hence a tolerance of one frame on the two seconds.
    EXPECT_NEAR(rec.deadAt - fatalAt, 2.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(tank->State, TankState::Destroyed);
}

TEST_F(DamagableTest, HealthIsNotClamped) {
    Damagable& d = MakeTank(100);
    d.Hit(150);
    EXPECT_EQ(d.Health(), -50);
    EXPECT_FLOAT_EQ(rec.fractions.back(), -0.5f);

    // The same recorder now listens to both targets, so the hit count is zeroed before the second
    // one is used.
    Damagable& healed = MakeTank(100);
    rec.hits = 0;
    // Negative damage is subtracted like any other: 100 - (-30) = 130, above the maximum, and it
    // still counts as a hit.
    healed.Hit(-30);
    EXPECT_EQ(healed.Health(), 130);
    EXPECT_EQ(healed.DamageValue(), -30);
    EXPECT_EQ(rec.hits, 1);
}

TEST_F(DamagableTest, ZeroDamageReportsTheSameFractionAndAHit) {
    Damagable& d = MakeTank(80);
    d.Hit(0);
    EXPECT_EQ(rec.fractions, std::vector<float>{1.f});
    EXPECT_EQ(rec.hits, 1);
}

TEST_F(DamagableTest, DeadDoesNotFinishWhenTheObjectGoesFirst) {
    Damagable& d = MakeTank(10);
    d.Hit(10);
    Advance(1.0);
    // The object goes halfway through the two-second wait, which must then never report the death.
    engine::Destroy(&d.gameObject());
    Advance(2.0);
    EXPECT_EQ(rec.empties, 1);
    EXPECT_EQ(rec.deaths, 0);
}

TEST_F(DamagableTest, AHitOnAnEmptiedObjectRunsTheDeathSequenceAgain) {
    Damagable& d = MakeTank(10);
    d.Hit(10);
    Advance(0.5);
    d.Hit(5);
    EXPECT_EQ(rec.empties, 2);
    // The first wait is not cancelled by the second hit: one ends 2.0 s after the first hit, the
    // other at 0.5 + 2.0 = 2.5 s.
    Advance(2.0);
    EXPECT_EQ(rec.deaths, 2);
}

TEST_F(DamagableTest, EveryHitBringsTheSceneBackToLight) {
    auto* dark = engine::GameObject::Create("Darkness")->AddComponent<ToogleDarkness>();
    Damagable& d = MakeTank(100);
    dark->isPressed = true;
    d.Hit(1);
    EXPECT_FALSE(dark->isPressed);
    // Pressed again so that the emptying hit (99 left, 500 dealt) is checked as well as the
    // ordinary one.
    dark->isPressed = true;
    d.Hit(500);
    EXPECT_FALSE(dark->isPressed);
}

// No collider, patrol or state machine is attached, so the sequence has to treat those parts as
// optional.
TEST_F(DamagableTest, AnAnimalWithoutTankPartsGoesThroughTheSameSequence) {
    engine::GameObject* go = engine::GameObject::Create("Deer");
    auto* d = go->AddComponent<Damagable>();
    d->health = 1;
    rec.Attach(*d);
    engine.Frame(1.0 / 60.0);
    d->Hit(1);
    EXPECT_EQ(rec.empties, 1);
    Advance(2.05);
    EXPECT_EQ(rec.deaths, 1);
}
