/*
 * Starts the game over a prepared data directory and compares the save file, byte for byte, with
 * what loading, editing, clearing or failing should leave there. Most tests run in this process:
 * the file is written first, then an Engine is made, then the bootstrap object, and one frame runs
 * before the player is read. Later changes to the player reach the file at the end of a frame or
 * through an explicit save. The last tests run the built binary through a shell instead and judge
 * it by its exit code, its log and the files left behind.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/FileIO.h"
#include "profile/Game.h"
#include "profile/SaveManager.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/OtherUser.h"
#include "support/ProfileTestKit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tankrank;

using profile_test::kDefaultSave;
using profile_test::MakeGame;
using profile_test::ThePlayer;

namespace {

class GameTest : public ::testing::Test {
protected:
    /// One start of the bootstrap over the data directory, as a fresh run of the app.
    void StartOnce() {
        // The engine lives only as long as this call, so the player is copied into started before
        // it goes. Tests can then look at the loaded values, or start again, with no engine
        // running.
        engine::Engine engine;
        MakeGame();
        engine.Frame(1.0 / 60);
        started = ThePlayer();
    }
    profile_test::DataDir dir;
    Models::Player started;
};

TEST_F(GameTest, FirstStartWritesTheDefaultProfileExactly) {
    StartOnce();
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);  // compact, table order, no BOM, 玩家 unescaped
    EXPECT_EQ(started.Uid, "p001");
    EXPECT_EQ(started.Name, "玩家");
    EXPECT_EQ(started.Rank, Models::Rank::BronzeLow);
}

// Every file that holds no readable profile ends as the default profile, written over it.
struct Damaged {
    // Names the test case and stands for it in failure messages.
    const char* label;
    // A std::string and not a C string, because the binary case starts with a NUL byte.
    std::string bytes;
};

// GoogleTest prints a parameter through this function; without it a failure could print all 200000
// brackets of the deeplyNested case.
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.label; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one GameTest already has.
class DamagedSave : public GameTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedSave, IsKeptAsideAndReplacedByTheDefaultProfile) {
    dir.WriteSave(GetParam().bytes);
    StartOnce();
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
    EXPECT_EQ(started.Name, "玩家");
    std::vector<std::string> copies = engine::DamagedFile::Copies(dir.SavePath());
    if (GetParam().bytes.empty()) {
        EXPECT_TRUE(copies.empty());  // an emptied file is the reset control's doing, not damage
    } else {
        // Exactly one copy, holding the damaged bytes unchanged, so that nothing the player had is
        // lost when the default is written over the save.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(engine::FileIO::ReadAll(copies[0]), GetParam().bytes);
    }
}

TEST_F(GameTest, DamagedSaveLogNamesTheFirstFault) {
    struct Case {
        const char* bytes;
        const char* fault;
    };
    // The first text has two faults, a fractional Badge and a text for Rank, and the log has to
    // name the Badge.
    for (const Case& c : {Case{R"({"Uid":"p9","Badge":5.5,"Rank":"x"})", "/Badge: expected an integer, got 5.5"},
                          Case{R"({"Uid":"p9","Avatar":1e18})", "/Avatar: got 1e+18, outside -2147483648..2147483647"},
                          Case{R"({"Uid":"p9","Badge":3,"Badge":900})", "/Badge: key 'Badge' appears twice"},
                          Case{R"({"Uid":"p9","Name":["x"]})", "/Name: expected a text or null, got [\"x\"]"}}) {
        SCOPED_TRACE(c.bytes);
        dir.WriteSave(c.bytes);
        // Made anew for each case and before the start, so that a line logged for an earlier text
        // cannot satisfy a later one.
        engine::Log::Capture log;
        StartOnce();
        bool named = false;
        // One line has to carry both facts: it begins with the file name and the fault, and
        // further on tells where the copy was kept.
        for (const auto& line : log.Lines())
            named = named || (line.find(std::string("playerSave.bytes cannot be read (") + c.fault + ")") == 0 &&
                              line.find("kept as playerSave.bytes.damaged-") != std::string::npos);
        EXPECT_TRUE(named);
        EXPECT_EQ(dir.ReadSave(), kDefaultSave);
    }
}

// What counts is the value and not its spelling: 5.0 and 2e0 are whole and load as 5 and 2, while
// 5.5 or a Rank of 1.5 makes the save damaged.
TEST_F(GameTest, WholeNumbersWrittenWithAFractionPointAreRead) {
    dir.WriteSave(R"({"Uid":"u1","Badge":5.0,"Rank":3.0,"Gender":1.0,"Avatar":2e0})");
    StartOnce();
    EXPECT_EQ(started.Badge, 5);
    EXPECT_EQ(started.Rank, Models::Rank::SilverLow);
    EXPECT_EQ(started.Gender, Models::Gender::Female);
    EXPECT_EQ(started.Avatar, 2);
    EXPECT_TRUE(engine::DamagedFile::Copies(dir.SavePath()).empty());
}

// Some cases guard against quiet misreading. 4294967296 is 2 to the power of 32, which cut to 32
// bits would pass as a Badge of 0. The bytes ff and fe cannot occur in UTF-8. The 200000 open
// brackets would exhaust the stack of a parser that recurses without a depth limit. The binary
// text is given its length of 4, since without it the string would end at the leading NUL and
// repeat the empty case.
INSTANTIATE_TEST_SUITE_P(Game, DamagedSave,
                         ::testing::Values(Damaged{"empty", ""}, Damaged{"null", "null"},
                                           Damaged{"broken", R"({"Uid":"p9","Badge":)"},
                                           Damaged{"array", R"([{"Uid":"p9"}])"}, Damaged{"text", R"("p9")"},
                                           Damaged{"badgeIsText", R"({"Uid":"p9","Badge":"12"})"},
                                           Damaged{"nameIsNumber", R"({"Uid":"p9","Name":5})"},
                                           Damaged{"rankIsFraction", R"({"Rank":1.5})"},
                                           Damaged{"badgeBeyond32Bits", R"({"Badge":4294967296})"},
                                           Damaged{"invalidUtf8", "{\"Name\":\"\xff\xfe\"}"},
                                           Damaged{"deeplyNested", std::string(200000, '[')},
                                           Damaged{"binary", std::string("\0\x01{\x02", 4)}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(GameTest, HugeSaveIsReplacedByTheDefaultProfile) {
    {
        // The block closes the stream, so the opening text is on disk before the file is resized.
        std::ofstream f(dir.SavePath(), std::ios::binary);
        f << R"({"Uid":"p9","Name":")";
    }
    // One byte over the read limit is the smallest size that has to be refused.
    std::filesystem::resize_file(dir.SavePath(), engine::FileIO::MaxReadSize + 1);  // sparse, cheap
    StartOnce();
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
}

TEST_F(GameTest, EmptyObjectLoadsAbsentTextsAndZerosWithoutDefault) {
    dir.WriteSave("{}");
    StartOnce();
    EXPECT_FALSE(started.Uid.has_value());
    EXPECT_FALSE(started.Name.has_value());
    EXPECT_FALSE(started.Nationality.has_value());
    EXPECT_EQ(started.Badge, 0);
    EXPECT_EQ(started.Avatar, 0);
    EXPECT_EQ(dir.ReadSave(), "{}");  // parsing succeeded: nothing written
}

TEST_F(GameTest, MembersInAnyOrderUnknownIgnoredAbsentTextsSavedAsNull) {
    dir.WriteSave(R"({"Avatar":4,"Extra":[1,{"x":2}],"Rank":7,"Badge":-3,"Uid":"u9","Name":null})");
    engine::Engine engine;
    MakeGame();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ThePlayer().Rank, Models::Rank::GoldMid);
    // The save is asked for here because loading a readable profile writes nothing by itself. The
    // result drops Extra, puts the members in table order and fills in the missing Nationality as
    // null and Gender as 0.
    Game::Save();
    EXPECT_EQ(dir.ReadSave(),
              R"({"Uid":"u9","Name":null,"Nationality":null,"Badge":-3,"Rank":7,"Gender":0,"Avatar":4})");
}

struct OutOfRange {
    const char* bytes;
    Models::Rank rank;
    Models::Gender gender;
    // Each of these has to appear in the log; other lines may appear too.
    std::vector<std::string> lines;
};

void PrintTo(const OutOfRange& o, std::ostream* os) { *os << o.bytes; }

class OutOfRangeSave : public GameTest, public ::testing::WithParamInterface<OutOfRange> {};

// The two fields are repaired differently. Rank goes to the end it overshot, so 25 becomes
// GrandMaster and -3 becomes BronzeLow, while Gender becomes Unknown on either side, for 7 as for
// -1. The rest of the profile is still loaded, so this is not treated as damage.
TEST_P(OutOfRangeSave, IsBroughtIntoRangeAndLogged) {
    dir.WriteSave(GetParam().bytes);
    engine::Log::Capture log;
    StartOnce();
    EXPECT_EQ(started.Rank, GetParam().rank);
    EXPECT_EQ(started.Gender, GetParam().gender);
    for (const auto& line : GetParam().lines) EXPECT_TRUE(log.Contains(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Game, OutOfRangeSave,
    ::testing::Values(OutOfRange{R"({"Uid":"a","Rank":25,"Gender":7})",
                                 Models::Rank::GrandMaster,
                                 Models::Gender::Unknown,
                                 {"playerSave.bytes: Rank 25 is outside 0-19; loaded as GrandMaster",
                                  "playerSave.bytes: Gender 7 is outside 0-2; loaded as Unknown"}},
                      OutOfRange{R"({"Uid":"a","Rank":-3,"Gender":-1})",
                                 Models::Rank::BronzeLow,
                                 Models::Gender::Unknown,
                                 {"playerSave.bytes: Rank -3 is outside 0-19; loaded as BronzeLow",
                                  "playerSave.bytes: Gender -1 is outside 0-2; loaded as Unknown"}}),
    test_support::PrintedName());

TEST_F(GameTest, EmptyNameIsSavedAsTheUidAndShowsAfterTheNextStart) {
    {
        // This engine is gone before the next start, so the name can come back only through the
        // file.
        engine::Engine engine;
        MakeGame();
        engine.Frame(1.0 / 60);
        ThePlayer().Name = "";
        Game::Save();
    }
    EXPECT_NE(dir.ReadSave().find(R"("Name":"p001")"), std::string::npos) << dir.ReadSave();
    StartOnce();
    EXPECT_EQ(started.Name, "p001");
}

TEST_F(GameTest, ClearLeavesEmptyFileAndTheNextStartWritesTheDefault) {
    dir.WriteSave(R"({"Uid":"u1","Name":"坦克手","Badge":12})");
    {
        engine::Engine engine;
        MakeGame();
        engine.Frame(1.0 / 60);
        // No frame runs after Clear, so the checks below see the file just as Clear left it.
        Game::SaveManager()->Clear();
        EXPECT_TRUE(std::filesystem::exists(dir.SavePath()));
        EXPECT_EQ(std::filesystem::file_size(dir.SavePath()), 0u);
        EXPECT_EQ(ThePlayer().Badge, 12);  // the player in memory is untouched
    }
    StartOnce();
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
}

TEST_F(GameTest, SetNewPlayerReplacesThePlayerAndSavesChineseUnescaped) {
    engine::Engine engine;
    Game* game = MakeGame();
    engine.Frame(1.0 / 60);
    // The file is read with no frame in between, so this call has to save by itself and not leave
    // it to the end of the frame.
    game->SetNewPlayer("u7", "坦克手", "中国", 5, Models::Rank::GoldHigh, Models::Gender::Female, 3);
    EXPECT_EQ(ThePlayer().Name, "坦克手");
    EXPECT_EQ(dir.ReadSave(),
              R"({"Uid":"u7","Name":"坦克手","Nationality":"中国","Badge":5,"Rank":8,"Gender":1,"Avatar":3})");
}

TEST_F(GameTest, SecondBootstrapIsDestroyedAndNeitherRecreatesTheWorldNorReloads) {
    engine::Engine engine;
    Game* first = MakeGame();
    engine.Frame(1.0 / 60);
    GameWorld* world = Game::World();
    ThePlayer().Badge = 41;
    engine.Frame(1.0 / 60);  // saved at the end of the frame
    // The file now differs from the player in memory, which exposes both mistakes: a reload would
    // lose the Badge of 41, and a save by the second bootstrap would overwrite this text.
    dir.WriteSave(R"({"Uid":"other"})");

    MakeGame("Game (copy)");
    // The copy gets two frames to start and be destroyed before it is looked for.
    engine.RunFrames(2);

    EXPECT_EQ(engine::GameObject::Find("Game (copy)"), nullptr);
    EXPECT_EQ(Game::Instance.get(), first);
    EXPECT_EQ(Game::World(), world);
    EXPECT_EQ(ThePlayer().Badge, 41);
    EXPECT_EQ(dir.ReadSave(), R"({"Uid":"other"})");
}

TEST_F(GameTest, FailedSaveKeepsTheOldProfile) {
    StartOnce();
    engine::Engine engine;
    MakeGame();
    engine.Frame(1.0 / 60);
    // The name alone is longer than the 64 bytes allowed below, so the write has to fail. No frame
    // runs after this change, so the explicit save is the one that meets the limit.
    ThePlayer().Name = std::string(400, 'n');

    engine::Log::Capture log;
    bool written = false;
    {
        // The limit holds only inside this block, so the checks after it run without it.
        test_support::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        written = Game::SaveManager()->SaveToFile(ThePlayer().ToSave());
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("could not be saved"), std::string::npos) << log.Lines().back();
}

TEST_F(GameTest, ProgressReachesTheFileAtTheEndOfTheFrameItIsEarned) {
    engine::Engine engine;
    MakeGame();
    engine.Frame(1.0 / 60);
    engine::Log::Capture log;
    engine.RunFrames(3);
    // A save logs the text it writes, so counting that text in the log counts the saves.
    EXPECT_EQ(log.Count(kDefaultSave), 0);  // nothing changed: nothing written

    ThePlayer().AddBadge(7);  // a stage outcome
    engine.Frame(1.0 / 60);
    EXPECT_EQ(dir.ReadSave(),
              R"({"Uid":"p001","Name":"玩家","Nationality":"China","Badge":7,"Rank":0,"Gender":0,"Avatar":0})");
    ThePlayer().SetRank(+2);
    // Both edits fall in one frame and reach the file together.
    ThePlayer().Avatar = 5;  // a profile edit
    engine.Frame(1.0 / 60);
    EXPECT_EQ(dir.ReadSave(),
              R"({"Uid":"p001","Name":"玩家","Nationality":"China","Badge":7,"Rank":2,"Gender":0,"Avatar":5})");
    engine.RunFrames(3);
    EXPECT_EQ(log.Count(dir.ReadSave()), 1);  // once per change
}

TEST_F(GameTest, AFailedSaveIsToldOnceAndNotRetriedUntilTheProfileChanges) {
    engine::Engine engine;
    MakeGame();
    engine.Frame(1.0 / 60);
    std::filesystem::remove(dir.SavePath());
    std::filesystem::create_directory(dir.SavePath());  // nothing can be written there now
    // Failures are remembered in static state, so the test starts from a reset and ends with one.
    engine::DataDirectory::ResetWriteFailures();
    int told = 0;
    // The callback is static but refers to the local told, so it has to be removed before this
    // test returns; a later failure would otherwise write through a dangling reference.
    engine::DataDirectory::onWriteFailure = [&told] { ++told; };
    ThePlayer().AddBadge(1);
    engine.RunFrames(10);
    EXPECT_EQ(told, 1);
    // A changed profile is worth another try. Ten frames follow each of the two changes, yet told
    // goes only from 1 to 2, so the idle frames do not try again.
    ThePlayer().AddBadge(1);
    engine.RunFrames(10);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(engine::DataDirectory::WriteFailed());
    engine::DataDirectory::onWriteFailure = nullptr;
    engine::DataDirectory::ResetWriteFailures();
    // The failed saves must not have replaced the directory with a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.SavePath()));
}

// The app itself: start in the home scene for one second and quit.
class App : public ::testing::Test {
protected:
    int Run() {
        // The driver settings stand before the command, so they apply to the game alone and not to
        // this test process. The single quotes keep a path with spaces in one piece.
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                                "' --headless --data-dir '" + dir.Path() + "' --scene home --seconds 1 >/dev/null 2>&1";
        return std::system(cmd.c_str());
    }
    profile_test::DataDir dir;
};

TEST_F(App, EmptyDataDirectoryEndsWithTheDefaultProfile) {
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
}

TEST_F(App, DamagedSaveEndsWithTheDefaultProfile) {
    // Cut off in the middle of a key, as a half-written file would be.
    dir.WriteSave("{\"Uid\":\"p1\",\"Na");
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(dir.ReadSave(), kDefaultSave);
}

TEST_F(App, QuittingWritesTheCurrentProfile) {
    // Loose layout and member order in; the quit save writes it back in the stored form.
    dir.WriteSave("{ \"Badge\": 9, \"Uid\": \"u3\", \"Name\": \"阿明\", \"Rank\": 4 }\n");
    // Nothing edits the profile during the run, so the rewritten form shows that quitting saves
    // even without a change.
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(dir.ReadSave(),
              R"({"Uid":"u3","Name":"阿明","Nationality":null,"Badge":9,"Rank":4,"Gender":0,"Avatar":0})");
}

// A store this user may not read (another owner's, or mode 000) is not damage: the game leaves it as
// it is, keeps no copy, plays without saving and ends with a failure, as for a store that is not a
// regular file.
struct Unreadable {
    const char* file;
    const char* bytes;
    // Put into the command without quotes, so it may hold several words or none.
    const char* args;
};

void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.file; }

class UnreadableStore : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableStore, IsLeftAloneAndTheRunPlaysWithoutSavingAndEndsWithAFailure) {
    profile_test::DataDir dir;
    const std::string path = dir.Path() + "/" + GetParam().file, log = dir.Path() + "/log.txt";
    ASSERT_TRUE(engine::FileIO::WriteAtomic(path, GetParam().bytes));
    // Root may read a file whatever its mode, so mode 000 is a real barrier only for the other
    // user that the game is run as below.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    test_support::OtherUser::Own(dir.Path());
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                            "' --headless --data-dir '" + dir.Path() + "' --scene home --seconds 1 --log '" + log +
                            "' " + GetParam().args + " >/dev/null 2>&1";
    const int code = test_support::OtherUser::Shell(cmd);
    // 127 is the shell's code for a command it could not find. The game never ran then, so there
    // is nothing to judge.
    if (code == 127) GTEST_SKIP() << "the game cannot be started as another user from this checkout";
    EXPECT_EQ(code, 1);
    // The mode is given back first, since this process may itself be unable to read the file
    // without it.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(engine::FileIO::ReadAll(path), GetParam().bytes);
    EXPECT_TRUE(engine::DamagedFile::Copies(path).empty());
    const std::string said = engine::FileIO::ReadAll(log).value_or("");
    EXPECT_NE(said.find("is left alone (permission denied"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnreadableStore,
    ::testing::Values(Unreadable{"playerSave.bytes", R"({"Uid":"u9","Name":"老王","Badge":77,"Rank":5})", ""},
                      Unreadable{"npcSave.bytes", R"([{"Uid":"n1","Name":"甲","Badge":3,"Rank":2}])", ""},
                      Unreadable{"prefs.json", R"({"SfxEnabled": 0})", ""},
                      Unreadable{"loginSession.json", R"({"clientId": "x", "token": "00"})", "--account logged-in"}),
    [](const auto& test) {
        // GoogleTest allows only letters, digits and underscores in a case name, so
        // playerSave.bytes becomes playerSave_bytes. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name;
        for (char c : std::string(test.param.file)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
