#include "platform/io/DataDirectory.h"

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    // Runs before temp is destroyed, so the setting stops naming a directory that is about to go.
    void TearDown() override { DataDirectory::Set(""); }
    testing::TempDir temp;
};

TEST_F(DataDirectoryTest, SetCreatesMissingDirectoryAndEndsWithSlash) {
    const std::string dir = temp.File("nested/data");
    ASSERT_TRUE(DataDirectory::Set(dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(DataDirectory::Get(), dir + "/");
    EXPECT_EQ(DataDirectory::Join("playerSave.bytes"), dir + "/playerSave.bytes");

    ASSERT_TRUE(DataDirectory::Set(dir + "/"));  // an existing slash is not doubled
    EXPECT_EQ(DataDirectory::Get(), dir + "/");
}

TEST_F(DataDirectoryTest, ADirectoryItCreatesIsPrivateLikeTheDefaultOne) {
    const std::string dir = temp.File("made/data");
    ASSERT_TRUE(DataDirectory::Set(dir));
    for (const std::string& made : {temp.File("made"), dir}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

// Two copies of the game on one directory: the second one writes nothing, so that the first one's
// progress is not replaced by an older picture of it.
TEST_F(DataDirectoryTest, WhileAnotherProcessHoldsTheDirectoryNoStoreIsWritten) {
    ASSERT_TRUE(DataDirectory::Set(temp.Path().string()));
    const std::string save = DataDirectory::Join("playerSave.bytes");
    ASSERT_TRUE(FileIO::WriteAtomic(save, "first"));
    // A lock on its own open of the directory stands for the other process.
    const int other = ::open(temp.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    DataDirectory::ResetWriteFailures();
    {
        Log::Capture log;
        EXPECT_FALSE(DataDirectory::Lock());
        EXPECT_TRUE(DataDirectory::HeldElsewhere());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], "Another copy of the game is using the data directory " + DataDirectory::Get() +
                                      "; this one saves nothing");
    }
    std::string error;
    EXPECT_FALSE(DataDirectory::WriteFile(save, "second", error));
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
    EXPECT_FALSE(DataDirectory::RemoveFile(save, error));
    EXPECT_EQ(FileIO::ReadAll(save), "first");
    EXPECT_TRUE(DataDirectory::WriteFailed());  // the run ends with a failure

    ::close(other);  // the other copy ends
    EXPECT_TRUE(DataDirectory::Lock());
    EXPECT_FALSE(DataDirectory::HeldElsewhere());
    EXPECT_TRUE(DataDirectory::WriteFile(save, "second", error)) << error;
    EXPECT_EQ(FileIO::ReadAll(save), "second");
    // Held by this process now: another open of the directory cannot take it.
    const int late = ::open(temp.Path().c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(::flock(late, LOCK_EX | LOCK_NB), 0);
    ::close(late);
    DataDirectory::Unlock();
    DataDirectory::ResetWriteFailures();
}

TEST_F(DataDirectoryTest, DirectoryThatCannotBeCreatedIsReported) {
    // A regular file as parent makes creating the directory fail for every user, root included.
    std::ofstream(temp.File("plain-file")) << "x";
    Log::Capture log;
    EXPECT_FALSE(DataDirectory::Set(temp.File("plain-file/data")));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DataDirectoryTest, DefaultIsThePerUserPreferencePath) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);

    DataDirectory::Set("");
    const std::string expected = temp.File("TankRank/TankRank") + "/";
    EXPECT_EQ(DataDirectory::Get(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
