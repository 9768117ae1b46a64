// Collecting a dropped item: a tap on it, or a player round touching it; nothing else.
#include "stage/LootPickup.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "stage/DropLootAddToList.h"
#include "support/EnemyFixture.h"
#include "support/Printers.h"
#include "turret/BulletData.h"
#include "turret/SpawnButtonManager.h"

using enemy_testing::EnemyFixture;

namespace {

// The bar starts with one bullet, so a size of 1 means nothing was collected and 2 means the item
// was collected exactly once.
class LootPickupTest : public EnemyFixture {
protected:
    void SetUp() override {
        Build(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
          {"name": "Bar", "components": [{"type": "SpawnButtonManager", "_bulletData": ["data/bullets/single_hit.json"]}]},
          {"template": "templates/loot_item.json", "position": [1, 2, 0]}
        ]})");
        engine.Frame(1.0 / 60);
        item = engine::GameObject::Find("DroppedLoot");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use item
        // without checking it again.
        ASSERT_NE(item, nullptr);
        // Gives the item bullet data of its own, so that there is something to put into the bar.
        item->GetComponentInChildren<DropLootAddToList>()->data = std::make_shared<BulletData>();
        bar = engine::FindObjectOfType<SpawnButtonManager>();
    }
    engine::Vector2 OnScreen(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release each get a frame, and they may be at different points, which lets a test
    // press in one place and let go in another.
    void Tap(engine::Vector2 down, engine::Vector2 up) {
        engine::Input::InjectPointerDown(down);
        engine.Frame(1.0 / 60);
        engine::Input::InjectPointerUp(up);
        engine.Frame(1.0 / 60);
    }

    // A tracked reference, which reads as false once the object is destroyed; a raw pointer would
    // dangle after the pickup.
    engine::Ref<engine::GameObject> item;
    SpawnButtonManager* bar = nullptr;
};

}  // namespace

TEST_F(LootPickupTest, ATapOnTheItemPutsItIntoTheBar) {
    // A little off the item's origin at (1, 2), so the tap has to hit its area and not one exact
    // point.
    const engine::Vector2 at = OnScreen({1.2f, 2.1f, 0});
    Tap(OnScreen({-3, -3, 0}), at);  // a press that began elsewhere is no tap on the item
    EXPECT_EQ(bar->_bulletData.size(), 1u);
    Tap(at, at);
    EXPECT_EQ(bar->_bulletData.size(), 2u);
    EXPECT_FALSE(item);
}

// Calls the trigger handler directly, so no physics step decides which round arrives first or
// whether it arrives at all.
TEST_F(LootPickupTest, APlayerRoundTouchingItCollectsItOnceAndEnemyShotsDoNot) {
    auto* pickup = item->GetComponentInChildren<LootPickup>();
    pickup->OnTriggerEnter2D(Toucher("EnemyShot(Clone)", "Untagged", 11));
    EXPECT_EQ(bar->_bulletData.size(), 1u);
    pickup->OnTriggerEnter2D(Toucher("PlayerBullet(Clone)", "Untagged", 6));
    // The item is not gone until the frame below, so the second round still reaches the same
    // pickup. The pickup itself has to remember that it was collected, or the bar would grow to 3.
    pickup->OnTriggerEnter2D(Toucher("PlayerBullet(Clone)", "Untagged", 6));  // same frame, second round
    EXPECT_EQ(bar->_bulletData.size(), 2u);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(item);
}

TEST_F(LootPickupTest, ATapOnTheInterfaceAboveTheItemIsNotATapOnIt) {
    // Adds to the scene from SetUp rather than replacing it. Anchors from 0 to 1 with no size
    // difference stretch the panel over the whole canvas, so it lies over the item wherever that
    // appears on screen.
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})");
    engine.Frame(1.0 / 60);
    const engine::Vector2 at = OnScreen({1, 2, 0});
    Tap(at, at);
    // The tap is at the item's own position, where it would have collected the item had the panel
    // not been there.
    EXPECT_EQ(bar->_bulletData.size(), 1u);
    EXPECT_TRUE(item);
}
