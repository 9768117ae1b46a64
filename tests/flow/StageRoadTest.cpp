// End to end: the game itself (headless), walked by a script from the home screen through two
// cleared stages to the promotion and home; what the player sees is read from the script's dumps,
// what the profile keeps from the save file written at quit. The game runs on its shipped assets,
// except that every rank pool holds the training stage, which the script knows how to clear.
#include "support/LinkedAssets.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using test_support::ReadFile;

namespace fs = std::filesystem;

using test_support::LinkAssetsWithPools;

/// One dump of the script: the scene name and its objects by path.
class Dump {
public:
    explicit Dump(const std::filesystem::path& file) : json_(nlohmann::json::parse(ReadFile(file), nullptr, false)) {}
    [[nodiscard]] bool Valid() const { return json_.is_object(); }
    [[nodiscard]] std::string Scene() const { return json_.value("scene", ""); }
    [[nodiscard]] const nlohmann::json* Object(const std::string& path) const {
        for (const auto& o : json_["objects"])
            if (o.value("path", "") == path) return &o;
        return nullptr;
    }
    [[nodiscard]] bool Shown(const std::string& path) const {
        const auto* o = Object(path);
        return o && o->value("active", false);
    }
    /// A field of the first component of `type` on the object; null when absent.
    [[nodiscard]] nlohmann::json Field(const std::string& path, const std::string& type,
                                       const std::string& field) const {
        if (const auto* o = Object(path))
            for (const auto& c : (*o)["components"])
                if (c.value("type", "") == type && c.contains(field)) return c[field];
        return nullptr;
    }
    [[nodiscard]] std::string Text(const std::string& path) const {
        const auto t = Field(path, "Text", "text");
        return t.is_string() ? t.get<std::string>() : "<none>";
    }
    [[nodiscard]] int State() const {
        const auto s = Field("GameManager", "GameManager", "State");
        return s.is_number() ? s.get<int>() : -1;
    }

private:
    nlohmann::json json_;
};

TEST(StageRoad, TwoClearsInARowPromoteThePlayerAndTheRoadLeadsHome) {
    engine::testing::TempDir dir;
    {
        std::ofstream save(dir.Path() / "playerSave.bytes", std::ios::binary);
        save << R"({"Uid":"p001","Name":"玩家","Nationality":"China","Badge":0,"Rank":5,"Gender":0,"Avatar":0})";
    }
    LinkAssetsWithPools(dir.Path() / "assets", "stage_training");
    const std::string script = std::string(TANKRANK_FIXTURES) + "/flow/stage_road.txt";
    const std::string cmd = "cd '" + dir.Path().string() + "' && TANKRANK_ASSETS=assets SDL_VIDEODRIVER=dummy " +
                            "SDL_AUDIODRIVER=dummy '" + TANKRANK_BINARY +
                            "' --headless --scene home --seed 2 --script '" + script +
                            "' --data-dir . --log run.log >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string log = ReadFile(dir.Path() / "run.log");
    ASSERT_EQ(rc, 0) << log;

    // The start button enters a stage, which opens on its prepare panel with the player's rank.
    Dump prepare1(dir.Path() / "prepare1.json");
    ASSERT_TRUE(prepare1.Valid());
    EXPECT_EQ(prepare1.Scene(), "stage_training");
    EXPECT_EQ(prepare1.State(), 1);
    EXPECT_TRUE(prepare1.Shown("Canvas/PanelPrepare"));
    EXPECT_FALSE(prepare1.Shown("Canvas/PanelClear"));
    EXPECT_EQ(prepare1.Text("Canvas/PanelPrepare/Card/RankBox/text_rank"), "白银一");
    EXPECT_EQ(prepare1.Text("Canvas/PanelPrepare/Card/Countdown/text_cd"), "3");

    // The first clear: the clear panel, no promotion yet.
    Dump clear1(dir.Path() / "clear1.json");
    ASSERT_TRUE(clear1.Valid());
    EXPECT_EQ(clear1.State(), 5);
    EXPECT_TRUE(clear1.Shown("Canvas/PanelClear"));
    EXPECT_FALSE(clear1.Shown("Canvas/PanelFail"));
    EXPECT_FALSE(clear1.Shown("Canvas/WindowRankUp"));
    EXPECT_NE(clear1.Text("Canvas/PanelClear/Card/Badges/text_badge"), "0");

    // Next: a fresh stage from the rank's pool, on its prepare panel again.
    Dump prepare2(dir.Path() / "prepare2.json");
    ASSERT_TRUE(prepare2.Valid());
    EXPECT_EQ(prepare2.Scene(), "stage_training");
    EXPECT_EQ(prepare2.State(), 1);
    EXPECT_TRUE(prepare2.Shown("Canvas/PanelPrepare"));
    EXPECT_FALSE(prepare2.Shown("Canvas/PanelClear"));

    // The second clear in a row: promoted, and the rank window above the clear panel says so.
    Dump clear2(dir.Path() / "clear2.json");
    ASSERT_TRUE(clear2.Valid());
    EXPECT_EQ(clear2.State(), 5);
    EXPECT_TRUE(clear2.Shown("Canvas/PanelClear"));
    EXPECT_TRUE(clear2.Shown("Canvas/WindowRankUp"));
    EXPECT_EQ(clear2.Text("Canvas/WindowRankUp/Card/Before/text_beforeRank"), "白银一");
    EXPECT_EQ(clear2.Text("Canvas/WindowRankUp/Card/After/text_afterRank"), "黄金三");
    EXPECT_EQ(clear2.Text("Canvas/WindowRankUp/Card/Ribbon/title"), "段位提升");

    Dump home(dir.Path() / "home.json");
    ASSERT_TRUE(home.Valid());
    EXPECT_EQ(home.Scene(), "home");
    EXPECT_EQ(home.State(), 0);

    auto count = [&log](const std::string& line) {
        size_t n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Stage Complete\n"), 2u) << log;
    EXPECT_EQ(count("Player level up from [SilverHigh] to [GoldLow]\n"), 1u) << log;
    EXPECT_EQ(log.find("Game Over!"), std::string::npos) << log;
    EXPECT_EQ(log.find("down level"), std::string::npos) << log;

    const auto saved = nlohmann::json::parse(ReadFile(dir.Path() / "playerSave.bytes"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("Rank", -1), 6);
    EXPECT_GT(saved.value("Badge", 0), 0);
}

}  // namespace
