/*
 * These tests drive 2D physics through game objects and check which contacts their scripts hear
 * of. Most build walls and balls with the fixture's helpers, attach a ContactRecorder, then step
 * the engine. The recorder logs each contact as a string made of its kind and the other object's
 * name, such as "enter:Wall", "exit:Wall" or "hit:Wall". Contacts surface only while stepping, so
 * objects, filters and recorders must be in place before the step that should report them. The
 * collision matrix test runs without the fixture and queries the loaded matrix directly.
 */
#include "platform/physics/PhysicsSystem.h"

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Physics2D.h"
#include "support/Printers.h"

#include <memory>

namespace engine::testing_physics {
namespace {

// Looks for one entry anywhere in the log, for checks where other contacts may have been recorded
// too.
bool Has(const ContactRecorder& r, const std::string& what) {
    return std::find(r.seen.begin(), r.seen.end(), what) != r.seen.end();
}

TEST_F(PhysicsTest, CodeMovedTriggerMeetsStaticWallAndLeavesIt) {
    // The wall's left edge is at 3 - 0.5 = 2.5, so a box one unit wide first touches it with its
    // centre at x = 2.
    GameObject* wall = Wall("Wall", {3, 0}, {1, 4});
    auto* wallLog = wall->AddComponent<ContactRecorder>();
    GameObject* mover = GameObject::Create("Mover");
    // No Rigidbody2D is added: a collider moved only through its transform must still report
    // contacts.
    auto* box = mover->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    auto* log = mover->AddComponent<ContactRecorder>();

    // Stops at the first contact. The cap of 100 moves, 10 units in all, makes a missed contact
    // fail the assertion below instead of looping forever.
    for (int i = 0; i < 100 && log->seen.empty(); ++i) {
        mover->transform.Translate({0.1f, 0, 0});
        Step();
    }
    ASSERT_EQ(log->seen, std::vector<std::string>{"enter:Wall"});
    EXPECT_EQ(wallLog->seen, std::vector<std::string>{"enter:Mover"});
    EXPECT_NEAR(mover->transform.position().x, 2.0f, 0.11f);  // touched when the edges met
    EXPECT_EQ(mover->transform.position().y, 0.f);            // the wall does not push it

    mover->transform.SetPosition({-5, 0, 0});
    Step();
    EXPECT_TRUE(Has(*log, "exit:Wall"));
}

TEST_F(PhysicsTest, ContactsReachTheObjectCarryingTheBody) {
    Wall("Wall", {0, 0}, {1, 1});
    // Starts well away from the wall, so the contacts come from the later move and not from being
    // created overlapping.
    GameObject* tank = Ball("Tank", {5, 0}, 0.1f, {}, true);
    auto* tankLog = tank->AddComponent<ContactRecorder>();
    // The child has a collider but no body of its own, so it belongs to the tank's body. Its
    // contacts go both to the hull and to the tank.
    GameObject* hull = GameObject::Create("Hull", &tank->transform);
    hull->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* hullLog = hull->AddComponent<ContactRecorder>();
    Step();
    tank->transform.SetPosition({0.3f, 0, 0});
    Step();
    EXPECT_TRUE(Has(*hullLog, "enter:Wall"));
    EXPECT_EQ(std::count(tankLog->seen.begin(), tankLog->seen.end(), "enter:Wall"),
              2);  // its circle, and the hull's box
    EXPECT_EQ(hull->GetComponent<Collider2D>()->attachedRigidbody(), tank->GetComponent<Rigidbody2D>());
}

struct FilterCase {
    const char* name;
    bool ignorePair;
    bool ignoreLayers;
    // Expected result of the first frame only; after the rules are lifted every case must have met
    // the wall.
    bool contact;
};

TEST_F(PhysicsTest, IgnoredPairAndLayerMatrixStopContacts) {
    const FilterCase cases[] = {
        {"plain", false, false, true},
        {"ignored pair", true, false, false},
        {"ignored layers", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate engine for each case keeps the objects of one case from touching those of the
        // next.
        Engine local;
        GameObject* wall = Wall("Wall", {0, 0}, {1, 1}, 8);
        GameObject* ball = Ball("Ball", {0.2f, 0}, 0.3f, {}, true);
        ball->layer = 6;
        auto* log = ball->AddComponent<ContactRecorder>();
        if (c.ignorePair)
            Physics2D::IgnoreCollision(*ball->GetComponent<Collider2D>(), *wall->GetComponent<Collider2D>());
        if (c.ignoreLayers) Physics2D::IgnoreLayerCollision(6, 8);
        local.Frame(0.02);
        EXPECT_EQ(!log->seen.empty(), c.contact);
        // Lifting the rule lets the overlapping pair meet.
        Physics2D::IgnoreCollision(*ball->GetComponent<Collider2D>(), *wall->GetComponent<Collider2D>(), false);
        Physics2D::IgnoreLayerCollision(6, 8, false);
        local.Frame(0.02);
        // Nothing has moved since the first frame, so a filtered pair must begin its contact now.
        // The plain pair, already touching, must not report a second enter.
        EXPECT_EQ(log->seen, std::vector<std::string>{"enter:Wall"});
    }
}

TEST(CollisionMatrix, ReadsNamedAndNumberedPairsAndReportsBadOnes) {
    auto j = nlohmann::ordered_json::parse(
        R"({"ignore": [["PlayerBullet", "PlayerBullet"], [11, "Enemy"], ["Nowhere", 1]]})");
    // Must exist before Load, which logs the bad pair while reading.
    Log::Capture cap;
    CollisionMatrix m;
    m.Load(j);
    EXPECT_FALSE(m.Collides(6, 6));
    // The file lists this pair as 11 then "Enemy", which is layer 7; asking in the other order
    // shows that pairs are symmetric.
    EXPECT_FALSE(m.Collides(7, 11));
    EXPECT_TRUE(m.Collides(6, 7));
    EXPECT_TRUE(cap.Contains(
        R"(project.json: /collisionMatrix/ignore/2: expected a pair of known layers, found ["Nowhere",1])"));
    // With a default of false only listed pairs collide: 0 with 8 does, in either order, while 0
    // with 0 falls back to the default.
    m.Load(nlohmann::ordered_json::parse(R"({"default": false, "collide": [[0, 8]]})"));
    EXPECT_TRUE(m.Collides(8, 0));
    EXPECT_FALSE(m.Collides(0, 0));
}

/// Makes its own collider solid on meeting an obstacle, as a rebounding bullet does.
class TurnSolidOnObstacle : public Component {
    ENGINE_COMPONENT(TurnSolidOnObstacle, engine::Component)
public:
    // Changes the collider from inside the contact callback, so the physics code must accept a
    // trigger turning solid while it is reporting contacts.
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.CompareTag("Obstacle")) GetComponent<Collider2D>()->isTrigger = false;
    }
};
ENGINE_REGISTER_TEST_COMPONENT(TurnSolidOnObstacle)

TEST_F(PhysicsTest, TriggerTurnedSolidReboundsWithItsSpeed) {
    Wall("Wall", {3, 0}, {1, 4});
    GameObject* ball = Ball("Ball", {0, 0}, 0.25f, {5, 0}, true);
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    // No friction and full bounciness keep the whole speed, so 5 towards the wall becomes -5 away
    // from it.
    bouncy->friction = 0;
    bouncy->bounciness = 1;
    ball->GetComponent<Collider2D>()->sharedMaterial = bouncy;
    ball->AddComponent<TurnSolidOnObstacle>();
    auto* log = ball->AddComponent<ContactRecorder>();
    // The ball's centre travels from 0 to about 2.25, where its edge meets the wall at 2.5, and
    // back: some 4.5 units, or 0.9 s at speed 5, before x turns negative.
    Step(50);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // The order matters: the trigger contact must end before the same pair meets again as a solid
    // collision.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"enter:Wall", "exit:Wall", "hit:Wall"}));
    EXPECT_NEAR(rb->velocity.x, -5.f, 0.05f);
    EXPECT_NEAR(rb->velocity.y, 0.f, 0.01f);
    EXPECT_LT(ball->transform.position().x, 0.f);
    ASSERT_EQ(log->collisions.size(), 1u);
    const Collision2D& hit = log->collisions[0];
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.x, -1.f, 1e-4f);  // from the wall towards the ball
    EXPECT_NEAR(hit.relativeVelocity.x, -5.f, 0.05f);
}

TEST_F(PhysicsTest, NothingReachesAnObjectWaitingForDestruction) {
    GameObject* doomed = Wall("Doomed", {0, 0}, {1, 1});
    std::vector<std::string> doomedSeen;  // the recorder itself is freed at the end of the frame
    doomed->AddComponent<ContactRecorder>()->sink = &doomedSeen;
    GameObject* kept = Wall("Kept", {0, 0}, {1, 1});
    auto* keptLog = kept->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", {0.2f, 0}, 0.3f, {}, true);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    engine::Destroy(doomed);  // its fixture lives until the end of the frame, through the step
    Step();
    EXPECT_TRUE(doomedSeen.empty());
    EXPECT_EQ(ballLog->seen, std::vector<std::string>{"enter:Kept"});
    // The two walls lie on the same spot, yet neither the doomed wall nor a contact between walls
    // may appear here.
    EXPECT_EQ(keptLog->seen, std::vector<std::string>{"enter:Ball"});
}

namespace {
/// Destroys its own object when a trigger contact begins (a barrel blowing up).
class SelfDestroyer : public Component {
    ENGINE_COMPONENT(SelfDestroyer, engine::Component)
public:
    // Destroy only marks the object; it is freed at the end of the frame, so the other side can
    // still be told of this contact.
    void OnTriggerEnter2D(Collider2D&) override { engine::Destroy(&gameObject()); }
};
ENGINE_REGISTER_TEST_COMPONENT(SelfDestroyer)
}  // namespace

TEST_F(PhysicsTest, BothSidesHearOfAContactThoughTheFirstRemovesItself) {
    // Whichever side goes, the other still learns of the contact that began, in either order.
    for (bool ballGoes : {false, true}) {
        GameObject* barrel = Wall("Barrel", {0, 0}, {1, 1});
        barrel->GetComponent<Collider2D>()->isTrigger = true;
        GameObject* ball = Ball("Ball", {0.2f, 0}, 0.3f, {}, true);
        auto* ballLog = ball->AddComponent<ContactRecorder>();
        // A Ref tests false once its object is freed, whereas the raw pointers would dangle after
        // the step.
        engine::Ref<GameObject> both[] = {barrel, ball};
        (ballGoes ? ball : barrel)->AddComponent<SelfDestroyer>();
        if (ballGoes) barrel->AddComponent<ContactRecorder>();
        Step();
        // Only the survivor's recorder may be read; ballLog points to freed memory when the ball
        // was the one to go.
        if (!ballGoes) EXPECT_EQ(ballLog->seen, std::vector<std::string>{"enter:Barrel"});
        else EXPECT_EQ(barrel->GetComponent<ContactRecorder>()->seen, std::vector<std::string>{"enter:Ball"});
        for (engine::Ref<GameObject>& left : both)
            if (left) engine::Destroy(left.get());  // the one that went is freed already
        // Completes the destruction, so the second pass does not meet leftovers of the first.
        Step();
    }
}

TEST_F(PhysicsTest, CopiesStartWithoutBodiesAndBuildTheirOwn) {
    GameObject* ball = Ball("Ball", {0, 0}, 0.2f, {1, 0}, false);
    Step();
    // Copied after a step, when the original already has a live physics body that the copy must
    // not share.
    GameObject* copy = engine::Instantiate(*ball, Vector3{0, 5, 0}, 0);
    Step(10);
    EXPECT_GT(ball->transform.position().x, 0.15f);
    EXPECT_NEAR(copy->transform.position().y, 5.f, 1e-5f);
    EXPECT_GT(copy->transform.position().x, 0.15f);
    // The original moves along y = 0, so a ray along y = 5 can only hit the copy, and only if its
    // collider is in the physics world.
    EXPECT_TRUE(Physics2D::Raycast({-3, 5}, {1, 0}).collider.get() == copy->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, ScenesDeclareBodiesAndColliders) {
    auto scene = nlohmann::ordered_json::parse(R"({"objects": [
        {"name": "Wall", "tag": "Obstacle", "layer": "Obstacle", "position": [0, 3], "components": [
            {"type": "BoxCollider2D", "size": [4, 1]}]},
        {"name": "Shot", "layer": "PlayerBullet", "components": [
            {"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 0, "velocity": [0, 10], "fixedRotation": true},
            {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true},
            {"type": "ContactRecorder"}]}]})");
    std::vector<GameObject*> roots;
    // An assertion rather than an expectation, because the lines below index roots, which follows
    // the order of "objects": the wall, then the shot.
    ASSERT_TRUE(SceneLoader::BuildSceneFromJson(engine, scene, "test.json", roots));
    for (GameObject* r : roots) engine.ActivateTree(*r);
    auto* shot = roots[1]->GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(shot->radius, 0.3f);
    EXPECT_TRUE(shot->isTrigger);
    Step(20);
    // Only the first entry is checked, since the shot may also have left the wall by now. It
    // passes y = 2 because a trigger is not stopped.
    EXPECT_EQ(roots[1]->GetComponent<ContactRecorder>()->seen.front(), "enter:Wall");
    EXPECT_GT(roots[1]->transform.position().y, 2.f);
}

}  // namespace
}  // namespace engine::testing_physics
