/*
 * Checks a patrol that drives along x, turns once it is past either edge of a band around zero,
 * and reverses on obstacle contacts. Starting the component draws its band and direction at
 * random, so the fixture's Make lets it start first and then writes the values a test needs. The
 * tests run frames and compare position, direction and the mirrored picture; the last one examines
 * the random draws themselves.
 */
#include "enemy/Patrolling.h"

#include "platform/render/SpriteRenderer.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"

#include <set>

using enemy_testing::EnemyFixture;

namespace {

class PatrollingTest : public EnemyFixture {
protected:
    /// A started patrol at `x` with the band and direction given (the start's draws replaced).
    Patrolling& Make(float x, float boundary, bool right, float speed) {
        engine::GameObject* go = engine::GameObject::Create("Tank");
        go->AddComponent<engine::SpriteRenderer>();
        auto* p = go->AddComponent<Patrolling>();
        // The start has to happen before the fields are set, or its draws would replace the
        // boundary and direction given.
        engine.Frame(1.0 / 60.0);
        go->transform.SetPosition({x, 0, 0});
        p->boundary = boundary;
        p->moveRight = right;
        p->speed = speed;
        return *p;
    }
};

}  // namespace

TEST_F(PatrollingTest, ATankOutsideTheBandTurnsAtOnceAndDrivesAcrossIt) {
    Patrolling& p = Make(5, 2, true, 1);
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(p.moveRight);
    float minX = 5;
    // From 5 to -2 at one unit per second takes about 7 s, so 8 s of frames is enough, and the
    // limit stops the loop if the tank never turns.
    for (int i = 0; i < 60 * 8 && !p.moveRight; ++i) {
        engine.Frame(1.0 / 60.0);
        minX = std::min(minX, p.transform().position().x);
    }
    EXPECT_TRUE(p.moveRight);
    EXPECT_LT(minX, -2.f);
    EXPECT_GT(minX, -2.f - 1.f / 60 - 1e-4f);  // turned on the first frame past the edge
}

TEST_F(PatrollingTest, DistancePerSecondDoesNotDependOnTheFrameRate) {
    // A band of 100 keeps the edges out of reach, so no turn disturbs the measured distance.
    Patrolling& p = Make(0, 100, false, 1.5f);
    engine.RunFrames(60);
    EXPECT_NEAR(p.transform().position().x, -1.5f, 1e-3f);
    p.transform().SetPosition({0, 0, 0});
    // Thirty frames of 1/30 s also make one second, so the tank must again cover 1.5 units.
    engine.RunFrames(30, 1.0 / 30.0);
    EXPECT_NEAR(p.transform().position().x, -1.5f, 1e-3f);
}

TEST_F(PatrollingTest, ThePictureIsMirroredWhileMovingRightEvenWhenStopped) {
    Patrolling& p = Make(0, 2, true, 0);
    auto* sprite = p.GetComponent<engine::SpriteRenderer>();
    engine.RunFrames(3);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(p.transform().position().x, 0.f);
    p.moveRight = false;
    engine.RunFrames(3);
    EXPECT_FALSE(sprite->flipX);
    EXPECT_FALSE(p.moveRight);
}

TEST_F(PatrollingTest, EveryObstacleContactReversesOnce) {
    Patrolling& p = Make(0, 2, true, 1);
    p.OnTriggerEnter2D(Toucher("Wall", "Obstacle"));
    EXPECT_FALSE(p.moveRight);
    p.OnTriggerEnter2D(Toucher("Wall", "Obstacle"));
    EXPECT_TRUE(p.moveRight);
    // A contact that is not marked "Obstacle" leaves the direction alone.
    p.OnTriggerEnter2D(Toucher("Tree", "Enemy"));
    EXPECT_TRUE(p.moveRight);
}

TEST_F(PatrollingTest, ANegativeSpeedMovesAgainstTheDirection) {
    Patrolling& p = Make(0, 100, true, -1);
    engine.RunFrames(60);
    EXPECT_NEAR(p.transform().position().x, -1.f, 1e-3f);
}

TEST_F(PatrollingTest, StartDrawsTheBandAndTheDirection) {
    std::set<float> bands;
    int rights = 0;
    const int n = 300;
    std::vector<Patrolling*> all;
    for (int i = 0; i < n; ++i) all.push_back(engine::GameObject::Create("T")->AddComponent<Patrolling>());
    engine.Frame(1.0 / 60.0);
    for (Patrolling* p : all) {
        bands.insert(p->boundary);
        // The draw is 1, 2 or 3 and only 3 means right, which is why about a third of the tanks
        // should start that way.
        EXPECT_EQ(p->moveRight, p->boolValue > 2);
        EXPECT_GE(p->boolValue, 1);
        EXPECT_LE(p->boolValue, 3);
        rights += p->moveRight ? 1 : 0;
    }
    EXPECT_EQ(bands, (std::set<float>{1.f, 2.f}));
    // With 300 tanks, this accepts roughly 76 to 124 going right, room enough for the spread of a
    // random draw.
    EXPECT_NEAR(double(rights) / n, 1.0 / 3, 0.08);
}
