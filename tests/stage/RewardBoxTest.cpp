/*
 * Touches a reward box twice with the player's hull and once with an animal, then checks that
 * OnHit is raised a single time, with the box already inactive, and that the object is gone
 * afterwards.
 */
#include "stage/RewardBox.h"

#include "support/EnemyFixture.h"

using enemy_testing::EnemyFixture;

class RewardBoxTest : public EnemyFixture {};

TEST_F(RewardBoxTest, TouchedTwiceWithinTheWaitOpensOnceAndIsRemoved) {
    engine::GameObject* go = engine::GameObject::Create("Box");
    auto* box = go->AddComponent<RewardBox>();
    int opened = 0;
    bool activeWhenRaised = true;
    const engine::Connection opening = box->OnHit.AddListener([&] {
        ++opened;
        activeWhenRaised = go->activeSelf();
    });
    engine::Ref<engine::GameObject> ref = go;
    box->OnTriggerEnter2D(Toucher("Hull", "Player"));
    Advance(0.1);
    box->OnTriggerEnter2D(Toucher("Hull", "Player"));
    box->OnTriggerEnter2D(Toucher("Deer", "Animal"));  // not the player: ignored
    // Now 0.25 s after the first touch and 0.15 s after the second.
    Advance(0.15);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(activeWhenRaised);
    Advance(0.5);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(ref);  // deactivated means gone
}
