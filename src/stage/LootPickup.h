#pragma once
// Makes a dropped item collectable: a tap on it (a press and release over its 2D collider, within
// tapSlop, and not over the interface) or a player round touching it (an object whose name
// contains "Bullet") raises OnPickUp, once. The dropped-loot template binds OnPickUp to
// DropLootAddToList.AddToList, which puts the ammunition into the bar and removes the item.
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

#include <map>

namespace tankrank {

class LootPickup : public engine::Component {
    ENGINE_COMPONENT(LootPickup, engine::Component)
public:
    /// World units around the collider that still count as a tap on it (a fingertip is wider
    /// than a small item).
    float tapSlop = 0.4f;
    bool pickedUp = false;  ///< OnPickUp has been raised
    engine::HandlerList<> OnPickUp;

    /// Raises OnPickUp unless it has been raised already.
    void PickUp();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    /// Whether a screen point (pixels, origin bottom-left) lands on the item and not on the interface.
    [[nodiscard]] bool Hits(engine::Vector2 screenPoint) const;

    std::map<int, bool> pressedOnItem_;  ///< by pointer id: the press began on the item
};

}  // namespace tankrank
