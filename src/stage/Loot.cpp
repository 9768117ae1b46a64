/*
 * Registers the loot-table entry as an asset and exposes its fields; the two-argument constructor
 * leaves data null, which LootBag shows without an icon.
 */
#include "stage/Loot.h"

#include "platform/core/Reflector.h"
#include "turret/BulletData.h"

namespace tankrank {

ENGINE_REGISTER_ASSET(Loot)

Loot::Loot(std::string name, int chance) : lootName(std::move(name)), dropChance(chance) {}

void Loot::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("lootName", lootName);
    r.Field("dropChance", dropChance);
    r.Field("data", data);
}

}  // namespace tankrank
