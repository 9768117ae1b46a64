#include "platform/io/Prefs.h"

#include "platform/core/Log.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirectory::Set(temp.Path().string());
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        DataDirectory::Set("");
    }
    [[nodiscard]] std::string FilePath() const { return temp.File(std::string(Prefs::FileName)); }
    void WriteFile(const std::string& text) const { ASSERT_TRUE(FileIO::WriteAtomic(FilePath(), text)); }

    testing::TempDir temp;
};

int LinesMentioning(const Log::Capture& log, std::string_view word) {
    return int(std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& line) { return line.find(word) != std::string::npos; }));
}

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    Prefs::SetInt("Count", -2);
    Prefs::SetInt("BgmEnabled", 0);
    Prefs::SetString("LogoutTime", "2024-05-01 10:00:00");
    Prefs::SetString("名字", "坦克");
    Prefs::SetInt("Gone", 1);
    Prefs::DeleteKey("Gone");
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("Unsaved", 5);

    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("Count"), -2);
    EXPECT_EQ(Prefs::GetInt("BgmEnabled", 1), 0);
    EXPECT_EQ(Prefs::GetString("LogoutTime"), "2024-05-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("名字"), "坦克");
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_FALSE(Prefs::HasKey("Unsaved"));
    EXPECT_TRUE(nlohmann::json::parse(*FileIO::ReadAll(FilePath())).is_object());

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("Count"));
}

TEST_F(PrefsTest, IntegersAndTextsAreDistinctKinds) {
    Prefs::SetInt("Count", 3);
    Prefs::SetString("LoginTime", "2024-05-01 10:00:00");
    EXPECT_EQ(Prefs::GetInt("LoginTime", 7), 7);
    EXPECT_EQ(Prefs::GetString("Count", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Missing", 9), 9);
    EXPECT_EQ(Prefs::GetString("Missing", "dflt"), "dflt");

    Prefs::SetString("Count", "three");  // setting the other kind replaces the value
    EXPECT_EQ(Prefs::GetInt("Count", -1), -1);
    EXPECT_EQ(Prefs::GetString("Count"), "three");
}

TEST_F(PrefsTest, DamagedFileReadsEmptyIsReportedOnceAndKeptUntilSave) {
    const std::string damaged[] = {"{\"Count\": 3", "[1, 2]", "", "\xff\xfe garbage"};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        WriteFile(text);
        Prefs::Reset();
        Log::Capture log;
        EXPECT_EQ(Prefs::GetInt("Count", 11), 11);
        EXPECT_FALSE(Prefs::HasKey("Count"));
        Prefs::SetInt("Count", 4);
        EXPECT_EQ(Prefs::GetInt("Count"), 4);
        EXPECT_EQ(LinesMentioning(log, "damaged"), 1);
        EXPECT_EQ(FileIO::ReadAll(FilePath()), text);
    }
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("Count"), 4);
}

TEST_F(PrefsTest, EntriesOfOtherKindsAreDroppedAtLoad) {
    WriteFile(R"({"a": 1, "b": 1.5, "c": true, "d": "text", "e": 4294967296, "f": null, "g": -2147483648})");
    Log::Capture log;
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetString("d"), "text");
    EXPECT_EQ(Prefs::GetInt("g"), -2147483648);
    for (const char* key : {"b", "c", "e", "f"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
