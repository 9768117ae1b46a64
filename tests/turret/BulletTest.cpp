/*
 * Checks what a bullet does at a contact and at the end of its flight: the damage dealt, the
 * change to a patrol's speed, the events raised and whether the bullet flies on. Most tests build
 * a bullet and a target in code and call the bullet's trigger handler themselves, so the outcome
 * does not hang on the two meeting in the physics world. Frames are then run where an effect comes
 * later, such as a flight's end, an opening box or a quick-time result. The fixture's counters
 * record the bullet's events, and the target's lost health gives the damage.
 */
#include "TurretFixture.h"

#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "stage/RewardBox.h"
#include "stage_ui/WindowQTE.h"
#include "support/Printers.h"
#include "turret/ToogleDarkness.h"

#include <string>

using namespace tankrank;

namespace turret_testing {

class BulletContact : public TurretFixture {
protected:
    /// A fired-like bullet at `pos` with the definition, counting its handler lists.
    Bullet* MakeBullet(std::shared_ptr<BulletData> def, engine::Vector2 pos = {0, 0}) {
        // The bullet is a copy of a template, and it gets its definition before the listeners are
        // added, so the counters hold only what is raised after Initialize.
        engine::GameObject* go = engine::Instantiate(*MakeBulletTemplate(), {pos.x, pos.y, 0}, 0);
        auto* b = go->GetComponent<Bullet>();
        b->Initialize(std::move(def));
        listening.push_back(b->OnHit.AddListener([this] { ++hits; }));
        listening.push_back(b->OnDestroyed.AddListener([this] { ++disabled; }));
        listening.push_back(b->OnExplosionRange.AddListener([this] { ++explosions; }));
        return b;
    }
    /// A target with health 1000, an optional patrol at speed 4, and a box collider.
    engine::GameObject* MakeTarget(const char* tag, bool patrol = true, engine::Vector2 pos = {0, 0},
                                   engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::Create(std::string(tag) + "Target");
        go->tag = tag;
        go->transform.SetPosition({pos.x, pos.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        go->AddComponent<Damagable>()->health = 1000;
        if (patrol) go->AddComponent<Patrolling>()->speed = 4;
        return go;
    }
    // Counts down from the 1000 that MakeTarget sets, so it fits only targets made there that
    // still exist and have their Damagable.
    static int DamageTaken(engine::GameObject* t) { return 1000 - t->GetComponent<Damagable>()->health; }

    // Every bullet from MakeBullet adds to the same three counters, so a test with several bullets
    // reads their sum unless it resets them.
    int hits = 0, disabled = 0, explosions = 0;
    std::vector<engine::Connection> listening;
};

TEST_F(BulletContact, EachTypeFollowsItsContactTable) {
    // The two endings differ in when OnDestroyed comes: DisabledAtOnce raises it inside the
    // contact call, while EndsNextFrame only sets bulletOutOfbound there and leaves the event for
    // later.
    enum End { Flies, EndsNextFrame, DisabledAtOnce };
    struct Row {
        BulletType type;
        const char* tag;
        int damage;   // dealt at the contact
        float speed;  // patrol speed afterwards (from 4)
        End end;
    };
    // The same type can act differently by tag: StopTank takes an Enemy's patrol from 4 to 0 and
    // ends at once, but on an Animal it deals its 10, leaves the speed at 4 and ends a frame
    // later.
    const Row rows[] = {
        {BulletType::SingleHit, "Animal", 10, 4, EndsNextFrame},
        {BulletType::Penetrate, "Enemy", 10, 4, Flies},
        {BulletType::ReflectBullet, "Obstacle", 0, 4, Flies},
        {BulletType::ReflectBullet, "Enemy", 10, 4, DisabledAtOnce},
        {BulletType::StopTank, "Enemy", 10, 0, DisabledAtOnce},
        {BulletType::StopTank, "Animal", 10, 4, EndsNextFrame},
        {BulletType::SlowTank, "Enemy", 10, 2, DisabledAtOnce},
        {BulletType::SlowTank, "Obstacle", 10, 4, EndsNextFrame},
        {BulletType::TankOnly, "Enemy", 10, 2, DisabledAtOnce},
        {BulletType::TankOnly, "Animal", 0, 4, Flies},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.type)) + " on " + row.tag);
        hits = disabled = explosions = 0;
        // Bullet and target stand 100 units apart on both axes, so the call below is the only
        // contact between them and each count belongs to it.
        Bullet* b = MakeBullet(Definition(row.type, 10), {50, 50});
        engine::GameObject* target = MakeTarget(row.tag, true, {-50, -50});
        b->OnTriggerEnter2D(*target->GetComponent<engine::Collider2D>());
        EXPECT_EQ(DamageTaken(target), row.damage);
        EXPECT_FLOAT_EQ(target->GetComponent<Patrolling>()->speed, row.speed);
        EXPECT_EQ(hits, 1);  // OnHit at the start of every contact
        EXPECT_EQ(disabled, row.end == DisabledAtOnce ? 1 : 0);
        EXPECT_EQ(b->bulletOutOfbound, row.end == EndsNextFrame);
        engine::Destroy(&b->gameObject());
        engine::Destroy(target);
        // Runs a frame after both objects are given up, before the next row builds its own pair.
        engine.Frame(1.0 / 60);
    }
}

// A trigger gets no push from the physics, so the bullet has to be solid to bounce off an
// obstacle, and a trigger again to pass into other things. The second contact checks that the
// switch is undone.
TEST_F(BulletContact, ReflectingBulletTurnsSolidOnObstaclesAndTriggerAgainElsewhere) {
    Bullet* b = MakeBullet(Definition(BulletType::ReflectBullet), {50, 50});
    auto* own = b->GetComponent<engine::Collider2D>();
    engine::GameObject* wall = MakeTarget("Obstacle", false, {-50, -50});
    b->OnTriggerEnter2D(*wall->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(own->isTrigger);
    b->OnTriggerEnter2D(*MakeTarget("Animal", false, {-60, -60})->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(own->isTrigger);
}

TEST_F(BulletContact, ExplosionScalesDamageByDistanceToTheNearestColliderPoint) {
    // Splash radius 2 around a bullet at the origin; D = 10.
    engine::GameObject* near = MakeTarget("Enemy", false, {1.0f, 0}, {1, 1});    // nearest point 0.5 away
    engine::GameObject* inside = MakeTarget("Enemy", false, {0, 0.2f}, {1, 1});  // contains the bullet
    // The box's upper side lies at y = -2, exactly the splash range away, where the share of the
    // damage has fallen to nothing.
    engine::GameObject* edge = MakeTarget("Animal", false, {0, -2.5f}, {1, 1});  // touches the circle's edge
    engine::GameObject* far = MakeTarget("Enemy", false, {10, 0});
    engine.Frame(1.0 / 60);
    auto def = Definition(BulletType::Explosion, 10);
    // The share falls from 1 at the bullet to 0 at the range, as 1 - distance / 2 here. The near
    // box gets 1 - 0.5 / 2 = 0.75 of 10, and the 7.5 counts as 7; the box around the bullet has
    // distance 0 and takes the full 10.
    def->splashRange = 2;
    Bullet* b = MakeBullet(def);  // made after the step: no contact of its own yet
    b->OnTriggerEnter2D(*near->GetComponent<engine::Collider2D>());
    EXPECT_EQ(DamageTaken(near), 7);  // 10 x 0.75
    EXPECT_EQ(DamageTaken(inside), 10);
    EXPECT_EQ(DamageTaken(edge), 0);
    EXPECT_EQ(DamageTaken(far), 0);
    // One blast raises one event and ends the bullet once, however many targets it damages.
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(disabled, 1);
}

TEST_F(BulletContact, ExplosionWithoutSplashRadiusFliesOn) {
    auto def = Definition(BulletType::Explosion, 10);
    // With no range the blast reaches nobody, not even the target that the bullet sits in. Both
    // contacts still raise the explosion event, and neither ends the bullet.
    def->splashRange = 0;
    Bullet* b = MakeBullet(def);
    engine::GameObject* t = MakeTarget("Enemy", false, {0, 0});
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    EXPECT_EQ(explosions, 2);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(DamageTaken(t), 0);
}

TEST_F(BulletContact, ExplosionOpensEveryRewardBoxInRange) {
    auto def = Definition(BulletType::Explosion, 10);
    def->splashRange = 2;
    Bullet* b = MakeBullet(def);
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform.SetPosition({1, 0, 0});
    box->AddComponent<engine::BoxCollider2D>();
    box->AddComponent<RewardBox>();
    engine.Frame(1.0 / 60);
    b->OnTriggerEnter2D(*box->GetComponent<engine::Collider2D>());
    // The Ref can be tested after the box is gone, which a plain pointer could not; the check
    // below accepts a box that is removed or just inactive.
    engine::Ref<engine::GameObject> boxRef(box);  // an opened box removes itself
    engine.RunSeconds(0.5);
    EXPECT_TRUE(!boxRef || !boxRef->activeSelf());  // the box's opening routine ran
}

TEST_F(BulletContact, SlowingTwiceLeavesAQuarterOfThePatrolSpeed) {
    engine::GameObject* t = MakeTarget("Enemy", true, {0, 0});
    // Each hit halves the speed the patrol has at that moment, 4 to 2 and then 2 to 1. A fresh
    // bullet is used each time because a slowing shot is disabled by its contact.
    MakeBullet(Definition(BulletType::SlowTank))->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    MakeBullet(Definition(BulletType::SlowTank))->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(t->GetComponent<Patrolling>()->speed, 1);
}

TEST_F(BulletContact, FlightEndsAtItsRangeRaisingOnHitAgainAndBrighteningTheScene) {
    auto* dark = engine::GameObject::Create("Dimmer")->AddComponent<ToogleDarkness>();
    dark->isPressed = true;
    auto def = Definition(BulletType::Penetrate, 10);
    def->speed = 6;
    def->maxDistance = 10;
    Bullet* b = MakeBullet(def);
    // The target stands far beyond the range of 10, so the contact made by hand below is the one
    // hit before the flight ends.
    engine::GameObject* t = MakeTarget("Enemy", false, {60, 0});
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    EXPECT_EQ(hits, 1);
    // At speed 6 the bullet has covered about 9 units after 1.5 s, short of 10, and about 10.8
    // after the further 0.3 s.
    engine.RunSeconds(1.5);
    EXPECT_EQ(disabled, 0);
    EXPECT_LT(b->conquaredDistance, 10);
    engine.RunSeconds(0.3);
    EXPECT_GE(b->conquaredDistance, 10);
    // These are lower bounds: the range must end the flight and raise OnHit beyond the first
    // contact, but how often the events repeat is left open.
    EXPECT_GE(disabled, 1);
    EXPECT_GE(hits, 2);
    EXPECT_FALSE(dark->isPressed);
}

// The darkness of aiming ends with the shot, however the shot ends: also when what it meets has
// no health to take the hit (a reward box blown open, a crate, a shielded enemy), where no damage
// brightens the field on the shot's behalf.
TEST_F(BulletContact, EveryEndOfAShotLightsTheFieldAgain) {
    struct Case {
        const char* name;
        BulletType type;
        const char* tag;
        bool rewardBox;
    };
    for (const Case& c : {Case{"blast opening a reward box", BulletType::Explosion, "RewardBox", true},
                          Case{"rebound shot on a crate", BulletType::ReflectBullet, "Untagged", false},
                          Case{"stopping shot on a shielded enemy", BulletType::StopTank, "Enemy", false},
                          Case{"tank-only shot on a shielded enemy", BulletType::TankOnly, "Enemy", false}}) {
        SCOPED_TRACE(c.name);
        auto* dark = engine::GameObject::Create("Dimmer")->AddComponent<ToogleDarkness>();
        dark->isPressed = true;
        auto def = Definition(c.type, 10);
        def->splashRange = 2;
        Bullet* b = MakeBullet(def);
        // Built by hand because MakeTarget adds a Damagable, and these cases need a target without
        // one.
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->tag = c.tag;
        target->transform.SetPosition({0.5f, 0, 0});
        target->AddComponent<engine::BoxCollider2D>();
        if (c.rewardBox) target->AddComponent<RewardBox>();
        const engine::Ref<engine::GameObject> left(target);
        engine.Frame(1.0 / 60);
        b->OnTriggerEnter2D(*target->GetComponent<engine::Collider2D>());
        // The light comes back over time, so the frames let alphaValue climb to 1 again after
        // isPressed is cleared.
        engine.RunFrames(60);
        EXPECT_FALSE(dark->isPressed);
        EXPECT_FLOAT_EQ(dark->alphaValue, 1);
        engine::Destroy(&dark->gameObject());
        if (left) engine::Destroy(left.get());  // an opened box has removed itself
        engine.Frame(1.0 / 60);
    }
}

TEST_F(BulletContact, LeavingEveryCameraEndsTheFlightAtTheNextFrame) {
    Bullet* b = MakeBullet(Definition(BulletType::SingleHit));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(disabled, 0);
    // The call only marks the bullet; the next frame ends it. That ending raises OnHit too, which
    // is why hits is 1 without any contact.
    b->OnBecameInvisible();
    EXPECT_EQ(disabled, 0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(hits, 1);
}

TEST_F(BulletContact, EnemyShotWithoutInitializeMovesByThrustAndMeasuresFromTheOrigin) {
    // MakeBullet would call Initialize, so the definition and the thrust are put on the template
    // and reach the shot through Instantiate.
    engine::GameObject* tmpl = MakeBulletTemplate();
    auto* proto = tmpl->GetComponent<Bullet>();
    proto->acceleration = 5;
    proto->bulletData = Definition(BulletType::SingleHit, 3);
    proto->bulletData->maxDistance = 3;
    engine::GameObject* shot = engine::Instantiate(*tmpl, {0, 2, 0}, 180);  // up points along -y
    auto* b = shot->GetComponent<Bullet>();
    listening.push_back(b->OnDestroyed.AddListener([this] { ++disabled; }));
    engine.RunFrames(5);
    EXPECT_LT(shot->transform.position().y, 2);  // pushed along its up
    EXPECT_EQ(disabled, 0);
    // The shot starts at y = 2, already 2 units from the origin, and nears it before moving away.
    // It has to get to y = -3, five units of travel, before its distance reads 3.
    engine.RunSeconds(1.5);
    EXPECT_GE(disabled, 1);  // 3 units from (0, 0), not from where it started
    EXPECT_GE(b->conquaredDistance, 3);
}

TEST_F(BulletContact, PlainHitOnAnEnemyWaitsForTheQuickTimeResult) {
    engine::GameObject* win = engine::GameObject::Create("WindowQTE");
    auto* qte = win->AddComponent<WindowQTE>();
    qte->value_cd = 1;
    // The window needs this first frame to start and hide itself; the hit below then shows it
    // again.
    engine.Frame(1.0 / 60);
    Bullet* b = MakeBullet(Definition(BulletType::SingleHit, 10));
    b->multiplier = {3};
    engine::GameObject* t = MakeTarget("Enemy", false, {40, 0});
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    // The contact deals nothing yet: it opens the window and slows time to a tenth. The answer
    // decides the damage, and a success gives 10 x 3 = 30.
    EXPECT_EQ(DamageTaken(t), 0);
    EXPECT_TRUE(b->bulletOutOfbound);
    EXPECT_TRUE(win->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
    engine::Destroy(&b->gameObject());  // the pending hit outlives its bullet
    engine.Frame(1.0 / 60);
    WindowQTE::CallbackAction(true);
    EXPECT_EQ(DamageTaken(t), 30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

TEST_F(BulletContact, QuickTimeMissDealsThePlainDamageWithTimeBackToOne) {
    engine::GameObject* win = engine::GameObject::Create("WindowQTE");
    win->AddComponent<WindowQTE>()->value_cd = 0.5f;
    engine.Frame(1.0 / 60);
    Bullet* b = MakeBullet(Definition(BulletType::SingleHit, 10));
    b->multiplier = {3};
    engine::GameObject* t = MakeTarget("Enemy", false, {40, 0});
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    // The window's 0.5 s run on slowed time and so last 5 s of the engine's running time. After 4
    // s the hit is still open; after 5.5 s it has lapsed and deals 10, without the multiplier of
    // 3.
    engine.RunSeconds(4);  // 0.5 s of game time at a tenth
    EXPECT_EQ(DamageTaken(t), 0);
    engine.RunSeconds(1.5);
    EXPECT_EQ(DamageTaken(t), 10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(win->activeSelf());
}

TEST_F(BulletContact, PlainHitWithoutAQuickTimeWindowIsALoggedMiss) {
    // A window that was there and went with its scene leaves no request behind.
    engine::GameObject* win = engine::GameObject::Create("WindowQTE");
    win->AddComponent<WindowQTE>()->value_cd = 1;
    engine.Frame(1.0 / 60);
    engine::Destroy(win);
    // The window must be fully gone before the shot, so that the hit finds none to ask.
    engine.Frame(1.0 / 60);
    engine::Log::Capture log;
    Bullet* b = MakeBullet(Definition(BulletType::SingleHit, 10));
    b->multiplier = {3};
    engine::GameObject* t = MakeTarget("Enemy", false, {40, 0});
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    EXPECT_EQ(DamageTaken(t), 10);
    EXPECT_TRUE(log.Contains("No quick-time window in the scene; the hit is counted as a miss"));
    // Time must not have been slowed, since no window is left to set it back to 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

TEST_F(BulletContact, DoubleFirePlainHitDamagesAtOnceWithoutQuickTime) {
    engine::GameObject* win = engine::GameObject::Create("WindowQTE");
    // The window is here on purpose: without one a plain hit also deals 10 at once, so only its
    // staying hidden shows that the quick-time step was skipped.
    win->AddComponent<WindowQTE>()->value_cd = 1;
    engine.Frame(1.0 / 60);
    Bullet* b = MakeBullet(Definition(BulletType::SingleHit, 10, true));
    engine::GameObject* t = MakeTarget("Enemy", false, {40, 0});
    b->OnTriggerEnter2D(*t->GetComponent<engine::Collider2D>());
    EXPECT_EQ(DamageTaken(t), 10);
    EXPECT_FALSE(win->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

}  // namespace turret_testing
