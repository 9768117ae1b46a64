// The bot's choice of aim from drawn aim lines: which line is a hit, which is refused, and how a
// moving tank is led.
#include "autoplay/AimPlanner.h"
#include "support/CaseName.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace tankrank;

namespace {

using engine::Vector2;

TrackedThing Thing(const char* tag, Vector2 at, Vector2 velocity = {}) {
    return TrackedThing{tag, at, Vector2(0.65f, 0.45f), velocity};
}

AimSample Line(float angle, std::vector<Vector2> points) { return AimSample{angle, std::move(points), {}}; }

struct PlannerCase {
    const char* what;
    AimSample sample;
    std::vector<TrackedThing> things;
    bool rebounds;
    bool hits;
};

void PrintTo(const PlannerCase& c, std::ostream* os) { *os << c.what; }

class PlannerCaseTest : public ::testing::TestWithParam<PlannerCase> {};

TEST_P(PlannerCaseTest, ScoresTheFirstThingTheShellMeets) {
    const PlannerCase& c = GetParam();
    AimPlanner::Shot shot;
    shot.speed = 14;
    shot.rebounds = c.rebounds;
    AimChoice choice = AimPlanner::Evaluate(c.sample, c.things, shot);
    EXPECT_EQ(choice.score > 0, c.hits) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlannerCaseTest,
    ::testing::Values(
        PlannerCase{
            "straight onto a still tank", Line(90, {{0, -6}, {0, 4.55f}}), {Thing("Enemy", {0, 5})}, false, true},
        PlannerCase{"an animal stands in front of the tank",
                    Line(90, {{0, -6}, {0, -1.3f}}),
                    {Thing("Animal", {0, -1}), Thing("Enemy", {0, 5})},
                    false,
                    false},
        PlannerCase{"the shell passes close by an animal",
                    Line(90, {{0, -6}, {0, 4.55f}}),
                    {Thing("Animal", {0.9f, 0}), Thing("Enemy", {0, 5})},
                    false,
                    false},
        PlannerCase{"a plain shell ends at the wall before the rebound",
                    Line(45, {{0, -6}, {5, -1}, {0, 4.55f}}),
                    {Thing("Enemy", {0, 5})},
                    false,
                    false},
        PlannerCase{"a rebounding shell follows the line to the tank",
                    Line(45, {{0, -6}, {5, -1}, {0, 4.55f}}),
                    {Thing("Enemy", {0, 5})},
                    true,
                    true},
        PlannerCase{"a reward box takes the shell first",
                    Line(90, {{0, -6}, {0, 4.55f}}),
                    {Thing("RewardBox", {0, 0}), Thing("Enemy", {0, 5})},
                    false,
                    false},
        PlannerCase{
            "the line stops short of the tank", Line(90, {{0, -6}, {0, 2}}), {Thing("Enemy", {0, 5})}, false, false}),
    test_support::PrintedName());

TEST(AimPlanner, StraightThroughShellsIgnoreWallsAndTankOnlyOnesAnimalsToo) {
    // The line stops at a wall 3 units up; the tank stands 11 units up behind it, a deer between.
    const AimSample wall = Line(90, {{0, -6}, {0, -3}});
    const std::vector<TrackedThing> behind{Thing("Enemy", {0, 5})};
    const std::vector<TrackedThing> deer{Thing("Animal", {0, 0}), Thing("Enemy", {0, 5})};
    AimPlanner::Shot plain, hunter, pierce;
    hunter.tanksOnly = true;
    pierce.piercing = true;
    EXPECT_LE(AimPlanner::Evaluate(wall, behind, plain).score, 0);
    EXPECT_GT(AimPlanner::Evaluate(wall, behind, hunter).score, 0);
    EXPECT_GT(AimPlanner::Evaluate(wall, behind, pierce).score, 0);
    EXPECT_GT(AimPlanner::Evaluate(wall, deer, hunter).score, 0);
    EXPECT_LE(AimPlanner::Evaluate(wall, deer, pierce).score, 0);
}

TEST(AimPlanner, ABarrelCountsOnlyBesideATank) {
    const std::vector<AimSample> samples{Line(90, {{0, -6}, {0, 1.6f}})};
    AimPlanner::Shot shot;
    EXPECT_TRUE(
        AimPlanner::BestOn(samples, {Thing("Barrel", {0, 2}), Thing("Enemy", {1.5f, 3})}, shot, "Barrel", 2.5f));
    EXPECT_FALSE(AimPlanner::BestOn(samples, {Thing("Barrel", {0, 2}), Thing("Enemy", {4, 8})}, shot, "Barrel", 2.5f));
}

TEST(AimPlanner, LeadsAPatrollingTank) {
    // A tank 11 units up crosses from the left at 2 units a second: the shell (14 units a second)
    // needs about 0.8 s, so the tank is met about 1.6 units right of where it is now.
    std::vector<TrackedThing> things{Thing("Enemy", {-1.6f, 5}, {2, 0})};
    std::vector<AimSample> samples;
    for (float x = -3; x <= 3; x += 0.2f) samples.push_back(Line(x, {{0, -6}, {x, 8}}));
    AimPlanner::Shot shot;
    shot.speed = 14;
    auto best = AimPlanner::Best(samples, things, shot);
    ASSERT_TRUE(best.has_value());
    // The chosen line crosses the tank's row ahead of it, not where it stands.
    const float crossing = best->angle * 11.0f / 14.0f;
    EXPECT_GT(crossing, -0.4f);
    EXPECT_LT(crossing, 0.8f);
}

TEST(AimPlanner, NoLineReachingATankGivesNoChoice) {
    std::vector<TrackedThing> things{Thing("Enemy", {0, 5})};
    std::vector<AimSample> samples{Line(0, {{0, -6}, {5, -6}}), Line(180, {{0, -6}, {-5, -6}})};
    EXPECT_FALSE(AimPlanner::Best(samples, things, AimPlanner::Shot{}).has_value());
}

}  // namespace
