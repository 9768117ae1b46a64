// The launcher's projectile: how it ends on enemies, obstacles and triggers but rebounds from
// walls, the joystick it closes and opens, and the knock-back explosion.
#include "launcher/LauncherFixture.h"

#include "launcher/Ammo.h"
#include "launcher/Ammo_Selector.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/ui/Image.h"
#include "support/CaseName.h"
#include "support/Printers.h"

#include <memory>

using namespace tankrank;

namespace launcher_testing {
namespace {

// Fires projectiles into a small physics world and checks how each flight ends and what that does
// to the joystick. The constructor sets up a joystick and a selector and runs one frame before any
// shot; Fire then builds a projectile from parts and counts its OnDestroyed events in a shared
// counter. The explosion tests reuse this setup, set the selector's strength and radius before
// firing, and call the blast directly instead of waiting for a contact.
class Projectile : public LauncherFixture {
protected:
    Projectile() {
        joystick = MakeJoystick();
        selector = engine::GameObject::Create("Selector")->AddComponent<Ammo_Selector>();
        Frames(1);
    }
    /// A flying projectile at `at` with `velocity`, a child "Halo", and OnDestroy counted.
    Ammo* Fire(Vector2 at, Vector2 velocity, float lifetime = 0) {
        engine::GameObject* go = engine::GameObject::Create("LauncherAmmo");
        go->transform.localPosition = {at.x, at.y, 0};
        engine::GameObject::Create("Halo", &go->transform);
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->velocity = velocity;
        rb->sharedMaterial = std::make_shared<engine::PhysicsMaterial2D>();
        rb->sharedMaterial->friction = 0;
        // With full bounce and no friction a head-on wall hit reverses the flight, which the wall
        // row checks through the sign of the velocity.
        rb->sharedMaterial->bounciness = 1;
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        auto* ammo = go->AddComponent<Ammo>();
        ammo->lifetime = lifetime;
        listening.push_back(ammo->OnDestroyed.AddListener([this] { ++ended; }));
        return ammo;
    }
    // Both the background and the knob must accept touches; one alone does not count as open.
    [[nodiscard]] bool JoystickOpen() const {
        return joystick->joystickBG->GetComponent<engine::Image>()->raycastTarget &&
               joystick->joystick->GetComponent<engine::Image>()->raycastTarget;
    }

    MovementJoystick* joystick = nullptr;
    Ammo_Selector* selector = nullptr;
    // Shared by all projectiles a test fires, so a test that fires several must reset it before
    // each one.
    int ended = 0;
    std::vector<engine::Connection> listening;
};

struct Contact {
    const char* tag;
    bool trigger;
    bool ends;
};

TEST_F(Projectile, EndsOnceOnEnemiesObstaclesAndTriggersAndReboundsFromWalls) {
    // The box spans y 2.5 to 3.5 and the circle's radius is 0.2, so at 10 units a second contact
    // comes near y = 2.3 after about 0.23 s, well inside the 30 frames (0.5 s) that follow.
    for (const Contact row : {Contact{"Enemy", false, true}, Contact{"Obstacle", false, true},
                              Contact{"Untagged", true, true}, Contact{"Wall", false, false}}) {
        ended = 0;
        engine::GameObject* thing = Box("Thing", row.tag, {0, 3}, {4, 1});
        thing->GetComponent<engine::BoxCollider2D>()->isTrigger = row.trigger;
        Ammo* ammo = Fire({0, 0}, {0, 10});
        EXPECT_FALSE(JoystickOpen()) << row.tag;  // closed while the projectile is out
        Frames(30);
        ASSERT_TRUE(ammo) << row.tag;
        EXPECT_EQ(ended, row.ends ? 1 : 0) << row.tag;
        EXPECT_EQ(JoystickOpen(), row.ends) << row.tag;
        if (!row.trigger) {
            // The first child goes at an end; a wall sends the projectile back down.
            EXPECT_EQ(ammo->transform().childCount(), row.ends ? 0 : 1) << row.tag;
        }
        if (!row.ends) { EXPECT_LT(ammo->GetComponent<engine::Rigidbody2D>()->velocity.y, 0) << row.tag; }
        // Both objects go before the next row, and the extra frame lets their removal finish so
        // that they cannot touch the next projectile.
        engine::Destroy(thing);
        engine::Destroy(&ammo->gameObject());
        Frames(1);
        EXPECT_TRUE(JoystickOpen()) << row.tag;  // gone by any road: the joystick takes touches again
    }
}

TEST_F(Projectile, OneThatMeetsNothingIsRemovedAtTheEndOfItsLifetimeAndFreesTheJoystick) {
    Ammo* ammo = Fire({0, 0}, {0, 1}, 0.5f);
    // A raw pointer would dangle once the projectile is removed, whereas the Ref turns false and
    // can still be tested.
    engine::Ref<Ammo> ref = ammo;
    // A lifetime of 0.5 s is 30 frames: after 20 the projectile must still exist, after 40 it must
    // be gone.
    Frames(20);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(JoystickOpen());
    Frames(20);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(JoystickOpen());
    // Running out of time is not an end by contact, so the event must not fire.
    EXPECT_EQ(ended, 0);
}

struct Blast {
    float ammoDamage;
    int damage;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Blast.
void PrintTo(const Blast& b, std::ostream* os) { *os << "strength " << b.ammoDamage << " hits for " << b.damage; }

// The base fixture is not parameterized, so the parameter comes in through the interface class.
class Explosion : public Projectile, public ::testing::WithParamInterface<Blast> {};

TEST_P(Explosion, PushesBodiesAwayAndHitsForTheIntegerPartModuloThree) {
    selector->ammoDamage = GetParam().ammoDamage;
    selector->impactField = 3;
    // With a radius of 3, the target at distance 2 is inside the blast and the one at 8 is outside
    // and must keep its health and stay still.
    Damagable* near = Target("Near", {2, 0});
    Damagable* far = Target("Far", {8, 0});
    Frames(1);
    Ammo* ammo = Fire({0, 0}, {0, 0});
    engine::Ref<Ammo> ref = ammo;
    Frames(1);  // the projectile reads the selector's radius
    ammo->Explosion();
    // Health is read right after the call, with no frame between, so the damage must be applied at
    // once; the push is read one frame later.
    EXPECT_EQ(near->Health(), 10 - GetParam().damage);
    EXPECT_EQ(far->Health(), 10);
    Frames(1);
    EXPECT_GT(near->GetComponent<engine::Rigidbody2D>()->velocity.x, 0);  // away from the blast
    EXPECT_EQ(far->GetComponent<engine::Rigidbody2D>()->velocity, Vector2::zero());
    Frames(8);
    EXPECT_FALSE(ref);  // removed 0.1 s later
}

// The fraction is dropped before the modulo: 10 % 3 = 1, 5.9 becomes 5 and 5 % 3 = 2, and 3 % 3 =
// 0. The last case still has to push the near target although it costs no health.
INSTANTIATE_TEST_SUITE_P(Strengths, Explosion, ::testing::Values(Blast{10, 1}, Blast{5.9f, 2}, Blast{3, 0}),
                         test_support::PrintedName());

}  // namespace
}  // namespace launcher_testing
