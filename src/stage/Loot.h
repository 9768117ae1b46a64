#pragma once
// One entry of a loot table: the ammunition it gives and its chance in percent, compared with a
// draw from 1 to 100 (100 or more: always a candidate; 0 or less: never).
#include "platform/core/DataAsset.h"

#include <memory>
#include <string>

class BulletData;

class Loot : public engine::DataAsset {
    ENGINE_ASSET(Loot, engine::DataAsset)
public:
    Loot() = default;
    Loot(std::string lootName, int dropChance);

    std::string lootName;  ///< label
    int dropChance = 0;    ///< percent
    std::shared_ptr<BulletData> data;

    void Reflect(engine::Reflector& r) override;
};
