/*
 * Tests setting an unreadable store aside: Keep moves the file to a dated copy next to it, logs
 * the fault and prunes older copies, and Copies lists what remains. The names come from the
 * current time, so the fixture freezes the clock to make them predictable.
 */
#include "platform/io/DamagedFile.h"

#include "platform/core/Log.h"
#include "platform/io/DateTime.h"
#include "platform/io/FileIO.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

class DamagedFileTest : public ::testing::Test {
protected:
    void SetUp() override { DateTime::FreezeNow(DateTime(2026, 12, 23, 9, 5, 7)); }
    // The frozen time is process-wide and would carry over into later tests.
    void TearDown() override { DateTime::FreezeNow(std::nullopt); }
    testing::TempDir temp;
    // Uses temp, so it has to be declared after it.
    std::string path = temp.File("npcSave.bytes");
};

TEST_F(DamagedFileTest, MovesTheBytesAsideUnderADatedNameAndLogsTheFault) {
    ASSERT_TRUE(FileIO::WriteAtomic(path, "[{\"Badge\":5.5}]"));
    Log::Capture log;
    std::optional<std::string> copy = DamagedFile::Keep(path, "/0/Badge: expected an integer, got 5.5");
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, path + ".damaged-20261223-090507");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FileIO::ReadAll(*copy), "[{\"Badge\":5.5}]");
    EXPECT_TRUE(
        log.Contains("npcSave.bytes cannot be read (/0/Badge: expected an integer, got 5.5); its bytes are "
                     "kept as npcSave.bytes.damaged-20261223-090507"));
}

TEST_F(DamagedFileTest, KeepsTheNewestFiveAndLeavesOtherStoresAlone) {
    ASSERT_TRUE(FileIO::WriteAtomic(temp.File("playerSave.bytes.damaged-20200101-000000"), "other store"));
    for (int i = 0; i < 8; ++i) {
        DateTime::FreezeNow(DateTime(2026, 12, 23, 9, 0, i < 6 ? i : 5));  // the last three in one second
        ASSERT_TRUE(FileIO::WriteAtomic(path, "bytes " + std::to_string(i)));
        // Moves the file away, so the next round writes a new one.
        ASSERT_TRUE(DamagedFile::Keep(path, "fault"));
    }
    std::vector<std::string> copies = DamagedFile::Copies(path);
    ASSERT_EQ(copies.size(), 5u);
    std::vector<std::string> kept;
    for (const auto& c : copies) kept.push_back(FileIO::ReadAll(c).value_or("?"));
    // Eight copies less the limit of five: 0, 1 and 2 are gone. Copies 5, 6 and 7 share second 05
    // and are still listed oldest first, the last with suffix -02.
    EXPECT_EQ(kept, (std::vector<std::string>{"bytes 3", "bytes 4", "bytes 5", "bytes 6", "bytes 7"}));
    EXPECT_EQ(copies.back(), path + ".damaged-20261223-090005-02");
    EXPECT_TRUE(std::filesystem::exists(temp.File("playerSave.bytes.damaged-20200101-000000")));
}

TEST_F(DamagedFileTest, NothingToKeepIsNotAnError) {
    Log::Capture log;
    EXPECT_EQ(DamagedFile::Keep(path, "fault"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
