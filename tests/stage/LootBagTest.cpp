/*
 * Checks what a loot bag drops and what becomes of the drop. The draw is tested by statistics over
 * many calls, because each result is random. The other tests follow one item: the bag creates it
 * at its own position with the drawn loot's icon and data, and AddToList later removes it.
 */
#include "stage/LootBag.h"

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/DropLootAddToList.h"
#include "stage/Loot.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"
#include "turret/BulletData.h"

#include <map>

using enemy_testing::EnemyFixture;

namespace {

class LootBagTest : public EnemyFixture {
protected:
    LootBag& Bag(std::vector<std::shared_ptr<Loot>> loots) {
        auto* bag = engine::GameObject::Create("Bag")->AddComponent<LootBag>();
        bag->lootList = std::move(loots);
        return *bag;
    }
    /// Share of each loot (by name, "" for no drop) over `n` seeded draws.
    static std::map<std::string, double> Shares(const LootBag& bag, int n) {
        std::map<std::string, double> out;
        for (int i = 0; i < n; ++i) {
            auto loot = bag.GetDroppedLootItem();
            out[loot ? loot->lootName : ""] += 1.0 / n;
        }
        return out;
    }
};

}  // namespace

// Each row lists drop chances in percent and the expected shares, which have one entry more than
// the chances; the last is the share of draws without a drop.
TEST_F(LootBagTest, DrawProbabilities) {
    struct Row {
        std::vector<int> chances;
        std::vector<double> shares;  // per loot "L0", "L1", ...; then no drop
    };
    // With 100 and 50, half the draws qualify the first loot alone and half qualify both, which
    // then split evenly: 0.5 + 0.25 = 0.75 against 0.25. Zero and negative chances never drop, and
    // an empty list always gives no drop.
    const Row rows[] = {
        {{100, 50}, {0.75, 0.25, 0.0}},
        {{30}, {0.30, 0.70}},
        {{0, -5, 100}, {0.0, 0.0, 1.0, 0.0}},
        {{}, {1.0}},
    };
    for (const Row& row : rows) {
        std::vector<std::shared_ptr<Loot>> loots;
        for (size_t i = 0; i < row.chances.size(); ++i)
            loots.push_back(std::make_shared<Loot>("L" + std::to_string(i), row.chances[i]));
        auto shares = Shares(Bag(loots), 20000);
        // A loot that was never drawn has no entry, and the map's operator[] then supplies 0.0.
        // The tolerance of 0.015 is more than four standard errors at 20000 draws (about 0.003),
        // so chance alone should hardly fail a row.
        for (size_t i = 0; i < row.chances.size(); ++i)
            EXPECT_NEAR(shares["L" + std::to_string(i)], row.shares[i], 0.015) << "loot " << i;
        EXPECT_NEAR(shares[""], row.shares.back(), 0.015) << "no drop";
    }
}

// A chance of 100 on the sole loot makes the drop certain, so one call is enough.
TEST_F(LootBagTest, InstantiateLootDressesTheDroppedItem) {
    auto bullet = std::make_shared<BulletData>();
    bullet->bulletIcon = engine::Sprite::Solid(8, 8, {255, 200, 0, 255});
    auto loot = std::make_shared<Loot>("always", 100);
    loot->data = bullet;
    LootBag& bag = Bag({loot});
    bag._droppedLootPrefab = engine::AssetDatabase::LoadTemplate("templates/loot_item.json");
    bag.transform().SetPosition({1.5f, -2, 0});
    bag.InstantiateLoot();

    engine::GameObject* item = engine::GameObject::Find("DroppedLoot(Clone)");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform.position(), engine::Vector3(1.5f, -2, 0));
    EXPECT_EQ(item->GetComponentInChildren<engine::SpriteRenderer>()->sprite, bullet->bulletIcon);
    // Compares pointers: the item must hold the same BulletData object as the loot, not an equal
    // copy.
    EXPECT_EQ(item->GetComponentInChildren<DropLootAddToList>()->data, bullet);
}

TEST_F(LootBagTest, AddToListRemovesTheWholeItemAndLogs) {
    engine::GameObject* item = engine::Instantiate(*engine::AssetDatabase::LoadTemplate("templates/loot_item.json"));
    auto* drop = item->GetComponentInChildren<DropLootAddToList>();
    drop->AddToList();
    EXPECT_TRUE(log.Contains("Add to Button List"));
    // The check is on the root, although the component may sit on a child; removing just that
    // child would leave the rest of the item behind. Destruction is deferred, so the item can
    // still be asked here.
    EXPECT_TRUE(item->destroyPending());
}
