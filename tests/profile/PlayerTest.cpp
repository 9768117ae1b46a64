/*
 * Checks how Player changes its badge count and rank, and what it logs while doing so. The badge
 * tests build a player, call AddBadge once and compare the field with the captured log lines. The
 * rank tests feed a table of steps through SetRank, with a real rank-up window in the scene, so
 * the rank, the log and the window's visibility are judged together after a single call.
 */
#include "home/WindowPlayerRankUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/Player.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using Models::Rank;

namespace {

TEST(Player, AddBadgeZeroChangesNothingAndLogsNothing) {
    engine::Log::Capture log;
    Models::Player p("u", "n", "c", 7, Rank::BronzeLow, Models::Gender::Unknown, 0);
    p.AddBadge(0);
    EXPECT_EQ(p.Badge, 7);
    EXPECT_TRUE(log.Lines().empty());
}

// The total may go below zero: 3 + (-5) gives -2, with no clamp. The log line carries the previous
// count as well as the new one.
TEST(Player, AddBadgeNegativeLogsAmountPreviousAndTotal) {
    engine::Log::Capture log;
    Models::Player p("u", "n", "c", 3, Rank::BronzeLow, Models::Gender::Unknown, 0);
    p.AddBadge(-5);
    EXPECT_EQ(p.Badge, -2);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Badge [-5] added to [3], total: -2"});
}

// The line field does double duty: its text is the expected log, and whether it has a value is the
// expected visibility of the window.
struct RankStep {
    Rank before;
    int step;
    Rank after;
    std::optional<std::string> line;  ///< the one log line, none when the rank did not move
};

void PrintTo(const RankStep& r, std::ostream* os) {
    *os << Models::ToString(r.before);
    if (r.step == 0) *os << " stays";
    else *os << (r.step < 0 ? " down " : " up ") << std::abs(r.step);
}

class SetRankTable : public ::testing::TestWithParam<RankStep> {};

TEST_P(SetRankTable, ClampsLogsByNameAndOpensTheWindowOnlyWhenTheRankMoved) {
    const RankStep& c = GetParam();
    engine::Engine engine;
    engine::GameObject* window = engine::GameObject::Create("WindowPlayerRankUp");
    window->AddComponent<WindowPlayerRankUp>();
    // The window has to start hidden, or finding it active after SetRank would prove nothing.
    ASSERT_FALSE(window->activeSelf()) << "the window hides itself when it registers";

    // The capture starts after the window is set up, so lines from that setup cannot upset the
    // exact comparison below.
    engine::Log::Capture log;
    Models::Player p("p001", "x", "China", 0, c.before, Models::Gender::Unknown, 0);
    p.SetRank(c.step);

    EXPECT_EQ(p.Rank, c.after);
    EXPECT_EQ(log.Lines(), c.line ? std::vector<std::string>{*c.line} : std::vector<std::string>{});
    EXPECT_EQ(window->activeSelf(), c.line.has_value());
}

// A step past either end stops at the end rank and logs the rank reached: Challenger +3 ends at
// GrandMaster. A step that is clamped away entirely, such as BronzeLow -40, counts as no move, so
// it logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Player, SetRankTable,
    ::testing::Values(
        RankStep{Rank::SilverHigh, +1, Rank::GoldLow, "Player level up from [SilverHigh] to [GoldLow]"},
        RankStep{Rank::GoldLow, -1, Rank::SilverHigh, "Player down level from [GoldLow] to [SilverHigh]"},
        RankStep{Rank::GrandMaster, +1, Rank::GrandMaster, std::nullopt},
        RankStep{Rank::BronzeLow, -1, Rank::BronzeLow, std::nullopt},
        RankStep{Rank::GoldMid, 0, Rank::GoldMid, std::nullopt},
        RankStep{Rank::Challenger, +3, Rank::GrandMaster, "Player level up from [Challenger] to [GrandMaster]"},
        RankStep{Rank::DiamondMid, -40, Rank::BronzeLow, "Player down level from [DiamondMid] to [BronzeLow]"},
        RankStep{Rank::BronzeLow, -40, Rank::BronzeLow, std::nullopt}),
    test_support::PrintedName());

}  // namespace
