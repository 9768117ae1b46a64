#pragma once
// A dropped loot item: AddToList (bound, for example, to a tap on the item) puts the carried
// ammunition into the ammunition bar and removes the whole item (the component's parent object).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tankrank {

class BulletData;
class SpawnButtonManager;

class DropLootAddToList : public engine::Component {
    ENGINE_COMPONENT(DropLootAddToList, engine::Component)
public:
    std::shared_ptr<BulletData> data;
    engine::Ref<SpawnButtonManager> spawnButtonManager;  ///< found when the item is created

    void AddToList();
    void SetLootInfo(std::shared_ptr<BulletData> bullet);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
