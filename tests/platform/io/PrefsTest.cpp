/*
 * Checks the preference store through its file on disk. Prefs keeps its values in static state, so
 * the fixture points it at a temporary directory and resets it around each test. Prefs::Reset
 * forgets what is in memory and the next access loads the file again, which is how the tests
 * imitate a restart. Save is the step that puts changes on disk; what was set after it is lost at
 * the next Reset.
 */
#include "platform/io/Prefs.h"

#include "platform/core/Log.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // The directory is set first, so that whatever is loaded after Reset comes from this test's
    // own file.
    void SetUp() override {
        DataDirectory::Set(temp.Path().string());
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        DataDirectory::Set("");
    }
    [[nodiscard]] std::string FilePath() const { return temp.File(std::string(Prefs::FileName)); }
    // Writes past Prefs, straight to its file. If Prefs has already loaded, Reset must follow or
    // the new text goes unnoticed. A failed ASSERT here leaves just this helper, not the calling
    // test.
    void WriteFile(const std::string& text) const { ASSERT_TRUE(FileIO::WriteAtomic(FilePath(), text)); }

    // gtest builds a new fixture object for each test, so each gets a directory of its own.
    testing::TempDir temp;
};

// Counts lines, not occurrences: a line holding the word twice counts once.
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
    // Set after Save, so it must be gone after Reset. If it survived, Reset would not really be
    // reloading from the file.
    Prefs::SetInt("Unsaved", 5);

    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("Count"), -2);
    // The default differs from the stored 0, so a lost entry would show up as 1.
    EXPECT_EQ(Prefs::GetInt("BgmEnabled", 1), 0);
    EXPECT_EQ(Prefs::GetString("LogoutTime"), "2024-05-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("名字"), "坦克");
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_FALSE(Prefs::HasKey("Unsaved"));
    EXPECT_TRUE(nlohmann::json::parse(*FileIO::ReadAll(FilePath())).is_object());

    // Saved and reloaded as well, to show that the deletion reached the file and not just memory.
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("Count"));
}

TEST_F(PrefsTest, IntegersAndTextsAreDistinctKinds) {
    Prefs::SetInt("Count", 3);
    Prefs::SetString("LoginTime", "2024-05-01 10:00:00");
    // A stored text is not converted to a number: asking for the wrong kind gives the caller's
    // default, as a missing key does.
    EXPECT_EQ(Prefs::GetInt("LoginTime", 7), 7);
    EXPECT_EQ(Prefs::GetString("Count", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Missing", 9), 9);
    EXPECT_EQ(Prefs::GetString("Missing", "dflt"), "dflt");

    Prefs::SetString("Count", "three");  // setting the other kind replaces the value
    EXPECT_EQ(Prefs::GetInt("Count", -1), -1);
    EXPECT_EQ(Prefs::GetString("Count"), "three");
}

TEST_F(PrefsTest, DamagedFileReadsEmptyAndItsBytesAreKeptAsideBeforeAnySave) {
    struct Case {
        std::string text;
        const char* fault;
    };
    // The first text is 11 bytes long, so its end is met at byte 12. The second is valid JSON but
    // no object. 0xff cannot begin a UTF-8 character, hence byte 1.
    const Case damaged[] = {{"{\"Count\": 3", "at byte 12"},
                            {"[1, 2]", "expected an object, got [1,2]"},
                            {"", "at byte 1"},
                            {"\xff\xfe garbage", "at byte 1"},
                            {R"({"Count": 3, "Count": 4})", "/Count: key 'Count' appears twice"}};
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.text);
        WriteFile(c.text);
        // Makes the next GetInt load the text just written; without it the values of the previous
        // round would answer.
        Prefs::Reset();
        Log::Capture log;
        EXPECT_EQ(Prefs::GetInt("Count", 11), 11);
        EXPECT_FALSE(Prefs::HasKey("Count"));
        Prefs::SetInt("Count", 4);
        EXPECT_EQ(Prefs::GetInt("Count"), 4);
        // Exactly one line after five calls to Prefs: the file is loaded, and complained about,
        // once.
        EXPECT_EQ(LinesMentioning(log, c.fault), 1);
        // Moved aside at once: the old bytes survive whatever is saved next.
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
        std::vector<std::string> copies = DamagedFile::Copies(FilePath());
        ASSERT_FALSE(copies.empty());
        // The last of the copies is the newest, so it holds this round's bytes.
        EXPECT_EQ(FileIO::ReadAll(copies.back()), c.text);
    }
    // Five files were damaged in turn, but no more than KeptCopies remain; the oldest ones make
    // way.
    EXPECT_EQ(DamagedFile::Copies(FilePath()).size(), std::size_t(DamagedFile::KeptCopies));
    // Stores the 4 set in the last round. Having met a damaged file does not stop later saves.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("Count"), 4);
}

TEST_F(PrefsTest, EntriesOfOtherKindsAreDroppedAtLoadAndTheFileIsKept) {
    const std::string text =
        R"({"a": 1, "b": 1.5, "c": true, "d": "text", "e": 4294967296, "f": null, "g": -2147483648, "h": 5.0})";
    WriteFile(text);
    Log::Capture log;
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetString("d"), "text");
    EXPECT_EQ(Prefs::GetInt("g"), -2147483648);
    EXPECT_EQ(Prefs::GetInt("h"), 5);  // a whole number written as 5.0
    // The four that do not fit: a fraction, a boolean, 4294967296, which is beyond 32 bits, and
    // null. The lowest 32-bit value, in "g", still fits.
    for (const char* key : {"b", "c", "e", "f"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(LinesMentioning(log, "ignored 4 entries"), 1);
    EXPECT_EQ(LinesMentioning(log, "/b: expected an integer, got 1.5"), 1);
    // Dropping entries would lose data at the next save, so the complete original text is copied
    // aside first.
    ASSERT_EQ(DamagedFile::Copies(FilePath()).size(), 1u);
    EXPECT_EQ(FileIO::ReadAll(DamagedFile::Copies(FilePath()).front()), text);
    // What is kept goes back in the order the file had it.
    ASSERT_TRUE(Prefs::Save());
    // ordered_json keeps the order found in the file, where plain json would sort the keys and
    // hide it. "h" comes back as 5, since it was stored as an integer.
    EXPECT_EQ(nlohmann::ordered_json::parse(*FileIO::ReadAll(FilePath())).dump(),
              R"({"a":1,"d":"text","g":-2147483648,"h":5})");
}

TEST_F(PrefsTest, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(FilePath().c_str(), 0600), 0);
    Log::Capture log;
    EXPECT_EQ(Prefs::GetInt("Count", 7), 7);  // would hang for ever if the FIFO were opened for reading
    Prefs::SetInt("Count", 1);
    EXPECT_FALSE(Prefs::Save());
    struct stat info {};
    ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));  // left as it was
    EXPECT_TRUE(DataDirectory::WriteFailed());
    // Neither SetUp nor TearDown calls this, so the failure that Save recorded is cleared here,
    // before other tests run.
    DataDirectory::ResetWriteFailures();
}

}  // namespace
}  // namespace engine
