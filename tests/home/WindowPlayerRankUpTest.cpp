// The rank-change window as shipped (its template), opened by the player record's rank steps.
#include "display/RankDisplay.h"
#include "home/WindowPlayerRankUp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Player.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tankrank;

namespace {

// Loads the rank window's template under a bare canvas and checks what it shows when a player's
// rank changes. The tests call SetRank on a Player, or RankChange directly, and then read the
// window's images and texts. Nothing here passes the window to the player: the change reaches it
// through the static instance, which is set while the template is instantiated. Expected pictures
// and names come from the rank table, so only ladder indices and titles are spelled out.
class RankWindow : public ::testing::Test {
protected:
    RankWindow() {
        engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
        engine::AssetDatabase::Clear();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* tmpl = engine::AssetDatabase::LoadTemplate("templates/window_rank_up.json");
        window = engine::Instantiate(*tmpl, &canvas->transform)->GetComponent<WindowPlayerRankUp>();
        table = engine::AssetDatabase::Load<RankDisplay>("data/ranks/rank_display.json");
    }
    ~RankWindow() override { engine::AssetDatabase::Clear(); }

    static Models::Player PlayerAt(Models::Rank rank) {
        return Models::Player("p001", "玩家", "China", 0, rank, Models::Gender::Unknown, 0);
    }
    [[nodiscard]] bool Open() const { return window->gameObject().activeSelf(); }

    // Declared first so that it is built before the constructor body creates any object, and
    // destroyed last, after the table is released.
    engine::Engine engine;
    WindowPlayerRankUp* window = nullptr;
    std::shared_ptr<RankDisplay> table;
};

TEST_F(RankWindow, RegistersHiddenAndShowsBothRanksOfAStep) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(table, nullptr);
    // No frame has run yet, so registration must happen during instantiation even though the
    // window stays hidden.
    EXPECT_EQ(WindowPlayerRankUp::instance.get(), window);
    EXPECT_FALSE(Open());

    struct Case {
        Models::Rank from;
        int step;
        int before, after;
        const char* title;
    };
    // The last row asks for three steps from index 18 but expects 19, so the window must show the
    // rank reached and not the sum 21.
    for (Case c :
         {Case{Models::Rank::SilverHigh, +1, 5, 6, "段位提升"}, Case{Models::Rank::GoldLow, -1, 6, 5, "段位下降"},
          Case{Models::Rank::Challenger, +3, 18, 19, "段位提升"}}) {
        // Hides the window left open by the previous row; otherwise the check after SetRank would
        // pass without a new opening.
        window->Display(false);
        Models::Player p = PlayerAt(c.from);
        p.SetRank(c.step);
        ASSERT_TRUE(Open()) << c.before;
        EXPECT_EQ(window->img_beforeRank->sprite, table->PictureOf(c.before));
        EXPECT_EQ(window->img_afterRank->sprite, table->PictureOf(c.after));
        EXPECT_EQ(window->text_beforeRank->text, table->NameOf(c.before));
        EXPECT_EQ(window->text_afterRank->text, table->NameOf(c.after));
        EXPECT_EQ(window->text_title->text, c.title);
    }
    // These literals rely on the Challenger row running last, since the window still holds its
    // texts.
    EXPECT_EQ(window->text_beforeRank->text, "王者");
    EXPECT_EQ(window->text_afterRank->text, "传奇");
}

// Both rows share one window that starts hidden, so an opening caused by the first row would fail
// the second as well.
TEST_F(RankWindow, AStepTheLadderCancelsOpensNothing) {
    for (auto [rank, step] : {std::pair{Models::Rank::GrandMaster, +1}, std::pair{Models::Rank::BronzeLow, -1}}) {
        Models::Player p = PlayerAt(rank);
        p.SetRank(step);
        EXPECT_FALSE(Open()) << static_cast<int>(rank);
    }
}

TEST_F(RankWindow, ItsCloseButtonHidesIt) {
    WindowPlayerRankUp::RankChange(5, 6);
    ASSERT_TRUE(Open());
    engine::GameObject* close = nullptr;
    // Picks the button by object name; if none matches, close stays null and the assertion stops
    // the test before it is used.
    for (auto* b : window->gameObject().GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name == "btn_close") close = &b->gameObject();
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(Open());
}

}  // namespace
