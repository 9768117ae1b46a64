/*
 * Checks how the directory for saved data is chosen. Set creates the given directory and stores it
 * with one trailing slash, which Join relies on, and an empty path selects the per-user default.
 * The choice is shared by the process, so the fixture resets it after each test.
 */
#include "platform/io/DataDirectory.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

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

TEST_F(DataDirectoryTest, DirectoryThatCannotBeCreatedIsReported) {
    // A regular file as parent makes creating the directory fail for every user, root included.
    std::ofstream(temp.File("plain-file")) << "x";
    Log::Capture log;
    EXPECT_FALSE(DataDirectory::Set(temp.File("plain-file/data")));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DataDirectoryTest, DefaultIsThePerUserPreferencePath) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may become invalid once setenv changes the variable.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);

    // The default is worked out in this call, so the variable has to be set before it.
    DataDirectory::Set("");
    const std::string expected = temp.File("TankRank/TankRank") + "/";
    EXPECT_EQ(DataDirectory::Get(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    // A variable that was unset is removed again, since an empty value is not the same state.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
