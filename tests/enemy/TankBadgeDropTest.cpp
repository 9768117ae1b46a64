/*
 * Has TankBadgeDrop draw a tank's reward as a row of stars and counts the live markers under the
 * holder. The reward is split by redConvertValue: whole groups become red stars, the remainder
 * yellow ones. The last test follows the reward into SimpleGame's badge total and the Top_UI
 * broadcast.
 */
#include "enemy/TankBadgeDrop.h"

#include "enemy/TankRankBadge.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/SimpleGame.h"
#include "support/EnemyFixture.h"

using namespace tankrank;

using enemy_testing::EnemyFixture;

namespace {

class TankBadgeDropTest : public EnemyFixture {
protected:
    void SetUp() override {
        // A tank from the game's own template: the marker template and the star holder.
        engine::GameObject* t = engine::AssetDatabase::LoadTemplate("templates/enemy_tank_patrol.json");
        ASSERT_NE(t, nullptr);
        tank = engine::Instantiate(*t);
        drop = tank->GetComponent<TankBadgeDrop>();
        ASSERT_NE(drop, nullptr);
        engine.Frame(1.0 / 60.0);
    }
    /// Live markers under the holder: (red, yellow).
    std::pair<int, int> StarRow() const {
        int red = 0, yellow = 0;
        for (engine::Transform* c : drop->_starHolder->transform.children()) {
            // A marker due for destruction can still be a child until a frame has run, so it is
            // left out.
            if (c->gameObject().destroyPending()) continue;
            auto* b = c->gameObject().GetComponent<TankRankBadge>();
            red += b->_redStar->activeSelf() ? 1 : 0;
            yellow += b->_yellowStar->activeSelf() ? 1 : 0;
        }
        return {red, yellow};
    }
    engine::GameObject* tank = nullptr;
    TankBadgeDrop* drop = nullptr;
};

}  // namespace

TEST_F(TankBadgeDropTest, RowsOfRedAndYellowStars) {
    struct Row {
        int badges, convert, red, yellow;
    };
    // With 4 badges to a red star, 9 gives 9 / 4 = 2 red and 9 % 4 = 1 yellow. Zero or fewer
    // badges give an empty row, and a convert value of 0 leaves all 5 yellow.
    const Row rows[] = {{6, 4, 1, 2}, {4, 4, 1, 0},  {3, 4, 0, 3}, {9, 4, 2, 1},
                        {0, 4, 0, 0}, {-5, 4, 0, 0}, {5, 0, 0, 5}};
    for (const Row& row : rows) {
        drop->redConvertValue = row.convert;
        drop->DrawRankIcon(row.badges);
        EXPECT_EQ(StarRow(), std::make_pair(row.red, row.yellow)) << row.badges << " / " << row.convert;
        // The list's size follows the red stars alone: 6 badges draw three markers but leave one
        // entry.
        EXPECT_EQ(int(drop->_badges.size()), row.red);
        engine.Frame(1.0 / 60.0);
    }
}

TEST_F(TankBadgeDropTest, RedrawingNeverDoublesTheRow) {
    drop->DrawRankIcon(6);
    drop->DrawRankIcon(6);
    // childCount does not filter out markers awaiting destruction as StarRow does, so the first
    // row must be gone before it is read.
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(drop->_starHolder->transform.childCount(), 3);
    EXPECT_EQ(StarRow(), std::make_pair(1, 2));
}

TEST_F(TankBadgeDropTest, StartDrawsFromTheDefinitionTheSpawnerSet) {
    engine::GameObject* t = engine::AssetDatabase::LoadTemplate("templates/enemy_tank_patrol.json");
    engine::GameObject* fresh = engine::Instantiate(*t);
    auto def = std::make_shared<EnemyScriptableObject>("test", 1.f, 100);
    def->badgeDrop = 5;
    // Set before the first frame, in which the component draws by itself: 5 badges become one red
    // and one yellow.
    fresh->GetComponent<TankBadgeDrop>()->_enemySO = def;
    engine.Frame(1.0 / 60.0);
    drop = fresh->GetComponent<TankBadgeDrop>();
    EXPECT_EQ(StarRow(), std::make_pair(1, 1));
}

TEST_F(TankBadgeDropTest, SetBadgeDropAddsTheTanksBadgesOnce) {
    auto* game = engine::GameObject::Create("SimpleGame")->AddComponent<SimpleGame>();
    engine.Frame(1.0 / 60.0);
    game->tankCount = 5;  // far from a clear
    std::vector<int> broadcasts;
    auto conn = SimpleGame::Top_UI.Subscribe([&](int, int, int badge, int) { broadcasts.push_back(badge); });
    auto def = std::make_shared<EnemyScriptableObject>();
    def->badgeDrop = 3;
    drop->SetTankData(def);
    drop->SetBadgeDrop();
    EXPECT_EQ(game->badgeCount, 3);
    // Exactly one element, so a second broadcast of the same total would fail too.
    EXPECT_EQ(broadcasts, std::vector<int>{3});
}
