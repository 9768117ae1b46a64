/*
 * Turns a gun with TankAim toward a target and reads the rotation left on its transform, then
 * checks that the turn can be undone. One gun and one target serve all rows, so each expected
 * angle is absolute and does not depend on the row before.
 */
#include "enemy/TankAim.h"

#include "support/EnemyFixture.h"

#include <cmath>

using namespace tankrank;

using enemy_testing::EnemyFixture;

class TankAimTest : public EnemyFixture {};

TEST_F(TankAimTest, PointsItsLocalYAxisAtTheTarget) {
    struct Row {
        engine::Vector3 target;
        float degrees;
    };
    const Row rows[] = {{{0, 5, 0}, 0},     {{3, 0, 0}, -90}, {{-2, 0, 0}, 90},
                        {{0, -4, 0}, -180}, {{1, 1, 0}, -45}, {{0, 0, 0}, -90}};  // zero direction
    engine::GameObject* gun = engine::GameObject::Create("Gun");
    auto* aim = gun->AddComponent<TankAim>();
    engine::GameObject* target = engine::GameObject::Create("Target");
    for (const Row& row : rows) {
        target->transform.SetPosition(row.target);
        aim->Aim(target->transform);
        // The difference is wrapped to the nearest full turn, so 180 also passes for -180.
        EXPECT_NEAR(std::remainder(gun->transform.rotation() - row.degrees, 360.f), 0.f, 1e-3f)
            << row.target.x << "," << row.target.y;
    }
}

TEST_F(TankAimTest, ResetAimRestoresTheStartRotation) {
    engine::GameObject* gun = engine::GameObject::Create("Gun");
    gun->transform.SetRotation(30);
    auto* aim = gun->AddComponent<TankAim>();
    // The component starts while the gun stands at 30 degrees, before Aim turns it.
    engine.Frame(1.0 / 60.0);
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform.SetPosition({4, 0, 0});
    aim->Aim(target->transform);
    aim->ResetAim();
    EXPECT_NEAR(std::remainder(gun->transform.rotation() - 30.f, 360.f), 0.f, 1e-4f);
}
