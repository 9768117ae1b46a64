/*
 * Turns a loot table into at most one dropped item. InstantiateLoot takes its entry from
 * GetDroppedLootItem, then gives the new object the entry's icon and ammunition.
 */
#include "stage/LootBag.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "platform/io/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "stage/DropLootAddToList.h"
#include "stage/Loot.h"
#include "turret/BulletData.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(LootBag)

void LootBag::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_droppedLootPrefab", _droppedLootPrefab);
    r.Field("lootList", lootList);
    r.Operation("InstantiateLoot", &LootBag::InstantiateLoot);
}

// One draw is shared by the whole table, so chances are not independent. With chances 30 and 60, a
// draw of 20 keeps both and picks either, 45 keeps only the second, and 80 drops nothing.
std::shared_ptr<Loot> LootBag::GetDroppedLootItem() const {
    const int r = engine::Random::Range(1, 101);
    std::vector<std::shared_ptr<Loot>> candidates;
    for (const auto& loot : lootList)
        if (loot && loot->dropChance >= r) candidates.push_back(loot);
    if (candidates.empty()) return nullptr;
    // The upper bound is exclusive, so the index stays inside the list.
    return candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
}

void LootBag::InstantiateLoot() {
    std::shared_ptr<Loot> loot = GetDroppedLootItem();
    if (!loot || !_droppedLootPrefab) return;
    engine::GameObject* item =
        engine::Instantiate(*_droppedLootPrefab, transform().position(), _droppedLootPrefab->transform.localRotation);
    if (!item) return;
    // An entry without ammunition data clears the template's picture.
    if (auto* display = item->GetComponentInChildren<engine::SpriteRenderer>())
        display->sprite = loot->data ? loot->data->bulletIcon : nullptr;
    if (auto* drop = item->GetComponentInChildren<DropLootAddToList>()) drop->data = loot->data;
}

}  // namespace tankrank
