// The tankrank executable as a process: usage errors, a headless run, a script with dump, and
// --validate over a broken content folder.
#include "support/CaseName.h"
#include "support/Printers.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What one finished process left behind: its exit code and the full text of both output streams.
struct RunResult {
    // Stays outside the 0 to 255 range of real exit codes, so a run that did not exit normally can
    // never match an expected code.
    int code = -1;
    std::string out;
    std::string err;
};

using test_support::ReadFile;

/// Runs the built binary over a fixture assets folder ("assets" or "broken"), or over the game's
/// own content when `assets` is empty.
RunResult RunTankRank(const testing::TempDir& dir, const std::string& assets, const std::string& args) {
    // Both names are fixed per directory, so a later run in the same `dir` overwrites the earlier
    // output; that is why the text is read into the result before returning.
    std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
    const std::string folder = assets.empty() ? std::string(TANKRANK_FIXTURES) + "/../../assets"
                                              : std::string(TANKRANK_FIXTURES) + "/core/" + assets;
    // The assignments in front of the binary apply to this one command and leave the test
    // process's environment alone. Paths built here are in single quotes, but `args` goes to the
    // shell as it stands: callers quote their own paths, and a bare '' reaches the binary as an
    // empty argument.
    std::string cmd = "TANKRANK_ASSETS='" + folder + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                      TANKRANK_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status, not the exit code itself, so the code has to be unpacked,
    // and only when the shell exited normally.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

// A command line that must be refused, and the part of the error text that must appear on stderr.
struct UsageError {
    const char* args;
    const char* named;
};

// GoogleTest finds this by argument-dependent lookup and shows the arguments for a failing case
// instead of the struct's raw bytes.
void PrintTo(const UsageError& c, std::ostream* os) { *os << c.args; }

class UsageErrorTest : public ::testing::TestWithParam<UsageError> {};

// Exit code 2 stands for a bad command line, apart from 1 for a failed run, 3 for validation
// faults and 4 for a failed script.
TEST_P(UsageErrorTest, ExitsTwoNamingTheFlag) {
    testing::TempDir dir;
    RunResult r = RunTankRank(dir, "assets", GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr(GetParam().named));
}

// The numeric cases fail for different reasons: "soon" is no number, inf and nan are
// floating-point values without a usable length, 1e300 is finite but far too long, and
// 99999999999999999999 does not fit in 64 bits. The last case passes an empty value, which is
// reported differently from a missing one such as a bare --scene.
INSTANTIATE_TEST_SUITE_P(
    Flags, UsageErrorTest,
    ::testing::Values(UsageError{"--bogus", "unknown flag: --bogus"},
                      UsageError{"--headless --seconds soon", "--seconds"},
                      UsageError{"--scene", "missing value for --scene"}, UsageError{"--autoplay 0", "--autoplay"},
                      UsageError{"--autoplay 2 --script x.txt", "--autoplay and --script"},
                      UsageError{"--replay run.tkrec --seed 3", "--seed cannot be used with --replay"},
                      UsageError{"--size 540x1170 --replay run.tkrec", "--size cannot be used with --replay"},
                      UsageError{"--headless --seconds inf", "bad value for --seconds: 'inf'"},
                      UsageError{"--headless --seconds nan", "bad value for --seconds: 'nan'"},
                      UsageError{"--headless --seconds 1e300", "bad value for --seconds: '1e300'"},
                      UsageError{"--headless --frames 1e18", "bad value for --frames: '1e18'"},
                      UsageError{"--headless --frames 99999999999999999999", "bad value for --frames"},
                      UsageError{"--headless --data-dir ''", "empty value for --data-dir"}),
    test_support::PrintedName());

// A script line with an unusable number, and the start of the explanation expected after the
// echoed step.
struct BadStep {
    const char* step;
    const char* message;
};

void PrintTo(const BadStep& c, std::ostream* os) { *os << c.step; }

class ScriptNumberTest : public ::testing::TestWithParam<BadStep> {};

TEST_P(ScriptNumberTest, StopsTheRunNamingTheLineAndStep) {
    testing::TempDir dir;
    std::ofstream(dir.File("script.txt")) << "frames 1\n" << GetParam().step << "\n";
    RunResult r = RunTankRank(
        dir, "assets",
        "--headless --data-dir '" + dir.File("data") + "' --scene plain --script '" + dir.File("script.txt") + "'");
    EXPECT_EQ(r.code, 4) << r.err;
    EXPECT_THAT(r.err, HasSubstr(std::string("script line 2: ") + GetParam().step + ": " + GetParam().message));
}

// The two limits describe the same length: 86400 seconds at 60 frames a second is 5184000 frames.
// The press message is cut off after "(finite" because only a substring is compared.
INSTANTIATE_TEST_SUITE_P(Script, ScriptNumberTest,
                         ::testing::Values(BadStep{"wait inf", "wait needs a number of seconds from 0 to 86400"},
                                           BadStep{"wait 1e300", "wait needs a number of seconds from 0 to 86400"},
                                           BadStep{"wait nan", "wait needs a number of seconds from 0 to 86400"},
                                           BadStep{"frames 1e18", "frames needs a whole count from 0 to 5184000"},
                                           BadStep{"frames 2.5", "frames needs a whole count from 0 to 5184000"},
                                           BadStep{"frames -3", "frames needs a whole count from 0 to 5184000"},
                                           BadStep{"move inf 0", "move needs DX DY [N frames]"},
                                           BadStep{"move 1 nan", "move needs DX DY [N frames]"},
                                           BadStep{"move 1 1 1e12", "move needs DX DY [N frames]"},
                                           BadStep{"press 1e30 5", "press needs X Y in window pixels (finite"}),
                         [](const auto& test) {
                             // Test names cannot hold spaces, dots or minus signs, so each becomes
                             // an underscore: "frames 2.5" turns into frames_2_5 and "frames -3"
                             // into frames__3. Names must also stay unique within the suite, which
                             // a new step has to respect.
                             std::string name;
                             for (char c : std::string(test.param.step))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(CommandLine, HeadlessRunForOneSecondExitsZero) {
    testing::TempDir dir;
    // Headless game time advances 60 frames to the second, so --seconds 1 must end after exactly
    // 60 frames. The data directory lies inside the temporary one, which keeps the run away from
    // real saves.
    RunResult r = RunTankRank(dir, "assets",
                              "--headless --data-dir '" + dir.File("data") + "' --scene plain --seconds 1 --log '" +
                                  dir.File("log.txt") + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(ReadFile(dir.File("log.txt")), HasSubstr("ran 60 frames (1.00 s of game time)\n"));
}

// The profile written when the app quits is a whole JSON record: the log file keeps it, the
// terminal shows only the short messages.
TEST(CommandLine, SavedProfileGoesToTheLogFileNotTheTerminal) {
    testing::TempDir dir;
    RunResult r = RunTankRank(dir, "",
                              "--headless --data-dir '" + dir.File("data") +
                                  "' --scene stage_empty --frames 5 --log '" + dir.File("log.txt") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(ReadFile(dir.File("log.txt")), HasSubstr("{\"Uid\":"));
    EXPECT_THAT(r.err, HasSubstr("ran 5 frames"));
    EXPECT_THAT(r.err, Not(HasSubstr("\"Uid\"")));
}

// A screenshot that cannot be written is a failure, never "written".
TEST(CommandLine, AScreenshotThatCannotBeWrittenFailsTheRun) {
    testing::TempDir dir;
    // Two ways to fail: /dev/full exists but refuses written data as if the disk were full, and
    // the second path lies in a folder that nobody created.
    for (const std::string& target : {std::string("/dev/full"), dir.File("no-such-folder/shot.png")}) {
        RunResult r = RunTankRank(
            dir, "assets",
            "--headless --data-dir '" + dir.File("data") + "' --scene plain --frames 2 --screenshot '" + target + "'");
        EXPECT_EQ(r.code, 1) << target;
        EXPECT_THAT(r.err, HasSubstr("screenshot failed")) << target;
        EXPECT_THAT(r.err, Not(HasSubstr("screenshot written"))) << target;
    }
}

// A second copy of the game on a data directory in use writes nothing there: a headless run stops at
// once naming the reason, a windowed one plays (the player is told on screen) and ends with a failure.
TEST(CommandLine, ACopyOfTheGameOnADataDirectoryInUseLeavesItAsItIs) {
    testing::TempDir dir;
    const std::string data = dir.File("data");
    // The directory must exist before it can be opened and locked below.
    std::filesystem::create_directory(data);
    const std::string save = data + "/playerSave.bytes";
    const std::string progress = R"({"Uid":"u1","Name":"first","Badge":40,"Rank":3})";
    std::ofstream(save) << progress;
    // A read-only descriptor is enough for flock. The lock belongs to this open descriptor, so it
    // must stay open until both runs have ended; closing it earlier would let the second run take
    // the directory as free.
    const int other = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);  // the first copy's lock
    // LOCK_NB makes a failure show up at once instead of hanging the test, and without the lock
    // the checks below would prove nothing.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    RunResult headless = RunTankRank(dir, "", "--headless --data-dir '" + data + "' --scene home --seconds 1");
    // The dummy video driver stands for a display: the run is windowed, in real time.
    RunResult windowed = RunTankRank(dir, "", "--data-dir '" + data + "' --scene home --seconds 0.5");
    ::close(other);
    EXPECT_EQ(headless.code, 1);
    EXPECT_THAT(headless.err, HasSubstr("another copy of the game is using the data directory"));
    // The trailing space matches the closing "ran N frames" line.
    EXPECT_THAT(headless.err, Not(HasSubstr("ran ")));  // nothing ran
    EXPECT_EQ(windowed.code, 1);
    EXPECT_THAT(windowed.err, HasSubstr("this one saves nothing"));
    EXPECT_THAT(windowed.err, HasSubstr("ran "));
    // Compared byte for byte, so even rewriting the same progress in another layout would fail.
    EXPECT_EQ(ReadFile(save), progress);
    // Neither this file nor prefs.json was there before, so finding one would mean a run had
    // written to the directory.
    EXPECT_FALSE(std::filesystem::exists(data + "/npcSave.bytes"));
    EXPECT_FALSE(std::filesystem::exists(data + "/prefs.json"));
}

// The rival roster is drawn once per data directory; a run with --seed draws the same one again,
// one without draws anew.
TEST(CommandLine, ASeededRunDrawsTheSameRivalRoster) {
    testing::TempDir dir;
    // Each call needs a new name: a used directory already holds its roster, and a second run
    // there would not draw again.
    auto roster = [&](const std::string& name, const std::string& seed) {
        const std::string data = dir.File(name);
        RunResult r = RunTankRank(dir, "", "--headless --data-dir '" + data + "' --scene home --frames 2 " + seed);
        EXPECT_EQ(r.code, 0) << r.err;
        return ReadFile(data + "/npcSave.bytes");
    };
    const std::string seeded = roster("a", "--seed 5");
    // Two empty results would compare equal, so the seeded comparison counts only once a roster is
    // known to exist.
    ASSERT_FALSE(seeded.empty());
    EXPECT_EQ(roster("b", "--seed 5"), seeded);
    EXPECT_NE(roster("c", "--seed 6"), seeded);
    EXPECT_NE(roster("d", ""), roster("e", ""));
}

TEST(CommandLine, ScriptDumpWritesTheSceneAsJson) {
    testing::TempDir dir;
    std::string dump = dir.File("scene.json");
    // The dump path is written without quotes, so it must not contain spaces.
    std::ofstream(dir.File("script.txt")) << "# two frames, then the scene\nframes 2\ndump " << dump << "\nquit\n";
    RunResult r = RunTankRank(
        dir, "assets",
        "--headless --data-dir '" + dir.File("data") + "' --scene plain --script '" + dir.File("script.txt") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // reports as an ordinary test failure.
    auto j = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["scene"], "plain");
    // Stops here on a wrong count, since the checks below index objects 1 and 2.
    ASSERT_EQ(j["objects"].size(), 3u);
    const auto& child = j["objects"][1];
    EXPECT_EQ(child["path"], "Root/Child");
    EXPECT_EQ(child["active"], true);
    EXPECT_EQ(child["position"], nlohmann::json::array({1.0, 2.0, 0.0}));
    EXPECT_EQ(j["objects"][2]["tag"], "Player");
    EXPECT_EQ(j["objects"][2]["layer"], 5);
}

TEST(CommandLine, ValidateListsEveryFaultAndExitsThree) {
    testing::TempDir dir;
    // The report is expected on stdout, unlike usage errors, which go to stderr.
    RunResult r = RunTankRank(dir, "broken", "--validate");
    EXPECT_EQ(r.code, 3);
    // Each fault is one line: the file, a JSON pointer to the spot, then the problem. Two faults
    // from the same file show that checking goes on after the first.
    EXPECT_THAT(r.out,
                HasSubstr("scenes/broken.json: /objects/0/components/0/type: unknown component type 'NoSuchThing'\n"));
    EXPECT_THAT(r.out, HasSubstr("scenes/broken.json: /objects/1/colour: unknown field 'colour'\n"));
}

}  // namespace
}  // namespace engine
