/*
 * Sets the asset root before reloading the project settings; the destructor empties the cache but
 * leaves the root set.
 */
#include "support/ShippedAssets.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"

namespace test_support {

ShippedAssets::ShippedAssets() {
    engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
    engine::AssetDatabase::Clear();
    engine::ProjectSettings::Reload();
}

ShippedAssets::~ShippedAssets() { engine::AssetDatabase::Clear(); }

}  // namespace test_support
