/*
 * Fills a directory with symbolic links to the shipped assets, except for one JSON file, which it
 * writes as an altered copy so that the shipped one stays as it is.
 */
#include "support/LinkedAssets.h"

#include "support/ReadFile.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace test_support {

namespace fs = std::filesystem;

void LinkAssetsWithPools(const fs::path& root, const std::string& stage) {
    const fs::path shipped = TANKRANK_SOURCE_ASSETS;
    const fs::path pools = fs::path("templates") / "services" / "scene_assets_manager.json";
    for (const fs::path& dir : {fs::path(), fs::path("templates"), fs::path("templates") / "services"}) {
        fs::create_directories(root / dir);
        for (const auto& e : fs::directory_iterator(shipped / dir)) {
            const fs::path rel = dir / e.path().filename();
            // These two directories get real counterparts in later rounds; linked whole, they
            // would lead writes under the root into the shipped tree.
            if (rel == fs::path("templates") || rel == fs::path("templates") / "services" || rel == pools) continue;
            fs::create_symlink(e.path(), root / rel);
        }
    }
    auto t = nlohmann::ordered_json::parse(ReadFile(shipped / pools));
    for (auto& [key, value] : t["components"][0].items())
        if (key.rfind("tier_", 0) == 0) value = nlohmann::json::array({stage});
    std::ofstream(root / pools) << t.dump();
}

}  // namespace test_support
