#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "support/Printers.h"
#include "turret/BulletData.h"
#include "turret/Laser.h"
#include "turret/SpawnButtonManager.h"
#include "turret/TurretData.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tankrank;

namespace turret_testing {

using engine::Vector3;

class AimLine : public ::testing::Test {
protected:
    // `reflections` is the number of casts, not of bounces, so the line has at most one point more
    // than that. `maxLength` is one budget shared by all segments.
    Laser* MakeLaser(int reflections, float maxLength) {
        engine::GameObject* go = engine::GameObject::Create("Head");
        go->AddComponent<engine::LineRenderer>();
        auto* l = go->AddComponent<Laser>();
        l->reflections = reflections;
        l->maxLength = maxLength;
        l->layerMask = engine::Physics2D::AllLayers;
        return l;
    }
    /// A wide horizontal wall whose face towards the origin lies at y = `face`.
    void Wall(float face, const char* tag = "Obstacle") {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->tag = tag;
        // The box is 1 thick, so its centre is moved half a unit away from the origin: a face at 3
        // needs a centre at 3.5, a face at -3 one at -3.5.
        go->transform.SetPosition({0, face + (face > 0 ? 0.5f : -0.5f), 0});
        go->AddComponent<engine::BoxCollider2D>()->size = {20, 1};
    }
    static std::vector<Vector3> Points(Laser* l) { return l->lineRenderer->positions; }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }

    engine::Engine engine;
};

TEST_F(AimLine, StartsHiddenAndZeroReflectionsGiveOnlyTheStart) {
    Laser* l = MakeLaser(0, 10);
    l->transform().SetPosition({1, 2, 0.5f});
    EXPECT_FALSE(l->lineRenderer->enabled());
    engine.RunFrames(2);  // at least one physics step
    ASSERT_EQ(Points(l).size(), 1u);
    EXPECT_EQ(Points(l)[0], Vector3(1, 2, 0.5f));
}

TEST_F(AimLine, OpenSpaceGivesTheStartAndTheEndOfTheBudget) {
    Laser* l = MakeLaser(3, 10);
    l->transform().SetRotation(-90);  // up along +x
    l->Recompute();
    // Three casts are allowed, but the first one hits nothing and ends the line at the full 10
    // units.
    ASSERT_EQ(Points(l).size(), 2u);
    ExpectNear(Points(l)[1], {10, 0, 0});
}

TEST_F(AimLine, HeadOnWallReflectsBackWithTheBudgetLeftFromTheFirstOrigin) {
    Wall(3);
    Laser* l = MakeLaser(2, 10);
    l->Recompute();
    const auto p = Points(l);
    ASSERT_EQ(p.size(), 3u);
    ExpectNear(p[1], {0, 3, 0});
    // 7 units left, from 0.01 off the wall along the reflected direction (straight back).
    ExpectNear(p[2], {0, 3 - 0.01f - 7, 0});
    // The ray is left with the direction of the last cast, here the reflected one.
    EXPECT_NEAR(l->ray.direction.y, -1, 1e-5f);
}

TEST_F(AimLine, NonObstacleEndsTheLineWithCastsToSpare) {
    Wall(3, "Enemy");
    Laser* l = MakeLaser(5, 10);
    l->Recompute();
    const auto p = Points(l);
    // One of five casts is used: the tag decides that there is no bounce, since the wall has the
    // same shape as in the test above.
    ASSERT_EQ(p.size(), 2u);
    ExpectNear(p[1], {0, 3, 0});
}

TEST_F(AimLine, BetweenTwoWallsThreeCastsGiveFourPointsEndingOnAWall) {
    Wall(3);
    Wall(-3);
    Laser* l = MakeLaser(3, 20);
    l->Recompute();
    const auto p = Points(l);
    // The segments use about 3 + 6 + 6 = 15 of the 20 units, so the cast count stops the line and
    // not its length.
    ASSERT_EQ(p.size(), 4u);
    ExpectNear(p[1], {0, 3, 0});
    ExpectNear(p[2], {0, -3, 0});
    ExpectNear(p[3], {0, 3, 0});
}

TEST_F(AimLine, SlantedRayBendsAtTheWall) {
    Wall(3);
    Laser* l = MakeLaser(2, 10);
    l->transform().SetRotation(-45);  // up along (1, 1)/sqrt 2
    l->Recompute();
    const auto p = Points(l);
    ASSERT_EQ(p.size(), 3u);
    ExpectNear(p[1], {3, 3, 0});
    // A horizontal wall flips the y part of the direction and keeps x. The ray climbs equally in x
    // and y, which is why it meets the wall at (3, 3).
    EXPECT_NEAR(l->ray.direction.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(l->ray.direction.y, -0.7071f, 1e-3f);
}

// Following a round: the line is the round's centre, a radius (and Box2D's skin) off the wall; a
// plain round's line ends there, and the rebound a rebounding round held in the bar would take is
// drawn by the separate guide, never by the line. Once the rebounding round is selected the line
// itself bends, and the guide is gone.
TEST_F(AimLine, ARoundsLineStopsWhereItDoesAndTheReboundGuideIsALineOfItsOwn) {
    Wall(3);
    auto plain = std::make_shared<BulletData>();
    auto rebound = std::make_shared<BulletData>();
    rebound->bulletType = BulletType::ReflectBullet;
    auto data = std::make_shared<TurretData>();
    engine::GameObject* round = engine::GameObject::Create("Round");
    round->transform.SetPosition({100, 100, 0});
    round->AddComponent<engine::CircleCollider2D>()->radius = 0.12f;
    data->bulletPrefab = round;
    data->bulletData = plain;
    auto* bar = engine::GameObject::Create("AmmoBar")->AddComponent<SpawnButtonManager>();
    bar->_turretData = data;
    bar->_bulletData = {plain, rebound};

    Laser* l = MakeLaser(3, 10);
    l->turretData = data;
    engine::GameObject* guide = engine::GameObject::Create("ReboundGuide", &l->transform());
    l->reboundGuide = guide->AddComponent<engine::LineRenderer>();
    l->transform().SetRotation(-45);  // up along (1, 1)/sqrt 2
    engine.RunFrames(2);
    l->EnableLine(true);
    l->Recompute();
    const float touch = 3 - 0.13f;  // the round's centre when its rim meets the wall
    auto p = Points(l);
    ASSERT_EQ(p.size(), 2u) << "a plain round stops at the wall";
    ExpectNear(p[1], {touch, touch, 0});
    const auto g = l->reboundGuide->positions;
    ASSERT_EQ(g.size(), 2u);
    ExpectNear(g[0], p[1]);
    EXPECT_LT(g[1].y, g[0].y) << "the guide goes back down from the wall";
    EXPECT_GT(g[1].x, g[0].x);
    EXPECT_TRUE(l->reboundGuide->enabled());

    bar->SelectedIndex = 1;
    engine.RunFrames(2);  // the bar writes its selection into the turret data every frame
    ASSERT_EQ(data->bulletData, rebound);
    l->Recompute();
    p = Points(l);
    ASSERT_EQ(p.size(), 3u) << "the rebounding round's own line bends";
    ExpectNear(p[1], {touch, touch, 0});
    EXPECT_FALSE(l->reboundGuide->enabled());
    l->EnableLine(false);
    EXPECT_FALSE(l->reboundGuide->enabled());
}

}  // namespace turret_testing
