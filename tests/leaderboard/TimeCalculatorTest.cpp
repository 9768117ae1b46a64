// The offline period counter: whole 30-minute periods since the last leave, the span as the log
// shows it, and the stamps written on leaving.
#include "leaderboard/TimeCalculator.h"
#include "support/LeaderboardFixture.h"

using namespace tankrank;

namespace leaderboard_testing {

namespace {

using engine::DateTime;

class TimeCalculatorTest : public LeaderboardFixture {
protected:
    /// Creates the time keeper with the clock at `now`.
    TimeCalculator* Login(DateTime now) {
        DateTime::FreezeNow(now);
        return engine::GameObject::Create("Clock")->AddComponent<TimeCalculator>();
    }
};

struct SpanCase {
    const char* label;
    DateTime back;
    int count;
    const char* span;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.label; }

class OfflineSpan : public TimeCalculatorTest, public ::testing::WithParamInterface<SpanCase> {};

}  // namespace

TEST_P(OfflineSpan, CountsWholePeriodsSinceTheLastLeave) {
    engine::Prefs::SetString("LogoutTime", "2026-03-01 10:00:00");
    Login(GetParam().back);
    EXPECT_EQ(engine::Prefs::GetInt("Count", 999), GetParam().count);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"2026-03-01 10:00:00", std::string("玩家没有玩游戏的时间：") + GetParam().span,
                                        "包含的30分钟数量：" + std::to_string(GetParam().count)}));
    EXPECT_EQ(engine::Prefs::GetString("LoginTime"), GetParam().back.ToString());
    // Flushed: a fresh read of the store finds the count.
    engine::Prefs::Reset();
    EXPECT_EQ(engine::Prefs::GetInt("Count", 999), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    TimeCalculator, OfflineSpan,
    ::testing::Values(SpanCase{"almostTwoPeriods", DateTime(2026, 3, 1, 11, 29, 59), 2, "01:29:59"},
                      SpanCase{"underOnePeriod", DateTime(2026, 3, 1, 10, 29, 59), 0, "00:29:59"},
                      SpanCase{"oneDayTenMinutes", DateTime(2026, 3, 2, 10, 10, 0), 48, "1.00:10:00"},
                      SpanCase{"clockSetBackAnHour", DateTime(2026, 3, 1, 9, 0, 0), -2, "-01:00:00"},
                      SpanCase{"tenYearsLaterIsCapped", DateTime(2036, 3, 1, 10, 0, 0), TimeCalculator::kMaxCount,
                               "3653.00:00:00"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(TimeCalculatorTest, WithoutAReadableStampOnlyTheLoginIsWritten) {
    Login(DateTime(2026, 3, 1, 12, 0, 0));
    EXPECT_FALSE(engine::Prefs::HasKey("Count"));
    EXPECT_EQ(engine::Prefs::GetString("LoginTime"), "2026-03-01 12:00:00");
    EXPECT_TRUE(log.Lines().empty());

    engine::Prefs::SetInt("Count", 4);  // the previous visit's count stays as it was
    engine::Prefs::SetString("LogoutTime", "yesterday at noon");
    Login(DateTime(2026, 3, 1, 13, 0, 0));
    EXPECT_EQ(engine::Prefs::GetInt("Count"), 4);
    EXPECT_EQ(engine::Prefs::GetString("LoginTime"), "2026-03-01 13:00:00");
    EXPECT_EQ(LinesWith("包含的30分钟数量"), 0);
    EXPECT_EQ(LinesWith("counted as no stamp"), 1);
}

TEST_F(TimeCalculatorTest, LeavingStampsTheTimeAndTheNextLoginCountsFromIt) {
    TimeCalculator* clock = Login(DateTime(2026, 3, 1, 8, 0, 0));
    DateTime::FreezeNow(DateTime(2026, 3, 1, 9, 15, 30));
    engine::Destroy(&clock->gameObject());
    engine.Frame(1.0 / 60);
    engine::Prefs::Reset();  // what a later run finds on disk
    EXPECT_EQ(engine::Prefs::GetString("LogoutTime"), "2026-03-01 09:15:30");

    Login(DateTime(2026, 3, 1, 11, 0, 0));
    EXPECT_EQ(engine::Prefs::GetInt("Count"), 3);  // 1 h 44 min 30 s

    DateTime::FreezeNow(DateTime(2026, 3, 1, 11, 5, 0));
    engine.Shutdown();  // quitting the app stamps it too
    engine::Prefs::Reset();
    EXPECT_EQ(engine::Prefs::GetString("LogoutTime"), "2026-03-01 11:05:00");
}

}  // namespace leaderboard_testing
