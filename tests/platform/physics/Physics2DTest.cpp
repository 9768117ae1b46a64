/*
 * Checks the physics queries against small scenes whose answers can be worked out by hand. Wall
 * and Ball from the fixture place colliders by centre and size, so a wall at x = 2 that is 1 wide
 * has its near face at 1.5. The queries follow without any physics step in between, which means
 * they must see colliders and transforms as they are now. Expected numbers for boxes allow for the
 * thin skin that Box2D puts around polygons.
 */
#include "platform/physics/Physics2D.h"

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "support/Printers.h"

#include <algorithm>

namespace engine::testing_physics {
namespace {

TEST_F(PhysicsTest, RaycastReportsTheFirstHitWithPointNormalAndDistance) {
    GameObject* near = Wall("Near", {2, 0}, {1, 2}, 8);
    GameObject* far = Wall("Far", {5, 0}, {1, 2}, 7);
    Wall("Behind", {-3, 0}, {1, 2}, 8);

    // The direction is normalised and the last argument is the length. The face at 1.5 therefore
    // gives distance 1.5 and fraction 1.5 / 10 = 0.15, even though the direction is 2 long.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), near->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);

    // "Enemy" is layer 7, so the ray passes through Near on layer 8 and reaches Far.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Enemy"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), far->GetComponent<Collider2D>());
    // Ends 0.1 before the face at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));                              // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Player")));  // no such layer in the way
    // A ray that starts inside a collider does not hit that collider.
    hit = Physics2D::Raycast({2, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.collider.get(), far->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, RaycastSkipsTriggersWhenQueriesDoNotHitThem) {
    GameObject* sensor = Wall("Sensor", {2, 0}, {1, 2});
    sensor->GetComponent<Collider2D>()->isTrigger = true;
    GameObject* wall = Wall("Wall", {4, 0}, {1, 2});
    // Triggers are hit by default: the sensor stands in front of the wall and is reported first.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.get(), sensor->GetComponent<Collider2D>());
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.get(), wall->GetComponent<Collider2D>());
    // The setting covers overlap queries as well as rays.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2, 0}, 0.1f).empty());
}

// A circle cast finds where a round of that radius first touches: at a face, past a corner the
// ray would miss, on a circle; it passes a corner that the circle clears, and a surface it leaves.
TEST_F(PhysicsTest, CircleCastStopsWhereACircleOfItsRadiusFirstTouches) {
    constexpr float r = 0.12f;
    constexpr float R = r + 0.01f;  // a box touches at the round's radius plus Box2D's polygon skin
    // The centroid is the circle's centre when it touches, the point is where it touches. For the
    // passed corner at (1.5, 1), the centre runs 0.06 above it, so contact comes sqrt(0.13² -
    // 0.06²) = 0.1153 before the corner, and the normal is (-0.1153, 0.06) / 0.13. Against the
    // disc, both are circles and no skin is added: the radii sum to 0.62, the centres differ by
    // 0.5 in height, and sqrt(0.62² - 0.5²) = 0.3666. Starting at 1.44 the circle already touches,
    // so its centre does not move.
    struct Case {
        const char* name;
        Vector2 origin, direction;
        const char* hits;  // "" for none
        Vector2 centroid, point, normal;
    } cases[] = {
        {"a face head-on", {0, 0}, {1, 0}, "Box", {1.5f - R, 0}, {1.5f, 0}, {-1, 0}},
        {"a corner the ray passes", {0, 1.06f}, {1, 0}, "Box", {1.5f - 0.1153f, 1.06f}, {1.5f, 1}, {-0.887f, 0.4615f}},
        {"a corner the circle clears", {0, 1 + R + 0.01f}, {1, 0}, "", {}, {}, {}},
        {"a circle off-centre",
         {0, -4.5f},
         {1, 0},
         "Disc",
         {4 - 0.3666f, -4.5f},
         {4 - 0.2956f, -4.597f},
         {-0.5913f, 0.8065f}},
        {"a face it leaves", {1.5f - R, 0}, {-1, 0}, "", {}, {}, {}},
        {"a face it starts on, moving in", {1.44f, 0}, {1, 0}, "Box", {1.44f, 0}, {1.5f, 0}, {-1, 0}},
    };
    Wall("Box", {2, 0}, {1, 2});
    // Dynamic, but without gravity or velocity, and no step is run, so it stays where the table
    // expects it.
    Ball("Disc", {4, -5}, 0.5f, {}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaycastHit2D hit = Physics2D::CircleCast(c.origin, r, c.direction, 10);
        if (!*c.hits) {
            // The streamed message is evaluated just when the expectation fails, that is when
            // there is a hit, so the collider may be used here.
            EXPECT_FALSE(hit) << hit.collider->gameObject().name << " at " << hit.distance;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.hits);
        EXPECT_NEAR(hit.centroid.x, c.centroid.x, 0.01f);
        EXPECT_NEAR(hit.centroid.y, c.centroid.y, 0.01f);
        EXPECT_NEAR(hit.point.x, c.point.x, 0.01f);
        EXPECT_NEAR(hit.point.y, c.point.y, 0.01f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 0.02f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 0.02f);
        // Distance is how far the centre travels, not how far away the touched point is. It is 0
        // for the circle that starts in contact.
        EXPECT_NEAR(hit.distance, (hit.centroid - c.origin).magnitude(), 1e-4f);
    }
    // All hits along the way, nearest first; the layer mask and the length still apply.
    Wall("Far", {6, 0}, {1, 2}, 7);
    auto all = Physics2D::CircleCastAll({0, 0}, r, {1, 0}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name, "Box");
    EXPECT_EQ(all[1].collider->gameObject().name, "Far");
    EXPECT_EQ(Physics2D::CircleCast({0, 0}, r, {1, 0}, 10, LayerMask::GetMask("Enemy")).collider->gameObject().name,
              "Far");
    // The centre would have to travel 1.5 - 0.13 = 1.37 to touch.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, r, {1, 0}, 1.3f));
    // A filter lets the cast go on past what it refuses; a long cast still stops at the nearest.
    const auto notTheBox = [](const Collider2D& c, void*) { return c.gameObject().name != "Box"; };
    const RaycastHit2D past = Physics2D::CircleCast({0, 0}, r, {1, 0}, 10, Physics2D::AllLayers, notTheBox, nullptr);
    ASSERT_TRUE(past);
    EXPECT_EQ(past.collider->gameObject().name, "Far");
    // About 501 units of travel, to show that the result stays within 0.01 on a long cast.
    const RaycastHit2D far = Physics2D::CircleCast({-500, 0}, r, {1, 0}, 1000);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far.centroid.x, 1.5f - R, 0.01f);
}

// The circle has radius 2 around the origin. "Crossing" reaches from x = 1 to 2, and the lower
// edge of "Touching" is at 2.5 - 0.5 = 2, exactly on the circle. The nearest corner of "Outside"
// is (2.5, 2.5), about 3.54 away. The ball is a trigger and is found as well.
TEST_F(PhysicsTest, OverlapCircleFindsOverlappingAndTouchingCollidersOfTheMask) {
    Wall("Inside", {0, 0}, {0.5f, 0.5f});
    Wall("Crossing", {1.5f, 0}, {1, 1});
    Wall("Touching", {0, 2.5f}, {1, 1});  // its lower edge lies on the circle
    Wall("Outside", {3, 3}, {1, 1});
    Wall("OtherLayer", {-1, 0}, {0.5f, 0.5f}, 2);  // "Ignore Raycast": not in the default mask
    Ball("Ball", {0, -1.5f}, 0.6f, {}, true);

    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 2)) names.push_back(c->gameObject().name);
    // Sorted because the order of the results is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Crossing", "Inside", "Touching"}));

    auto all = Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers);
    // The four from above and "OtherLayer", which the default mask leaves out.
    EXPECT_EQ(all.size(), 5u);
    auto few = Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::GetMask("Ignore Raycast"));
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0]->gameObject().name, "OtherLayer");
}

struct ClosestCase {
    const char* name;
    Vector2 query;
    Vector2 expected;
};

// A point outside is moved to the nearest point of the outline, and a point inside comes back
// unchanged. The ball has radius 1 at scale 2, so from (5, 0) the nearest point is 2 below its
// centre, at (5, 3). The turned box has half sides of 1, so at 45 degrees a corner points along x
// at a distance of sqrt(2) from its centre.
TEST_F(PhysicsTest, ClosestPointFollowsPlacementRotationAndScale) {
    GameObject* box = Wall("Box", {0, 0}, {2, 2});
    GameObject* turned = Wall("Turned", {10, 0}, {2, 2});
    turned->transform.localRotation = 45;
    GameObject* ball = Ball("Ball", {5, 5}, 1, {}, false);
    ball->transform.localScale = {2, 2, 1};
    const float d = 1.41421356f;
    struct Row {
        GameObject* go;
        ClosestCase c;
    } rows[] = {
        {box, {"outside a side", {3, 0.5f}, {1, 0.5f}}}, {box, {"beyond a corner", {3, 3}, {1, 1}}},
        {box, {"inside", {0.2f, -0.3f}, {0.2f, -0.3f}}}, {turned, {"towards a turned corner", {14, 0}, {10 + d, 0}}},
        {ball, {"scaled circle", {5, 0}, {5, 3}}},       {ball, {"inside the circle", {5.5f, 5}, {5.5f, 5}}},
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
    // NameToLayer gives an index, GetMask a set of bits: layers 8 and 7 make 256 + 128 = 384.
    EXPECT_EQ(LayerMask::GetMask("Obstacle", "Enemy"), (1 << 8) | (1 << 7));
    Log::Capture cap;
    // An unknown name adds no bit, so the mask selects nothing, and the log line tells why.
    EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
    EXPECT_TRUE(cap.Contains("LayerMask: unknown layer 'Nowhere'"));
}

}  // namespace
}  // namespace engine::testing_physics
