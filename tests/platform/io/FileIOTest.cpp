/*
 * Exercises file reading and writing against a real temporary directory. The tests put the disk
 * into some state, call FileIO, then check the returned result, the file's content and often the
 * directory listing that Entries gives. The listing matters as much as the content: a write may
 * give the right bytes, or rightly refuse, and still leave a temporary behind. Permission tests
 * hand the directory to OtherUser and make the call under that user.
 */
#include "platform/io/FileIO.h"

#include "platform/core/Log.h"
#include "support/FileSizeLimit.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Lists one level, names without their directory, with subdirectories included. The iteration
// order of a directory is unspecified, so the names are sorted and can be compared with a literal
// list.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileIO, WriteAtomicRoundTripReplacesWholeFileAndLeavesNoTemporary) {
    testing::TempDir temp;
    const std::string path = temp.File("playerSave.bytes");

    // 27 bytes first, then 22: if the second write reused the file without cutting it, 5 old bytes
    // would remain at the end.
    ASSERT_TRUE(FileIO::WriteAtomic(path, "a much longer first content"));
    EXPECT_EQ(FileIO::ReadAll(path), "a much longer first content");

    // The length is given because the text holds a zero byte, where a plain C string would end. In
    // UTF-8 the object takes 17 bytes (each of the two characters takes 3), the zero byte 1 and
    // "tail" 4, which makes 22.
    const std::string second("{\"Name\":\"坦克\"}\0tail", 22);
    ASSERT_TRUE(FileIO::WriteAtomic(path, second));
    EXPECT_EQ(FileIO::ReadAll(path), second);
    EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"playerSave.bytes"});
}

TEST(FileIO, WriteCutShortKeepsOldContent) {
    testing::TempDir temp;
    const std::string path = temp.File("npcSave.bytes");
    ASSERT_TRUE(FileIO::WriteAtomic(path, "old content"));

    std::string error;
    bool written = false;
    {
        // The limit lives in this block alone, so the checks below run without it. 4096 characters
        // against a limit of 64 make the write fail part way, after it has begun.
        test_support::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        written = FileIO::WriteAtomic(path, std::string(4096, 'n'), &error);
    }

    EXPECT_FALSE(written);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(FileIO::ReadAll(path), "old content");
    // The half-written data must be gone too, not just kept out of the target.
    EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"npcSave.bytes"});
}

TEST(FileIO, WriteThatCannotHappenFailsCleanly) {
    testing::TempDir temp;
    // The inner directory makes "occupied" non-empty, so it cannot simply be removed or replaced
    // to make room for a file.
    std::filesystem::create_directories(temp.Path() / "occupied" / "inside");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"directory missing", temp.File("missing/prefs.json")},
        {"a non-empty directory in the way", temp.File("occupied")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of one line below starts from zero every time.
        Log::Capture log;
        EXPECT_FALSE(FileIO::WriteAtomic(c.path, "new"));
        ASSERT_EQ(log.Lines().size(), 1u);  // no error pointer: the reason is logged
        EXPECT_NE(log.Lines()[0].find(c.path), std::string::npos) << log.Lines()[0];
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "occupied" / "inside"));
    EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"occupied"});
}

TEST(FileIO, ReadOnlyDirectoryKeepsOldContent) {
    testing::TempDir temp;
    const std::string path = temp.File("prefs.json");
    ASSERT_TRUE(FileIO::WriteAtomic(path, "old"));
    test_support::OtherUser::Own(temp.Path());
    // Replaces the mode with read and search alone. Without write permission on the directory no
    // entry can be created or renamed in it, whatever the mode of prefs.json itself.
    std::filesystem::permissions(temp.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root ignores directory permissions: the write is tried as a user they bind.
    EXPECT_EQ(test_support::OtherUser::Run([&] {
                  // The outcome travels back as an int: 1 would mean that the write succeeded, so
                  // 0 is expected.
                  std::string error;
                  return FileIO::WriteAtomic(path, "new", &error) ? 1 : 0;
              }),
              0);
    // Gives the owner write permission again, so entries can once more be created and removed
    // here.
    std::filesystem::permissions(temp.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(FileIO::ReadAll(path), "old");
    EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(FileIO, ReadAllGivesNothingForMissingOrOversizedFiles) {
    testing::TempDir temp;
    {
        Log::Capture log;
        EXPECT_EQ(FileIO::ReadAll(temp.File("absent")), std::nullopt);
        EXPECT_TRUE(log.Lines().empty());  // a first run has no files: not worth a message
    }
    const std::string big = temp.File("big");
    { std::ofstream(big) << ""; }
    // One byte past the limit, the smallest size that must be refused.
    std::filesystem::resize_file(big, FileIO::MaxReadSize + 1);  // sparse, costs no disk
    Log::Capture log;
    EXPECT_EQ(FileIO::ReadAll(big), std::nullopt);
    // Counted before the directory is read below, so the line belongs to the oversized file.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(FileIO::ReadAll(temp.Path().string()), std::nullopt);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so the type
// has to be checked before any content is read. The write is refused for the same reason: a rename
// would put a regular file where the FIFO stood.
TEST(FileIO, FifoDeviceAndDirectoryAreRefusedWithoutBlockingAndNotReplaced) {
    testing::TempDir temp;
    const std::string fifo = temp.File("playerSave.bytes");
    const std::string dir = temp.File("npcSave.bytes");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir);
    for (const std::string& path : {fifo, dir, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileIO::Read(path).status, FileIO::ReadResult::Status::Refused);  // a FIFO would block here
        std::string error;
        EXPECT_FALSE(FileIO::WriteAtomic(path, "{}", &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{"npcSave.bytes", "playerSave.bytes"}));
}

// Another owner's file, or one of mode 000: not damage, and not ours to replace.
TEST(FileIO, AFileThisUserMayNotReadIsRefusedAndNotReplaced) {
    testing::TempDir temp;
    const std::string path = temp.File("playerSave.bytes");
    ASSERT_TRUE(FileIO::WriteAtomic(path, "progress"));
    // Mode 000 is set after the write, so there is real content to lose.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    test_support::OtherUser::Own(temp.Path());  // the directory may be written, the file not read
    // Each step that can go wrong has its own code, so a failure tells which one it was: 10 plus
    // the status for a wrong read status, 20 for the wrong read error, 30 for a write that
    // succeeded, 31 for the wrong write error.
    const int found = test_support::OtherUser::Run([&] {
        const FileIO::ReadResult read = FileIO::Read(path);
        if (read.status != FileIO::ReadResult::Status::Refused) return 10 + int(read.status);
        if (read.error.find("permission denied") == std::string::npos) return 20;
        std::string error;
        if (FileIO::WriteAtomic(path, "{}", &error)) return 30;
        return error.find("permission denied") == std::string::npos ? 31 : 0;
    });
    EXPECT_EQ(found, 0);
    // Readable again, so the next line can compare the content.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(FileIO::ReadAll(path), "progress");
    EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{"playerSave.bytes"}));
}

// The names follow the pattern file, pid, number, ".tmp". Two of the five go: the one of the ended
// child and the one with this process's own pid. The one of pid 1 stays because that process runs,
// "notes.tmp" because it carries no pid, and "playerSave.bytes" because it is no temporary.
TEST(FileIO, StaleTemporariesOfEndedProcessesAreRemoved) {
    testing::TempDir temp;
    // A process that has certainly ended: a child that exited.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output copied from the parent, which would
    // otherwise run or be printed twice.
    if (child == 0) ::_exit(0);
    // Waiting for the child also reaps it. Until then its pid still exists as a zombie and could
    // pass for a running process.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string gone = fmt::format("playerSave.bytes.{}-3.tmp", child);
    const std::string mine = fmt::format("prefs.json.{}-0.tmp", ::getpid());
    const std::string live = "npcSave.bytes.1-0.tmp";  // pid 1 always runs
    for (const std::string& name : {gone, mine, live, std::string("notes.tmp"), std::string("playerSave.bytes")})
        ASSERT_TRUE(FileIO::WriteAtomic(temp.File(name), "x"));
    EXPECT_EQ(FileIO::RemoveStaleTemporaries(temp.Path().string()), 2);
    EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{"notes.tmp", live, "playerSave.bytes"}));
}

}  // namespace
}  // namespace engine
