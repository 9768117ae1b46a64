/*
 * Checks what an enemy shot does to the player's tank and to a shield, by handing contacts
 * straight to OnTriggerEnter2D without running physics. A shot during a stage must request the
 * fail state through GameManager's static event and mark the player's whole assembly for removal.
 * Once the stage is decided, the same shot must do neither.
 */
#include "enemy/PlayerTank.h"

#include "enemy/TankShield.h"
#include "flow/GameManager.h"
#include "support/EnemyFixture.h"

using enemy_testing::EnemyFixture;

class PlayerTankTest : public EnemyFixture {};

TEST_F(PlayerTankTest, AnEnemyShotFailsTheStageAfterTwoSecondsAndRemovesTheAssembly) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->State = GameState::StageInProgress;
    std::vector<std::pair<GameState, float>> requests;
    auto conn = GameManager::OnStateChange.Subscribe([&](GameState s, float d) { requests.emplace_back(s, d); });

    engine::GameObject* assembly = engine::GameObject::Create("PlayerAssembly");
    engine::GameObject* body = engine::GameObject::Create("Body", &assembly->transform);
    // The component sits two levels below the assembly, so the removal has to climb to the top
    // object and not stop at the hull or its parent.
    engine::GameObject* hull = engine::GameObject::Create("Hull", &body->transform);
    auto* player = hull->AddComponent<PlayerTank>();

    player->OnTriggerEnter2D(Toucher("Rock", "Untagged", 8));
    EXPECT_TRUE(requests.empty());
    player->OnTriggerEnter2D(Toucher("EnemyShot", "Untagged", 11));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, GameState::StageFailUI);
    // The two seconds travel with the request as its delay; the request itself is broadcast at
    // once.
    EXPECT_EQ(requests[0].second, 2.f);
    // Destruction is only pending here, so the object can still be examined within the same frame.
    EXPECT_TRUE(assembly->destroyPending());
}

TEST_F(PlayerTankTest, AShotLandingAfterTheStageIsDecidedChangesNothing) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    int requests = 0;
    auto conn = GameManager::OnStateChange.Subscribe([&](GameState, float) { ++requests; });
    engine::GameObject* assembly = engine::GameObject::Create("PlayerAssembly");
    engine::GameObject* body = engine::GameObject::Create("Body", &assembly->transform);
    auto* player = engine::GameObject::Create("Hull", &body->transform)->AddComponent<PlayerTank>();

    // One player serves both rounds, which works because an ignored shot leaves the assembly
    // alive.
    for (GameState decided : {GameState::StageClearUI, GameState::StageFailUI}) {
        gm->State = decided;
        player->OnTriggerEnter2D(Toucher("EnemyShot", "Untagged", 11));
        EXPECT_EQ(requests, 0) << int(decided);
        EXPECT_EQ(gm->State, decided);
        EXPECT_FALSE(assembly->destroyPending()) << int(decided);
    }
}

TEST_F(PlayerTankTest, AShieldVanishesOnAnEnemyShotOnly) {
    auto* shield = engine::GameObject::Create("Shield")->AddComponent<TankShield>();
    // The player's own bullet passes without using up the shield.
    shield->OnTriggerEnter2D(Toucher("PlayerBullet", "Untagged", 6));
    EXPECT_FALSE(shield->gameObject().destroyPending());
    shield->OnTriggerEnter2D(Toucher("EnemyShot", "Untagged", 11));
    EXPECT_TRUE(shield->gameObject().destroyPending());
}
