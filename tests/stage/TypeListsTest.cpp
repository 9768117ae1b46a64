// The explicit type lists that the game's main registers before anything loads: each type once,
// and every type that content names among them (a type left out of its list is unknown to
// every scene, template and data asset that names it).
#include "GameTypes.h"
#include "platform/app/PlatformTypes.h"
#include "platform/core/TypeInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

using namespace tankrank;

namespace engine {
namespace {

namespace fs = std::filesystem;

std::map<std::string, int> ListedNames() {
    std::vector<std::span<const TypeRegistrar>> lists = PlatformTypeLists();
    lists.push_back(GameTypes());
    std::map<std::string, int> names;
    for (std::span<const TypeRegistrar> list : lists)
        for (const TypeRegistrar& r : list) ++names[r.name];
    return names;
}

/// Every "type" that a JSON file under assets/ names (components and data assets), with a file
/// that names it.
void CollectTypes(const nlohmann::json& j, const std::string& file, std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type" && it->is_string()) out.emplace(it->get<std::string>(), file);
            CollectTypes(*it, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectTypes(v, file, out);
    }
}

TEST(TypeLists, NameEveryTypeOnce) {
    const std::map<std::string, int> names = ListedNames();
    EXPECT_GT(names.size(), 100u);
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name << " is listed " << count << " times";
}

TEST(TypeLists, HoldEveryTypeThatContentNames) {
    const std::map<std::string, int> listed = ListedNames();
    std::map<std::string, std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(TANKRANK_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        CollectTypes(j, fs::relative(entry.path(), TANKRANK_SOURCE_ASSETS).string(), named);
    }
    ASSERT_GT(named.size(), 50u);
    for (const auto& [type, file] : named) {
        EXPECT_TRUE(listed.count(type)) << file << " names " << type << ", which no type list holds";
        EXPECT_NE(TypeRegistry::Find(type), nullptr) << type << " (named by " << file << ") is not registered";
    }
}

}  // namespace
}  // namespace engine
