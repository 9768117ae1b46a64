// End to end, as a player: the game binary opens the home screen on a fresh data directory, the
// player edits the profile through the real widgets, and a later run after an absence shows the
// same rivals, progressed, and leads into a stage.
#include "platform/io/DateTime.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace home_testing {

namespace {

using test_support::ReadFile;

nlohmann::json ReadJson(const std::filesystem::path& p) { return nlohmann::json::parse(ReadFile(p), nullptr, false); }

/// Runs the game headless on `dir` with a script from the fixtures; the dumps land in `dir`.
int Play(const engine::testing::TempDir& dir, const char* script) {
    const std::string cmd = std::string("cd '") + dir.Path().string() +
                            "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + TANKRANK_BINARY +
                            "' --headless --scene home --script '" + TANKRANK_FIXTURES + "/home/" + script +
                            "' --data-dir '" + dir.Path().string() + "' --log run.log >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

/// The dumped object at `path`, or null.
nlohmann::json Object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    return nullptr;
}

std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json o = Object(dump, path);
    if (o.is_null()) return "<no object " + path + ">";
    for (const auto& c : o["components"])
        if (c["type"] == "Text") return c["text"];
    return "<no text>";
}

}  // namespace

TEST(HomeScript, ProfileEditedInTheEditorReachesCardRowAndSaveFileAndRivalsProgressWhileAway) {
    engine::testing::TempDir dir;
    ASSERT_EQ(Play(dir, "edit_profile.txt"), 0) << ReadFile(dir.Path() / "run.log");

    const nlohmann::json home = ReadJson(dir.Path() / "home.json");
    ASSERT_TRUE(home.is_object());
    EXPECT_EQ(TextOf(home, "Canvas/SafeArea/Card/name_player"), "玩家坦克王");
    EXPECT_FALSE(Object(home, "Canvas/SafeArea/Board/scroll_leaderboard/leaderboard/p001, 玩家坦克王, 0").is_null());
    EXPECT_EQ(TextOf(home, "Canvas/SafeArea/PlayerRank/text_name"), "玩家坦克王");

    const nlohmann::json saved = ReadJson(dir.Path() / "playerSave.bytes");
    EXPECT_EQ(saved.value("Name", ""), "玩家坦克王");
    EXPECT_EQ(saved.value("Avatar", -1), 5);
    EXPECT_EQ(saved.value("Gender", -1), 1);
    const nlohmann::json rivalsBefore = ReadJson(dir.Path() / "npcSave.bytes");
    ASSERT_TRUE(rivalsBefore.is_array());
    ASSERT_GE(rivalsBefore.size(), 50u);

    // Away for two hours and five minutes: four periods.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::parse(ReadFile(dir.Path() / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    prefs["LogoutTime"] = engine::DateTime::Now().AddSeconds(-(2 * 3600 + 5 * 60)).ToString();
    std::ofstream(dir.Path() / "prefs.json") << prefs.dump();

    ASSERT_EQ(Play(dir, "start_stage.txt"), 0) << ReadFile(dir.Path() / "run.log");
    EXPECT_NE(ReadFile(dir.Path() / "run.log").find("包含的30分钟数量：4\n"), std::string::npos);
    const nlohmann::json rivalsAfter = ReadJson(dir.Path() / "npcSave.bytes");
    ASSERT_EQ(rivalsAfter.size(), rivalsBefore.size());
    int moved = 0;
    for (size_t i = 0; i < rivalsBefore.size(); ++i) {
        EXPECT_EQ(rivalsAfter[i]["Uid"], rivalsBefore[i]["Uid"]);  // the same rivals, in store order
        moved += rivalsAfter[i]["Badge"] != rivalsBefore[i]["Badge"] ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(TextOf(ReadJson(dir.Path() / "home.json"), "Canvas/SafeArea/Card/name_player"), "玩家坦克王");

    // The start button left the home screen for a stage.
    const nlohmann::json stage = ReadJson(dir.Path() / "stage.json");
    ASSERT_TRUE(stage.is_object());
    EXPECT_NE(stage["scene"], "home");
    EXPECT_TRUE(Object(stage, "Canvas/SafeArea/Card").is_null());
}

}  // namespace home_testing
