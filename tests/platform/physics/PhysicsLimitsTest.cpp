// Values that are not finite, or far beyond any stage, never reach Box2D: each is refused with a
// log line naming the object, the body keeps its last good value, and the world keeps working.
#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLimits.h"
#include "support/Printers.h"

#include <functional>
#include <limits>

namespace engine::testing_physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Needs its own cases beside infinity: every ordered comparison with NaN is false, so a check such
// as "x > limit" lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One way to spoil a running ball, and the words by which its refusal is recognised.
struct BadValue {
    const char* label;
    // Called once, after the ball has taken a step with good values, so there is a last good state
    // to fall back on.
    std::function<void(GameObject& ball)> spoil;
    const char* logged;  ///< part of the log line
};

void PrintTo(const BadValue& b, std::ostream* os) { *os << b.label; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one PhysicsTest already has.
class PhysicsRefuses : public PhysicsTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(PhysicsRefuses, TheValueAndKeepsSimulating) {
    Wall("Wall", {4, 0}, {1, 4});
    GameObject* ball = Ball("Ball", {0, 0}, 0.25f, {5, 0}, false);
    auto* log = ball->AddComponent<ContactRecorder>();
    // Creates the body and moves it with good values before anything is spoilt.
    Step();
    // Starts after the first step, so the lines counted below come from the bad value.
    Log::Capture capture;
    GetParam().spoil(*ball);
    // Some values are plain fields that nobody looks at until the next step, so the refusal may
    // come here and not during spoil.
    Step(3);
    // Counts lines holding both the object's name and the expected words. At least one is required
    // and more are fine, since a field left bad may be reported again.
    int named = 0;
    for (const auto& line : capture.Lines())
        named += line.find("'Ball'") != std::string::npos && line.find(GetParam().logged) != std::string::npos;
    EXPECT_GE(named, 1);
    const Vector3 p = ball->transform.position();
    // The bad value must not remain in the transform either, where other code would read it.
    EXPECT_TRUE(PhysicsLimits::Usable(p)) << p.x << ", " << p.y;
    EXPECT_TRUE(PhysicsLimits::Usable(ball->GetComponent<Rigidbody2D>()->velocity));
    // The world is not poisoned: the ball, sent on, still meets the wall.
    ball->GetComponent<Rigidbody2D>()->velocity = {5, 0};
    // Radius and scale are put back for the two cases that spoil them; for the others this changes
    // nothing.
    ball->GetComponent<CircleCollider2D>()->radius = 0.25f;
    ball->transform.localScale = {1, 1, 1};
    // 100 steps of 0.02 s at speed 5 cover up to 10 units. The ball touches the wall after about
    // 3.25, at its face at 3.5 less the radius of 0.25.
    Step(100);
    // The steps before the velocity was renewed covered at most 0.4 units, so this hit comes from
    // after the bad value.
    EXPECT_NE(std::find(log->seen.begin(), log->seen.end(), "hit:Wall"), log->seen.end());
}

// Positions, velocities, forces and drag are refused while the body goes on with what it had. A
// bad radius or scale leaves no usable shape, so there the log says that the collider takes no
// part in physics until the value is good again.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRefuses,
    ::testing::Values(BadValue{"infinitePosition",
                               [](GameObject& b) {
                                   b.transform.SetPosition({kInf, 0, 0});
                               },
                               "position"},
                      BadValue{"nanPosition",
                               [](GameObject& b) {
                                   // One bad coordinate is enough, the others being fine.
                                   b.transform.SetPosition({0, kNaN, 0});
                               },
                               "position"},
                      BadValue{"farPosition",
                               [](GameObject& b) {
                                   // Finite, so a check for infinity and NaN alone would accept
                                   // it; this one is refused for its size.
                                   b.transform.SetPosition({2e6f, 0, 0});
                               },
                               "position"},
                      BadValue{"nanRotation", [](GameObject& b) { b.transform.SetRotation(kNaN); },
                               "position/rotation"},
                      BadValue{"nanVelocity",
                               [](GameObject& b) {
                                   b.GetComponent<Rigidbody2D>()->velocity = {kNaN, 0};
                               },
                               "velocity"},
                      BadValue{"hugeVelocity",
                               [](GameObject& b) {
                                   // Also finite, and negative, so the limit has to apply to the
                                   // magnitude.
                                   b.GetComponent<Rigidbody2D>()->velocity = {0, -1e9f};
                               },
                               "velocity"},
                      BadValue{"infiniteForce",
                               [](GameObject& b) {
                                   b.GetComponent<Rigidbody2D>()->AddForce({kInf, 1}, ForceMode2D::Force);
                               },
                               "force"},
                      BadValue{"nanImpulse",
                               [](GameObject& b) {
                                   // An impulse changes the velocity at once, so the refusal names
                                   // the velocity, where the continuous force above is named
                                   // itself.
                                   b.GetComponent<Rigidbody2D>()->AddForce({kNaN, 1}, ForceMode2D::Impulse);
                               },
                               "velocity"},
                      BadValue{"nanRadius", [](GameObject& b) { b.GetComponent<CircleCollider2D>()->radius = kNaN; },
                               "takes no part in physics"},
                      BadValue{"nanScale",
                               [](GameObject& b) {
                                   b.transform.localScale = {kNaN, 1, 1};
                               },
                               "takes no part in physics"},
                      BadValue{"nanDrag", [](GameObject& b) { b.GetComponent<Rigidbody2D>()->drag = kNaN; }, "drag"}),
    [](const auto& test) { return std::string(test.param.label); });

// A query with bad input finds nothing and logs one line, as does the refused gravity: three rays,
// two circles and one SetGravity make the six lines expected.
TEST_F(PhysicsTest, QueriesWithUnusableNumbersFindNothing) {
    Wall("Wall", {0, 0}, {1, 1});
    Step();
    Log::Capture capture;
    EXPECT_EQ(Physics2D::Raycast({kNaN, 0}, {1, 0}, 10).collider, nullptr);
    // An infinite direction cannot be normalised, as infinity divided by infinity is NaN.
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {kInf, 0}, 10).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, kNaN).collider, nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, kInf}, 1), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, kNaN), nullptr);
    Physics2D::SetGravity({kNaN, 0});
    EXPECT_EQ(capture.Lines().size(), 6u);
    // And the same queries with good numbers still work.
    EXPECT_NE(Physics2D::Raycast({-5, 0}, {1, 0}, 10).collider, nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    // The refused NaN did not replace the old gravity, whose x was 0.
    EXPECT_EQ(Physics2D::gravity().x, 0.f);
}

}  // namespace
}  // namespace engine::testing_physics
