#pragma once
// The game's own assets (templates, definitions, pictures, project settings) as the asset root
// for the life of the object, with the asset cache empty at both ends.
namespace test_support {

struct ShippedAssets {
    ShippedAssets();
    ~ShippedAssets();
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;
};

}  // namespace test_support
