// The leaderboard: ordering, the rows and the player's panel, progression offline and while open,
// and the scroll helper.
#include "display/PictureList.h"
#include "leaderboard/NPCDataReader.h"
#include "leaderboard/Prefab_NPC.h"
#include "leaderboard/RankEmblem.h"
#include "leaderboard/SectionLeaderboard.h"
#include "leaderboard/SectionPlayerRank.h"
#include "platform/data/TextAsset.h"
#include "platform/io/RandomGenerator.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerSave.h"
#include "support/LeaderboardFixture.h"
#include "support/Printers.h"

#include <fmt/format.h>

#include <algorithm>

using namespace tankrank;

namespace leaderboard_testing {

namespace {

// Runs the leaderboard in a scene built from JSON and reads the result back from its rows, the
// player's panel and the stored file. Rival writes one stored rival and Start puts a list of them
// on disk before the scene exists, because the board loads them as it starts. The progression
// tests seed the shared random generator, let time pass and replay the same draws with Step on a
// copy of the list. The order and number of draws are therefore part of what is checked.
std::string Rival(const char* uid, int rank, int badge, int gender = 0, int avatar = 0) {
    // Doubled braces are how fmt writes a literal brace; the single pairs take the arguments. The
    // uid is passed twice because the name is built from it: "r1" gives "Nr1".
    return fmt::format(
        R"({{"Uid":"{}","Name":"N{}","Nationality":"Chile","Badge":{},"Rank":{},"Gender":{},"Avatar":{}}})", uid, uid,
        badge, rank, gender, avatar);
}

class SectionLeaderboardTest : public LeaderboardFixture {
protected:
    /// The player's profile and the rival store are written first; then the scene starts.
    void Start(const std::string& rivalsJson, int playerRank = 0, int playerBadge = 0, float interval = 1800) {
        WriteData(
            "playerSave.bytes",
            fmt::format(
                R"({{"Uid":"p001","Name":"玩家","Nationality":"China","Badge":{},"Rank":{},"Gender":2,"Avatar":1}})",
                playerBadge, playerRank));
        // An empty argument means no store file at all, which is not the same as "[]", a store
        // with no rivals.
        if (!rivalsJson.empty()) WriteData("npcSave.bytes", rivalsJson);
        // This text goes through fmt too, so its braces are doubled and the one single pair takes
        // the interval. References between objects are given by name or path, so renaming an
        // object here means changing those as well.
        Build(fmt::format(R"({{"objects": [
          {{"name": "Game", "components": [{{"type": "SaveManager"}}, {{"type": "Game", "saveMgr": "Game"}}]}},
          {{"name": "Canvas", "components": [{{"type": "RectTransform"}}, {{"type": "Canvas"}}], "children": [
            {{"name": "leaderboard", "components": [{{"type": "RectTransform"}}, {{"type": "VerticalLayoutGroup"}}]}},
            {{"template": "templates/home_player_rank.json", "name": "PlayerRank"}}]}},
          {{"name": "Board", "components": [
            {{"type": "NPCDataReader", "npcDataFile": "text/npc_roster.csv"}},
            {{"type": "SectionLeaderboard", "npcsData": "Board", "npcLeaderboard": "templates/home_leaderboard_row.json",
             "leaderboard": "Canvas/leaderboard", "maxNPCs": 12, "interval": {}}}]}}]}})",
                          interval));
        // One frame gets the board loaded and its rows built. The offline pass, due a second after
        // the start, is still to come, so a test can seed the generator or copy the list first.
        engine.Frame(1.0 / 60);
        board = engine::GameObject::Find("Board")->GetComponent<SectionLeaderboard>();
    }
    /// The rows now shown, in order.
    std::vector<engine::GameObject*> Rows() const {
        std::vector<engine::GameObject*> out;
        const engine::Transform& t = engine::GameObject::Find("Canvas/leaderboard")->transform;
        for (int i = 0; i < t.childCount(); ++i)
            if (!t.GetChild(i)->gameObject().destroyPending()) out.push_back(&t.GetChild(i)->gameObject());
        return out;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        for (auto* r : Rows()) out.push_back(r->name);
        return out;
    }
    // The child must exist and carry a Text, as neither step is checked.
    static std::string TextOf(engine::GameObject* row, const char* child) {
        return row->transform.Find(child)->gameObject().GetComponent<engine::Text>()->text;
    }
    // Set by Start and null before it. It does not own the component, so a test that destroys the
    // Board object clears it.
    SectionLeaderboard* board = nullptr;
};

}  // namespace

TEST_F(SectionLeaderboardTest, OrdersByRankThenBadgesWithThePlayerFirstAmongEquals) {
    Start("[" + Rival("r1", 3, 10) + "," + Rival("r2", 3, 10) + "," + Rival("r3", 2, 99) + "," + Rival("r4", 4, 0) +
              "," + Rival("r5", 3, 11) + "]",
          /*playerRank*/ 3, /*playerBadge*/ 10);
    // Rows are named "uid, name, badge". r4 leads on rank alone with no badges, and r3 comes last
    // on rank 2 despite its 99. Within rank 3, r5 has 11 badges, then come the three with 10: the
    // player first, r1 and r2 in store order.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"r4, Nr4, 0", "r5, Nr5, 11", "p001, 玩家, 10", "r1, Nr1, 10",
                                                    "r2, Nr2, 10", "r3, Nr3, 99"}));
    const auto rows = Rows();
    EXPECT_EQ(TextOf(rows[0], "text_rankPos"), "1");
    EXPECT_EQ(TextOf(rows[2], "text_name"), "玩家");
    EXPECT_EQ(TextOf(rows[3], "text_nationality"), "Chile");
    EXPECT_EQ(TextOf(rows[5], "text_badge"), "99");
    // Only the player's row is tinted, and the pinned panel shows the player's position.
    EXPECT_EQ(rows[2]->GetComponent<engine::Image>()->color, engine::Color(0, 1, 1, 1));
    EXPECT_NE(rows[3]->GetComponent<engine::Image>()->color, engine::Color(0, 1, 1, 1));
    SectionPlayerRank* panel = SectionPlayerRank::SPRankInstance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text_rankPos->text, "3");
    EXPECT_EQ(panel->text_name->text, "玩家");
    EXPECT_EQ(panel->text_badge->text, "10");
}

TEST_F(SectionLeaderboardTest, ARivalWithThePlayersUidIsTintedAndThePanelShowsTheLaterPosition) {
    // The rival's rank 5 puts it above the player's 1. Both rows carry the uid p001, so both match
    // the test for the player's own row, and the panel ends up with the lower one's position, 2.
    Start("[" + Rival("p001", 5, 0) + "]", 1, 0);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetComponent<engine::Image>()->color, engine::Color(0, 1, 1, 1));
    EXPECT_EQ(rows[1]->GetComponent<engine::Image>()->color, engine::Color(0, 1, 1, 1));
    EXPECT_EQ(SectionPlayerRank::SPRankInstance->text_rankPos->text, "2");
}

TEST_F(SectionLeaderboardTest, RowShowsEmblemGroupRankNameGenderAndFallbacks) {
    Start("[" + Rival("r14", 14, 0, 0, 3) + "," + Rival("r18", 18, 0, 1, 0) + "," + Rival("r19", 19, 0, 2, 0) + "," +
          Rival("r25", 25, 0, 7, 99) + "]");
    auto table = engine::AssetDatabase::Load<RankDisplay>("data/ranks/rank_display.json");
    const auto avatars = PictureList::Avatars();
    const auto genders = PictureList::Genders();
    ASSERT_EQ(genders.size(), 2u);
    // Finds a row by the start of its name. The comma is part of the match, so "r1" would not find
    // "r14".
    auto cells = [&](const char* uid) {
        for (auto* r : Rows())
            if (r->name.rfind(std::string(uid) + ",", 0) == 0) return r->GetComponent<Prefab_NPC>();
        // Both returns of the lambda must have the same type, and a bare nullptr would have
        // another.
        return static_cast<Prefab_NPC*>(nullptr);
    };
    // Three ranks share an emblem, so 14 gives 14 / 3 = 4 and 18 gives 6. The top rank 19 would
    // also give 6 but has an emblem of its own, 7.
    EXPECT_EQ(cells("r14")->img_rank->sprite, table->EmblemOf(4));
    EXPECT_EQ(cells("r18")->img_rank->sprite, table->EmblemOf(6));
    EXPECT_EQ(cells("r19")->img_rank->sprite, table->EmblemOf(7));
    EXPECT_EQ(cells("r14")->text_level->text, table->NameOf(14));
    EXPECT_EQ(cells("r14")->img_icon->sprite, avatars[3]);
    // Gender 0 shows no picture; 1 the first gender picture, 2 the second.
    EXPECT_FALSE(cells("r14")->img_gender->enabled());
    EXPECT_TRUE(cells("r18")->img_gender->enabled());
    EXPECT_EQ(cells("r18")->img_gender->sprite, genders[0]);
    EXPECT_EQ(cells("r19")->img_gender->sprite, genders[1]);
    // Numbers beyond their lists: the fallback picture, the rank's number as its name, emblem group 0.
    EXPECT_EQ(cells("r25")->img_icon->sprite, PictureList::Fallback());
    EXPECT_EQ(cells("r25")->img_gender->sprite, PictureList::Fallback());
    EXPECT_EQ(cells("r25")->img_rank->sprite, table->EmblemOf(0));
    EXPECT_EQ(cells("r25")->text_level->text, "25");
}

TEST(RankEmblem, GroupsOfTheLadder) {
    // The pairs sit on the edges of the groups: 2 and 3, 5 and 6, 17 and 18, 18 and 19. Numbers
    // off the ladder, -1 and 20, fall back to group 0.
    const std::vector<std::pair<int, int>> cases = {{-1, 0}, {0, 0},  {2, 0},  {3, 1},  {5, 1},  {6, 2},  {11, 3},
                                                    {12, 4}, {14, 4}, {15, 5}, {17, 5}, {18, 6}, {19, 7}, {20, 0}};
    for (auto [rank, group] : cases) EXPECT_EQ(RankEmblem::Group(rank), group) << rank;
}

TEST_F(SectionLeaderboardTest, NoStoreDrawsARosterAndWritesItAtOnce) {
    Start("");
    // Loading reads the file again, so a result here proves that the drawn roster was written
    // during the start.
    auto stored = board->npcsData->LoadNPCData();
    ASSERT_TRUE(stored);
    // The shipped table ends in a line break: its empty last line may use up one draw.
    EXPECT_GE(stored->size(), 11u);
    EXPECT_LE(stored->size(), 12u);
    EXPECT_EQ(board->npcPlayerList.size(), stored->size());
    // The extra row is the player's.
    EXPECT_EQ(Rows().size(), stored->size() + 1);
}

TEST_F(SectionLeaderboardTest, EmptyStoreIsKeptAndDamagedStoreIsReplacedByANewRoster) {
    Start("[]");
    EXPECT_EQ(Rows().size(), 1u);  // only the player: `[]` is a roster with no rivals
    EXPECT_EQ(ReadData("npcSave.bytes"), "[]");

    // Cleared first, since the component it points to goes away with the object.
    board = nullptr;
    engine::Destroy(engine::GameObject::Find("Board"));
    // Destruction is carried out by the frame, so the first board is gone before the damaged store
    // is written and a second one is built.
    engine.Frame(1.0 / 60);
    WriteData("npcSave.bytes", "[{\"Uid\": ");
    auto* again = engine::GameObject::Create("Board2")->AddComponent<NPCDataReader>();
    again->npcDataFile = engine::AssetDatabase::Load<engine::TextAsset>("text/npc_roster.csv");
    auto* section = again->gameObject().AddComponent<SectionLeaderboard>();
    section->npcsData = again;
    section->maxNPCs = 5;
    // Load is called directly, with neither the row template nor the leaderboard parent set, so it
    // must manage the data without them.
    section->Load();
    // Five draws give four or five rivals, because the empty last line of the table may use up one
    // of them.
    EXPECT_GE(section->npcPlayerList.size(), 4u);
    auto stored = again->LoadNPCData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), section->npcPlayerList.size());
    EXPECT_TRUE(log.Contains("npcSave.bytes is not readable JSON; a new roster replaces it"));
}

// The progression draws of one rival, in their order, from a generator seeded like the shared one.
void Step(engine::RandomGenerator& g, Models::Player& p) {
    // Each rival takes four draws in a fixed order: sign, size, sign, size. A draw is taken even
    // when it changes nothing, so reordering or skipping one shifts all later values.
    const float r = g.value();
    const int a = g.Range(0, 2);
    // The clamp keeps the rank on the ladder. From 19 with a = 1, r = 0.3 gives 20 and is held at
    // 19, while r = 0.7 gives 18.
    p.Rank = static_cast<Models::Rank>(std::clamp(static_cast<int>(p.Rank) + (r < 0.5f ? a : -a), 0, 19));
    const float r2 = g.value();
    const int b = g.Range(1, 4);
    // Badges have no lower limit: 0 with b = 2 and r2 = 0.7 becomes -2.
    p.Badge += r2 < 0.5f ? b : -b;
}

// A missing count means that the Count key is never written, which differs from a stored zero;
// steps is the number of passes expected from it.
struct OfflineCase {
    const char* label;
    std::optional<int> count;
    int steps;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.label; }

class OfflineSteps : public SectionLeaderboardTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineSteps, AreAppliedOneSecondAfterStartThenStoredAndShownOnce) {
    if (GetParam().count) engine::Prefs::SetInt("Count", *GetParam().count);
    // The rivals start at the bottom, the top and the middle of the ladder, so steps can run into
    // both ends.
    const std::string stored = "[" + Rival("r1", 0, 0) + "," + Rival("r2", 19, 5) + "," + Rival("r3", 9, -1) + "]";
    Start(stored);
    std::vector<Models::Player> expected = board->npcPlayerList;
    const std::vector<engine::GameObject*> before = Rows();
    // Seeding comes after Start, so draws made while the scene loads do not matter. From here the
    // shared generator and the reference give the same sequence.
    engine::Random::InitState(77);
    engine::RandomGenerator reference(77);
    // Together with the frame in Start this makes about 0.92 s, just short of the pass; the 0.2 s
    // further down carry it past one second.
    Advance(0.9);
    EXPECT_EQ(ReadData("npcSave.bytes"), stored);  // nothing yet
    Advance(0.2);
    // One step moves every rival before the next step begins. Swapping the loops would hand the
    // draws to the wrong rivals.
    for (int s = 0; s < GetParam().steps; ++s)
        for (auto& p : expected) Step(reference, p);
    engine::Json array = engine::Json::array();
    for (const auto& p : expected) array.push_back(PlayerSave(p).ToJson());
    // With no steps the values stay the same, yet the file still changes from the compact text
    // written by Start to the indented form, so the pass stores the list in any case.
    EXPECT_EQ(ReadData("npcSave.bytes"), array.dump(2));
    const auto after = Rows();
    EXPECT_EQ(after.size(), 4u);  // one rebuild: the old rows are gone, no row is doubled
    for (auto* r : after) EXPECT_EQ(std::find(before.begin(), before.end(), r), before.end());
    EXPECT_EQ(engine::Random::value(), reference.value());  // exactly the steps' draws were taken
}

// A clock that was set back gives a negative count, which must mean no steps.
INSTANTIATE_TEST_SUITE_P(SectionLeaderboard, OfflineSteps,
                         ::testing::Values(OfflineCase{"three", 3, 3}, OfflineCase{"absent", std::nullopt, 0},
                                           OfflineCase{"negative", -2, 0}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(SectionLeaderboardTest, OfflineCountAboveAYearOfPeriodsIsCapped) {
    engine::Prefs::SetInt("Count", 2'000'000'000);
    Start("[" + Rival("r1", 9, 0) + "]");
    engine::Random::InitState(5);
    engine::RandomGenerator reference(5);
    Advance(1.1);
    // One rival takes four draws a step, so the cap allows kMaxOfflineSteps * 4 of them. The next
    // values agree only if exactly that many were taken, which relies on Range using up one draw
    // just as value() does.
    for (int i = 0; i < SectionLeaderboard::kMaxOfflineSteps * 4; ++i) (void)reference.value();
    EXPECT_EQ(engine::Random::value(), reference.value());
}

TEST_F(SectionLeaderboardTest, WhileOpenOneStepEveryInterval) {
    Start("[" + Rival("r1", 9, 0) + "," + Rival("r2", 9, 0) + "]", 0, 0, /*interval*/ 5);
    Advance(1.1);  // the offline pass (no count)
    const std::string afterOffline = ReadData("npcSave.bytes");
    // Seeded after the offline pass, so the first draw belongs to the first periodic step.
    engine::Random::InitState(9);
    engine::RandomGenerator reference(9);
    std::vector<Models::Player> expected = board->npcPlayerList;
    // The interval runs from the start of the scene, not from the offline pass: 1.1 + 3.8 = 4.9 s,
    // and the next 0.2 s cross the 5 s mark.
    Advance(3.8);  // 4.9 s: not yet
    EXPECT_EQ(ReadData("npcSave.bytes"), afterOffline);
    Advance(0.2);
    for (auto& p : expected) Step(reference, p);
    EXPECT_EQ(board->npcPlayerList[0].Badge, expected[0].Badge);
    EXPECT_EQ(board->npcPlayerList[1].Rank, expected[1].Rank);
    EXPECT_NE(ReadData("npcSave.bytes"), afterOffline);
    // This crosses the 10 s mark once, so one more step is expected, continuing from the values of
    // the first.
    Advance(5);
    for (auto& p : expected) Step(reference, p);
    EXPECT_EQ(board->npcPlayerList[1].Badge, expected[1].Badge);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(SectionLeaderboardTest, RanksStayOnTheLadderAndBadgesMayFallBelowZero) {
    Start("[]");
    bool fellFromTop = false, roseFromBottom = false, negative = false;
    // A single draw may leave the rank as it is or move it the other way, so the flags collect
    // what happened over all rounds.
    for (int i = 0; i < 200; ++i) {
        const int top = board->UpdateRank(19), bottom = board->UpdateRank(0);
        EXPECT_LE(top, 19);
        EXPECT_GE(bottom, 0);
        fellFromTop |= top == 18;
        roseFromBottom |= bottom == 1;
        negative |= board->UpdateBadge(0) < 0;
    }
    EXPECT_TRUE(fellFromTop && roseFromBottom && negative);
}

TEST(SectionLeaderboard, ScrollPositionForATargetRank) {
    // The position is 1 at the top and 0 at the bottom: 1 - 5 / 20 = 0.75. Ranks outside the list
    // are held at its ends, so 30 of 20 gives 0 and -4 gives 1.
    EXPECT_FLOAT_EQ(SectionLeaderboard::ScrollPositionFor(5, 20), 0.75f);
    EXPECT_FLOAT_EQ(SectionLeaderboard::ScrollPositionFor(30, 20), 0.0f);
    EXPECT_FLOAT_EQ(SectionLeaderboard::ScrollPositionFor(-4, 20), 1.0f);
    EXPECT_FLOAT_EQ(SectionLeaderboard::ScrollPositionFor(3, 0), 1.0f);  // no rows: stay at the top
}

}  // namespace leaderboard_testing
