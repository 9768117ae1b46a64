/*
 * Hands the carried ammunition to the bar and then removes the item. SetLootInfo has to supply the
 * data before AddToList runs, unless the field was already filled.
 */
#include "stage/DropLootAddToList.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "turret/BulletData.h"
#include "turret/SpawnButtonManager.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(DropLootAddToList)

void DropLootAddToList::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("data", data);
    r.Field("spawnButtonManager", spawnButtonManager);
    r.Operation("AddToList", &DropLootAddToList::AddToList);
    r.Operation("SetLootInfo", &DropLootAddToList::SetLootInfo);
}

void DropLootAddToList::Awake() { spawnButtonManager = engine::FindObjectOfType<SpawnButtonManager>(); }

void DropLootAddToList::AddToList() {
    engine::Log::Info("Add to Button List");
    if (spawnButtonManager) spawnButtonManager->AddToList(data);
    // Destroying only this object would leave the parent and its other children behind; an item
    // without a parent destroys itself.
    engine::Transform* parent = transform().parent();
    engine::Destroy(parent ? &parent->gameObject() : &gameObject());
}

void DropLootAddToList::SetLootInfo(std::shared_ptr<BulletData> bullet) { data = std::move(bullet); }

}  // namespace tankrank
