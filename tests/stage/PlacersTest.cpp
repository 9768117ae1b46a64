// The small placers and utilities: stand-alone spawner, indexed spawner, player placement,
// splash, random generator, badge penalty and deactivation.
#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "enemy/TankBadgeDrop.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/AnimalBadgeReduce.h"
#include "stage/DisableUtil.h"
#include "stage/Enemy.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/InstantiateExplosionSplash.h"
#include "stage/ObjectGeneratorRandomPositionUtil.h"
#include "stage/SimpleGame.h"
#include "stage/SpawnManager.h"
#include "stage/SpawnPlayer.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"

#include <cmath>

using enemy_testing::EnemyFixture;

class PlacersTest : public EnemyFixture {};

// The spawner copies the definition's health, speed and sprite onto each tank. It leaves the
// template's position alone (y stays 2), and _enemySO stays null.
TEST_F(PlacersTest, TheStandAloneSpawnerDressesButNeitherPlacesNorCounts) {
    engine::GameObject* t = engine::AssetDatabase::LoadTemplate("templates/enemy_tank_patrol.json");
    ASSERT_NE(t, nullptr);
    t->transform.localPosition = {1, 2, 0};
    // A rotation other than zero makes the reset visible: the copies must come out at 0 and not at
    // 30.
    t->transform.localRotation = 30;
    auto def = engine::AssetDatabase::Load<EnemyScriptableObject>("data/enemies/patrol_scout.json");
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<Enemy>();
    spawner->_enemyPrefab = t;
    // The same definition twice must give two tanks; repeated entries are not merged.
    spawner->_enemyList = {def, def};
    // Spawning happens during the frame, not in AddComponent, which is why the fields can still be
    // filled in above.
    engine.Frame(1.0 / 60.0);
    auto tanks = engine::FindObjectsOfType<Damagable>();
    ASSERT_EQ(tanks.size(), 2u);
    for (Damagable* d : tanks) {
        EXPECT_EQ(d->MaxHealth, def->maxHealth);
        EXPECT_EQ(d->GetComponent<Patrolling>()->speed, def->enemySpeed);
        EXPECT_EQ(d->GetComponent<engine::SpriteRenderer>()->sprite, def->enemySprite);
        EXPECT_EQ(d->GetComponent<TankBadgeDrop>()->_enemySO, nullptr);
        EXPECT_EQ(d->transform().localRotation, 0.f);
        EXPECT_EQ(d->transform().position().y, 2.f);
    }
}

// One spawner is told where to put its copy, the other uses a fixed place.
TEST_F(PlacersTest, SpawnManagerAndSpawnPlayerPlaceTheirCopies) {
    engine::GameObject* proto = engine::GameObject::Create("Crate");
    auto* mgr = engine::GameObject::Create("Spawns")->AddComponent<SpawnManager>();
    mgr->_prefabs = {proto};
    mgr->Spawn(0, {3, -1});
    // The list has one entry, so index 4 is out of range; this must be logged and skipped, not
    // crash.
    mgr->Spawn(4, {0, 0});
    EXPECT_TRUE(log.Contains("SpawnManager: no template at index 4"));
    EXPECT_EQ(engine::GameObject::Find("Crate(Clone)")->transform.localPosition, engine::Vector3(3, -1, 0));

    engine::GameObject* player = engine::GameObject::Create("PlayerAssembly");
    auto* sp = engine::GameObject::Create("SpawnPlayer")->AddComponent<SpawnPlayer>();
    sp->_playerPrefab = player;
    engine.Frame(1.0 / 60.0);
    // No position was given to SpawnPlayer: (0, -7.5, 0) is its own starting point for the player.
    EXPECT_EQ(engine::GameObject::Find("PlayerAssembly(Clone)")->transform.position(), engine::Vector3(0, -7.5f, 0));
}

// The effect is a child at local (5, 5), which is (7, 8) in the world. The splash must appear at
// the parent's (2, 3) instead, with the radius used as its scale on all three axes.
TEST_F(PlacersTest, TheSplashSitsOnTheParentAndTakesTheRadius) {
    engine::GameObject* splashProto = engine::GameObject::Create("Splash");
    engine::GameObject* barrel = engine::GameObject::Create("Barrel");
    barrel->transform.SetPosition({2, 3, 0});
    engine::GameObject* child = engine::GameObject::Create("Effect", &barrel->transform);
    child->transform.localPosition = {5, 5, 0};
    auto* s = child->AddComponent<InstantiateExplosionSplash>();
    s->_explosionSplashPrefab = splashProto;
    s->SetRadius(1.5f);
    s->InstanteSplash();
    engine::GameObject* made = engine::GameObject::Find("Splash(Clone)");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform.position(), engine::Vector3(2, 3, 0));
    EXPECT_EQ(made->transform.localScale, engine::Vector3(1.5f, 1.5f, 1.5f));
}

// In spite of the class name, the position is not random here: the copy lands on the generator
// itself, and its scale is always 0.2.
TEST_F(PlacersTest, CreteObjectPlacesAtItsOwnPositionTurnedByWholeDegrees) {
    engine::GameObject* proto = engine::GameObject::Create("Pebble");
    auto* gen = engine::GameObject::Create("Gen")->AddComponent<ObjectGeneratorRandomPositionUtil>();
    gen->transform().SetPosition({-1, 4, 0});
    gen->objectPrefab = proto;
    gen->CreteObject();
    engine::GameObject* made = engine::GameObject::Find("Pebble(Clone)");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform.position(), engine::Vector3(-1, 4, 0));
    const float r = made->transform.localRotation;
    // The angle is random, so the test does not expect a certain value; a number equal to its own
    // floor is a whole one, whichever was drawn.
    EXPECT_EQ(r, std::floor(r));
    EXPECT_EQ(made->transform.localScale, engine::Vector3(0.2f, 0.2f, 0.2f));
}

// The penalty is a signed amount that is added, so -2 takes the count from 0 to -2; it is not
// stopped at zero.
TEST_F(PlacersTest, BadgePenaltyAndDeactivation) {
    auto* game = engine::GameObject::Create("SimpleGame")->AddComponent<SimpleGame>();
    engine.Frame(1.0 / 60.0);
    // Set after the first frame, so nothing that SimpleGame does on starting up can overwrite it.
    game->tankCount = 3;
    int decisions = 0;
    // StarOne is static and shared by the whole program. The connection is declared after the
    // counter and so is destroyed before it, while the callback's reference is still valid.
    auto conn = SimpleGame::StarOne.Subscribe([&](bool) { ++decisions; });
    auto* deer = engine::GameObject::Create("Deer");
    auto* penalty = deer->AddComponent<AnimalBadgeReduce>();
    penalty->_reducedValue = -2;
    penalty->DecreaseBadge();
    EXPECT_EQ(game->badgeCount, -2);
    EXPECT_EQ(decisions, 1);  // the outcome decision ran once
    deer->AddComponent<DisableUtil>()->DisableObject();
    EXPECT_FALSE(deer->activeSelf());
}
