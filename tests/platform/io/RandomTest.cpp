/*
 * Tests of the random generator, both as separate seeded objects and through the shared static
 * one. They check that a seed replays its sequence, that integer ranges leave out the upper end
 * while real ranges include it, and that points in the unit circle reach all four quadrants. The
 * range tests use fixed seeds, so their outcome repeats from run to run.
 */
#include "platform/io/Random.h"
#include "platform/io/RandomGenerator.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes every kind of draw in a fixed order, so two generators match only if each kind uses up the
// sequence in the same way. The result has 50 times 5 values, and the integers below 1000 are
// exact as floats.
std::vector<float> Draws(RandomGenerator& g) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(float(g.Range(0, 1000)));
        out.push_back(g.Range(-5.f, 5.f));
        out.push_back(g.value());
        Vector2 p = g.insideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

TEST(Random, SameSeedReplaysDifferentSeedDiffers) {
    RandomGenerator a(42), b(42), c(43);
    auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));

    // The first run uses the static Range, the second Next on the shared generator. Equal results
    // show that both draw from one state and that Range(0, 100) and Next(100) consume it alike.
    Random::InitState(7);
    std::vector<int> run1, run2;
    for (int i = 0; i < 20; ++i) run1.push_back(Random::Range(0, 100));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) run2.push_back(Random::Shared().Next(100));
    EXPECT_EQ(run1, run2);
}

TEST(Random, UnseededGeneratorsDiffer) {
    RandomGenerator a, b;
    EXPECT_NE(Draws(a), Draws(b));
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    struct Case {
        int min, maxExclusive;
    };
    RandomGenerator g(1);
    // For {-2, 2} the values are -2, -1, 0 and 1, four in all, which equals maxExclusive - min. A
    // thousand draws make a missed value practically impossible.
    for (Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-7, -4}}) {
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            int v = g.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.maxExclusive - c.min) << c.min << ".." << c.maxExclusive;
    }
    // The width of this range is 2^32 - 1, which does not fit an int, so a generator that
    // subtracted the ends as ints would overflow.
    for (int i = 0; i < 1000; ++i) {
        int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_EQ(g.Range(4, 4), 4);  // an empty range gives its minimum
    EXPECT_EQ(g.Range(4, 1), 4);
    EXPECT_EQ(g.Next(0), 0);
}

TEST(Random, RealsIncludeBothEnds) {
    RandomGenerator g(2);
    for (int i = 0; i < 1000; ++i) {
        float v = g.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        float r = g.Range(-3.f, 2.f);
        ASSERT_GE(r, -3.f);
        ASSERT_LE(r, 2.f);
        // Swapped ends are allowed for reals and span the same interval, unlike the integer form,
        // which gives its first argument.
        float reversed = g.Range(2.f, -3.f);
        ASSERT_GE(reversed, -3.f);
        ASSERT_LE(reversed, 2.f);
    }
    // Between two neighbouring floats only the ends exist: both must come up.
    const float lo = 1.f, hi = std::nextafter(1.f, 2.f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(g.Range(lo, hi));
    EXPECT_EQ(seen, (std::set<float>{lo, hi}));
    EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, InsideUnitCircleFillsTheDisc) {
    RandomGenerator g(3);
    std::set<int> quadrants;
    for (int i = 0; i < 500; ++i) {
        Vector2 p = g.insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.f);
        // Numbers the quadrants 0 to 3: x >= 0 adds 1 and y >= 0 adds 2, so a point with negative
        // x and positive y gives 2.
        quadrants.insert((p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0));
    }
    EXPECT_EQ(quadrants.size(), 4u);
}

}  // namespace
}  // namespace engine
