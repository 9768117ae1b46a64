#pragma once
// An asset root made of links to the shipped assets, with the rank pools of the stage choice all
// replaced by one stage (one that a script knows how to play), for end-to-end runs of the game.
#include <filesystem>
#include <string>

namespace test_support {

void LinkAssetsWithPools(const std::filesystem::path& root, const std::string& stage);

}  // namespace test_support
