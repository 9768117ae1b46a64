// The rival roster: how the table is read, how a draw picks lines, and how the store is written
// and read back (a damaged store yields nothing, so that a new roster replaces it).
#include "leaderboard/NPCDataReader.h"
#include "platform/data/TextAsset.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/FileIO.h"
#include "support/LeaderboardFixture.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace tankrank;

namespace leaderboard_testing {

namespace {

// Feeds rosters held in memory to the reader and compares what comes out. Draws put rivals into
// npcPlayerDictionary, while CheckTable and PoolOf work on the table text alone. SaveNPCJson and
// LoadNPCData go through npcSave.bytes in the data directory, where tests also plant stores of
// their own. Draws are random, so the tests compare sets, bounds or pools small enough to leave
// one outcome.
class NPCDataReaderTest : public LeaderboardFixture {
protected:
    // The table goes in after AddComponent, so the reader must not need it before the first draw.
    // Each call makes a further object; a test that calls twice simply goes on with the newer
    // reader.
    NPCDataReader* Reader(const std::string& table) {
        auto* r = engine::GameObject::Create("Roster")->AddComponent<NPCDataReader>();
        r->npcDataFile = std::make_shared<engine::TextAsset>();
        r->npcDataFile->text = table;
        return r;
    }
    static std::vector<std::string> Uids(const std::vector<Models::Player>& rivals) {
        std::vector<std::string> out;
        for (const auto& p : rivals) out.push_back(p.Uid.value_or("<none>"));
        return out;
    }
};

// The first line of a table is never drawn as a rival. kThree has to stay below this string,
// because it is built from it and strings at namespace scope are initialised from top to bottom.
const std::string kHeader = "Uid,Name,Gender,Nationality,Avatar,Rank,Badge\n";
const std::string kThree = kHeader + "a1,Ann,1,France,2,5,40\nb2,Bo,2,China,3,7,-3\nc3,Cy,0,Peru,4,19,300";

// uid and name are compared only when yields is true, so the refused lines leave them at their
// defaults. The label also becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct LineCase {
    const char* label;
    std::string line;
    bool yields;
    const char* uid = "";
    const char* name = "";
};

// GoogleTest finds this by argument type, so it must stay in the namespace of LineCase; without it
// a failing case is shown as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

class RosterLine : public NPCDataReaderTest, public ::testing::WithParamInterface<LineCase> {};

}  // namespace

// Each case is one table of a header and one line, drawn once.
TEST_P(RosterLine, YieldsARivalOnlyForSevenFieldsWithWholeNumbers) {
    // The table has no final line break, so the pool holds just this line and the single draw
    // cannot pick anything else.
    NPCDataReader* reader = Reader(kHeader + GetParam().line);
    reader->ReadNPCDataFromCSV(1);
    ASSERT_EQ(reader->npcPlayerDictionary.size(), GetParam().yields ? 1u : 0u);
    // A refused line leaves the list empty, and front() on an empty list is undefined.
    if (!GetParam().yields) return;
    const Models::Player& p = reader->npcPlayerDictionary.front();
    EXPECT_EQ(p.Uid, GetParam().uid);
    EXPECT_EQ(p.Name, GetParam().name);
}

// Fields beyond the seventh are ignored. Number fields accept spaces around them and a plus sign,
// so " 1 " and "+5 " count, while 4.5 and "gold" do not. 99999999999 is refused because a 32-bit
// integer ends at 2147483647.
INSTANTIATE_TEST_SUITE_P(NPCDataReader, RosterLine,
                         ::testing::Values(LineCase{"valid", "x1,Xi,1,China,2,5,40", true, "x1", "Xi"},
                                           LineCase{"sixFields", "x1,Xi,1,China,2,5", false},
                                           LineCase{"lettersInRank", "x1,Xi,1,China,2,gold,40", false},
                                           LineCase{"fractionInBadge", "x1,Xi,1,China,2,5,4.5", false},
                                           LineCase{"nineFields", "x1,Xi,1,China,2,5,40,extra,more", true, "x1", "Xi"},
                                           // only the line ends are trimmed: a space after a comma stays in the text
                                           LineCase{"spacesAtEndsAndAfterCommas", "  x1, Xi, 1 ,China, 2,+5 , -4  \r",
                                                    true, "x1", " Xi"},
                                           LineCase{"numberBeyond32Bits", "x1,Xi,1,China,2,5,99999999999", false},
                                           LineCase{"blank", "   ", false}),
                         [](const auto& test) { return std::string(test.param.label); });

// The four numbers 2, 3, 7 and -3 all differ, so two swapped columns would show. The table's order
// (Gender, Nationality, Avatar, Rank, Badge) is not that of the Player constructor, which takes
// Nationality, Badge, Rank, Gender, Avatar.
TEST_F(NPCDataReaderTest, ParsedRivalCarriesEveryFieldInItsPlace) {
    NPCDataReader* reader = Reader(kHeader + "b2, Bo,2,China,3,7,-3");
    reader->ReadNPCDataFromCSV(1);
    ASSERT_EQ(reader->npcPlayerDictionary.size(), 1u);
    const Models::Player& p = reader->npcPlayerDictionary.front();
    EXPECT_EQ(p.Nationality, "China");
    EXPECT_EQ(p.Gender, Models::Gender::Male);
    EXPECT_EQ(p.Avatar, 3);
    EXPECT_EQ(p.Rank, Models::Rank::GoldMid);
    EXPECT_EQ(p.Badge, -3);
}

TEST_F(NPCDataReaderTest, DrawTakesEveryLineAtMostOnceAndStopsWhenThePoolIsEmpty) {
    // Without a final line break three draws yield the three rivals, each once.
    NPCDataReader* reader = Reader(kThree);
    // Three draws from three lines empty the pool, so the outcome is fixed although the order is
    // not. The set shows that each rival came, and the size below shows that none came twice.
    reader->ReadNPCDataFromCSV(3);
    const auto uids = Uids(reader->npcPlayerDictionary);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()), (std::set<std::string>{"a1", "b2", "c3"}));
    EXPECT_EQ(uids.size(), 3u);

    // The final line break leaves an empty line in the pool: four draws always yield all three,
    // three draws yield two or three; more draws than lines stop at the end of the pool.
    reader = Reader(kThree + "\n");
    // The pool now has four lines, one of them empty. Four draws take them all, and the empty one
    // yields no rival, which leaves three.
    reader->ReadNPCDataFromCSV(4);
    EXPECT_EQ(reader->npcPlayerDictionary.size(), 3u);
    // Three draws leave one of the four lines behind: three rivals if that is the empty line,
    // otherwise two. The runs are repeated because a single one may miss the worse outcome.
    for (int run = 0; run < 20; ++run) {
        reader->ReadNPCDataFromCSV(3);
        EXPECT_GE(reader->npcPlayerDictionary.size(), 2u);
    }
    reader->ReadNPCDataFromCSV(50);
    EXPECT_EQ(reader->npcPlayerDictionary.size(), 3u);
}

TEST_F(NPCDataReaderTest, ASecondLineWithTheSameUidKeepsTheFirstRival) {
    NPCDataReader* reader = Reader(kHeader + "a1,First,1,France,2,5,40\na1,Second,2,Chile,1,1,1");
    for (int run = 0; run < 10; ++run) {  // whichever line is drawn first stays
        reader->ReadNPCDataFromCSV(2);
        ASSERT_EQ(reader->npcPlayerDictionary.size(), 1u);
    }
    const auto problems = NPCDataReader::CheckTable(kHeader + "a1,First,1,France,2,5,40\na1,Second,2,Chile,1,1,1", 18);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "line 3: Uid 'a1' repeats an earlier line");
}

TEST_F(NPCDataReaderTest, TableCheckReportsEveryLineThatYieldsNoRivalAndEveryValueOutsideItsList) {
    const std::string table =
        kHeader + "a1,Ann,1,France,2,5,40\n\nb2,Bo,2,China\nc3,Cy,3,Peru,18,20,1\nd4,\xff\xfe,1,Chile,0,0,0\n";
    const auto problems = NPCDataReader::CheckTable(table, 18);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "line 3: empty line",
                            "line 4: not a rival (seven fields, whole numbers in fields 3, 5, 6 and 7)",
                            "line 5: Gender 3 is outside 0-2",
                            "line 5: Rank 20 is outside 0-19",
                            "line 5: Avatar 18 is not one of the 18 avatar pictures",
                            "line 6: not valid UTF-8 text",
                        }));
}

TEST_F(NPCDataReaderTest, ShippedRosterIsCleanAndLargeEnough) {
    auto table = engine::AssetDatabase::Load<engine::TextAsset>("text/npc_roster.csv");
    ASSERT_NE(table, nullptr);
    // Comparing with an empty list, rather than asking for empty(), makes a failure print the
    // problem lines themselves.
    EXPECT_EQ(NPCDataReader::CheckTable(table->text, 18), std::vector<std::string>{});
    EXPECT_GE(NPCDataReader::PoolOf(table->text).size(), 80u);
}

TEST_F(NPCDataReaderTest, StoreIsAnIndentedArrayInSaveOrderAndReadsBack) {
    NPCDataReader* reader = Reader(kThree);
    // The first rival has an empty name and the second no nationality, the two values whose stored
    // form needs a rule: the Uid stands in for the name, and the nationality becomes null.
    std::vector<Models::Player> rivals = {
        Models::Player("a1", "", "France", -2, Models::Rank::GoldLow, Models::Gender::Female, 4),
        Models::Player("b2", "博", std::nullopt, 7, Models::Rank::GrandMaster, Models::Gender::Male, 1)};
    ASSERT_TRUE(reader->SaveNPCJson(rivals));
    // The whole text is compared, so key order, the two-space indent, ranks and genders as
    // numbers, and the lack of a final line break are all part of the format.
    EXPECT_EQ(ReadData("npcSave.bytes"),
              "[\n"
              "  {\n    \"Uid\": \"a1\",\n    \"Name\": \"a1\",\n    \"Nationality\": \"France\",\n    \"Badge\": -2,\n"
              "    \"Rank\": 6,\n    \"Gender\": 1,\n    \"Avatar\": 4\n  },\n"
              "  {\n    \"Uid\": \"b2\",\n    \"Name\": \"博\",\n    \"Nationality\": null,\n    \"Badge\": 7,\n"
              "    \"Rank\": 19,\n    \"Gender\": 2,\n    \"Avatar\": 1\n  }\n"
              "]");
    auto loaded = reader->LoadNPCData();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].Name, "a1");  // the stored form replaced the empty name
    EXPECT_EQ((*loaded)[1].Nationality, std::nullopt);
    EXPECT_EQ((*loaded)[1].Rank, Models::Rank::GrandMaster);

    // An empty array is a valid roster with no rivals. It must load as a present but empty list,
    // since a result of nothing calls for a new roster.
    WriteData("npcSave.bytes", "[]");
    loaded = reader->LoadNPCData();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->empty());
}

struct DamagedStore {
    const char* label;
    std::string bytes;
};

// Prints the label in place of the bytes, which in one case number 100,000.
void PrintTo(const DamagedStore& c, std::ostream* os) { *os << c.label; }

class DamagedRivalStore : public NPCDataReaderTest, public ::testing::WithParamInterface<DamagedStore> {};

TEST_P(DamagedRivalStore, LoadsAsNothingWithALogLineAndItsBytesAreKeptAside) {
    NPCDataReader* reader = Reader(kThree);
    WriteData("npcSave.bytes", GetParam().bytes);
    EXPECT_FALSE(reader->LoadNPCData());
    EXPECT_EQ(LinesWith("a new roster replaces it"), 1) << GetParam().label;
    // The copy must match byte for byte, so the file has to be set aside as it was, not written
    // again from whatever could be parsed.
    const std::vector<std::string> copies = engine::DamagedFile::Copies(DataFile("npcSave.bytes"));
    if (GetParam().bytes.empty()) {
        EXPECT_TRUE(copies.empty());  // nothing to keep
    } else {
        ASSERT_EQ(copies.size(), 1u) << GetParam().label;
        EXPECT_EQ(engine::FileIO::ReadAll(copies[0]), GetParam().bytes);
    }
}

TEST_F(NPCDataReaderTest, DamagedStoreLogNamesTheFirstFault) {
    NPCDataReader* reader = Reader(kThree);
    // Elements count from 0, so /1/Badge is the second rival. The first has only a Uid and passes,
    // so absent keys are no fault. Reading stops at 5.5, and the text rank in the third rival is
    // not mentioned.
    WriteData("npcSave.bytes", R"([{"Uid":"a1"},{"Uid":"a2","Badge":5.5},{"Uid":"a3","Rank":"x"}])");
    EXPECT_FALSE(reader->LoadNPCData());
    EXPECT_EQ(LinesWith("npcSave.bytes cannot be read (/1/Badge: expected an integer, got 5.5)"), 1);
}

// The cases range from broken syntax through valid JSON of the wrong shape to sheer size and
// depth. 1e18 is a whole number but does not fit in 32 bits, and a key given twice is refused
// rather than letting one value win.
INSTANTIATE_TEST_SUITE_P(NPCDataReader, DamagedRivalStore,
                         ::testing::Values(DamagedStore{"empty", ""}, DamagedStore{"null", "null"},
                                           DamagedStore{"broken", "[{\"Uid\":"},
                                           DamagedStore{"object", R"({"Uid":"a1"})"},
                                           DamagedStore{"numberInList", "[1,2]"},
                                           DamagedStore{"rankIsText", R"([{"Uid":"a1","Rank":"gold"}])"},
                                           DamagedStore{"invalidUtf8", "[{\"Name\":\"\xff\xfe\"}]"},
                                           DamagedStore{"tooMany", "[" +
                                                                       [] {
                                                                           std::string s;
                                                                           // A comma goes before each element but the first,
                                                                           // giving "{},{},{}" and so on, so the text is well
                                                                           // formed and its syntax is not what gets it refused.
                                                                           for (int i = 0; i < 2500; ++i)
                                                                               s += (i ? ",{}" : "{}");
                                                                           return s;
                                                                       }() +
                                                                       "]"},
                                           DamagedStore{"deeplyNested", std::string(100000, '[')},
                                           DamagedStore{"duplicateKey", R"([{"Uid":"a1","Badge":1,"Badge":2}])"},
                                           DamagedStore{"badgeBeyond32Bits", R"([{"Uid":"a1","Badge":1e18}])"}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(NPCDataReaderTest, HugeStoreIsRefusedWithoutReadingIt) {
    NPCDataReader* reader = Reader(kThree);
    {
        // The inner block closes the stream before the file is resized; otherwise the buffered "["
        // could be written after the length was set.
        std::ofstream f(DataFile("npcSave.bytes"), std::ios::binary);
        f << "[";
    }
    // Growing a file fills it with zero bytes. One byte over the limit is the smallest size that
    // must be refused.
    std::filesystem::resize_file(DataFile("npcSave.bytes"), NPCDataReader::kMaxStoreBytes + 1);
    EXPECT_FALSE(reader->LoadNPCData());
    // The message has to name the size. A complaint about the JSON would mean that the content had
    // been parsed.
    EXPECT_TRUE(LinesWith("npcSave.bytes is too large") == 1);
}

TEST_F(NPCDataReaderTest, MissingStoreLoadsAsNothingSilently) {
    NPCDataReader* reader = Reader(kThree);
    EXPECT_FALSE(reader->LoadNPCData());
    // The search is for the file name alone, so a line with any wording about the store would fail
    // this. A missing store, unlike an empty one, is not reported as damaged.
    EXPECT_EQ(LinesWith("npcSave.bytes"), 0);
}

}  // namespace leaderboard_testing
