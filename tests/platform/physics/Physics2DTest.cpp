/*
 * Tests of the physics queries (ray casts, circle overlaps, closest points) and of the layer masks
 * that filter them. Colliders come from the fixture's Wall and Ball builders and no step is run,
 * so a query itself has to take in colliders just created and fields just changed. Expected
 * numbers follow from the geometry: a wall is centred on its position, so half its size lies on
 * each side.
 */
#include "platform/physics/Physics2D.h"

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"
#include "support/Printers.h"

#include <algorithm>

namespace engine::testing_physics {
namespace {

TEST_F(PhysicsTest, RaycastReportsTheFirstHitWithPointNormalAndDistance) {
    // The near wall is 1 wide and centred on x = 2, so its left side is at 1.5. That is the hit
    // point and the distance, and 1.5 of the 10 units cast gives the fraction 0.15. The wall
    // behind the origin must not count.
    GameObject* near = Wall("Near", {2, 0}, {1, 2}, 8);
    GameObject* far = Wall("Far", {5, 0}, {1, 2}, 7);
    Wall("Behind", {-3, 0}, {1, 2}, 8);

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), near->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);

    // The far wall is on layer 7, "Enemy", so the mask lets the ray pass the nearer wall on layer
    // 8.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Enemy"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), far->GetComponent<Collider2D>());
    // The ray ends at x = 1.4, just short of the side at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));                             // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Player")));  // no such layer in the way
    // A ray that starts inside a collider does not hit that collider.
    hit = Physics2D::Raycast({2, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.collider.get(), far->GetComponent<Collider2D>());
}

// The same ray is cast before and after the switch: first the nearer trigger stops it, then it
// passes on to the solid wall. The overlap query must obey the same setting.
TEST_F(PhysicsTest, RaycastSkipsTriggersWhenQueriesDoNotHitThem) {
    GameObject* sensor = Wall("Sensor", {2, 0}, {1, 2});
    sensor->GetComponent<Collider2D>()->isTrigger = true;
    GameObject* wall = Wall("Wall", {4, 0}, {1, 2});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.get(), sensor->GetComponent<Collider2D>());
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.get(), wall->GetComponent<Collider2D>());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2, 0}, 0.1f).empty());
}

TEST_F(PhysicsTest, OverlapCircleFindsOverlappingAndTouchingCollidersOfTheMask) {
    // The circle has radius 2 around the origin. "Crossing" starts at x = 1, "Touching" has its
    // lower edge at 2.5 - 0.5 = 2, and the nearest corner of "Outside", (2.5, 2.5), is about 3.5
    // away. The ball reaches from 0.9 to 2.1 below the centre.
    Wall("Inside", {0, 0}, {0.5f, 0.5f});
    Wall("Crossing", {1.5f, 0}, {1, 1});
    Wall("Touching", {0, 2.5f}, {1, 1});  // its lower edge lies on the circle
    Wall("Outside", {3, 3}, {1, 1});
    Wall("OtherLayer", {-1, 0}, {0.5f, 0.5f}, 2);  // "Ignore Raycast": not in the default mask
    Ball("Ball", {0, -1.5f}, 0.6f, {}, true);

    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 2)) names.push_back(c->gameObject().name);
    // Sorted first, so the test does not depend on the order in which the query returns colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Crossing", "Inside", "Touching"}));

    // AllLayers adds the "Ignore Raycast" wall that the default mask leaves out, making five.
    auto all = Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers);
    EXPECT_EQ(all.size(), 5u);
    auto few = Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::GetMask("Ignore Raycast"));
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0]->gameObject().name, "OtherLayer");
}

// Both points are in world coordinates, not relative to the collider.
struct ClosestCase {
    const char* name;
    Vector2 query;
    Vector2 expected;
};

TEST_F(PhysicsTest, ClosestPointFollowsPlacementRotationAndScale) {
    GameObject* box = Wall("Box", {0, 0}, {2, 2});
    GameObject* turned = Wall("Turned", {10, 0}, {2, 2});
    turned->transform.localRotation = 45;
    GameObject* ball = Ball("Ball", {5, 5}, 1, {}, false);
    ball->transform.localScale = {2, 2, 1};
    // The turned box has half sides of 1, so at 45 degrees a corner points along x at a distance
    // of the square root of 2 from the centre: 10 + 1.414. The ball has radius 1 and scale 2, so
    // its edge is 2 from (5, 5), and a query from (5, 0) gives (5, 3). A point already inside
    // comes back unchanged.
    const float d = 1.41421356f;
    struct Row {
        GameObject* go;
        ClosestCase c;
    } rows[] = {
        {box, {"outside a side", {3, 0.5f}, {1, 0.5f}}},
        {box, {"beyond a corner", {3, 3}, {1, 1}}},
        {box, {"inside", {0.2f, -0.3f}, {0.2f, -0.3f}}},
        {turned, {"towards a turned corner", {14, 0}, {10 + d, 0}}},
        {ball, {"scaled circle", {5, 0}, {5, 3}}},
        {ball, {"inside the circle", {5.5f, 5}, {5.5f, 5}}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.c.name);
        Vector2 p = r.go->GetComponent<Collider2D>()->ClosestPoint(r.c.query);
        EXPECT_NEAR(p.x, r.c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, r.c.expected.y, 1e-4f);
    }
}

TEST_F(PhysicsTest, LayerMaskNamesLayersOfTheProject) {
    EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 8);
    // A mask has one bit per layer: 256 for layer 8 and 128 for layer 7, together 384.
    EXPECT_EQ(LayerMask::GetMask("Obstacle", "Enemy"), (1 << 8) | (1 << 7));
    Log::Capture cap;
    // An unknown name adds no bit and is logged, so a mistyped layer yields a mask that matches
    // nothing.
    EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
    EXPECT_TRUE(cap.Contains("LayerMask: unknown layer 'Nowhere'"));
}

}  // namespace
}  // namespace engine::testing_physics
