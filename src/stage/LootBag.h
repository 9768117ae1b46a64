#pragma once
// Drops one loot item at its own position: draws r in 1..100, keeps every loot whose chance is at
// least r, and picks one of those uniformly (none: no drop).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace tankrank {

class Loot;

class LootBag : public engine::Component {
    ENGINE_COMPONENT(LootBag, engine::Component)
public:
    engine::Ref<engine::GameObject> _droppedLootPrefab;  ///< template of the dropped item
    std::vector<std::shared_ptr<Loot>> lootList;

    /// Creates the dropped item for one draw; nothing when the draw gives none.
    void InstantiateLoot();
    /// The draw; nullptr for none.
    [[nodiscard]] std::shared_ptr<Loot> GetDroppedLootItem() const;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
