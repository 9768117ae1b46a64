/*
 * Runs validation over built object trees and data assets and counts the faults found. For each
 * component or asset its own Validate goes first, then the checks registered under its type name
 * and its base types. The checks live in one process-wide registry, and a check added late does
 * not reach content that was already checked. Faults land in the caller's LoadReport.
 */
#include "platform/data/ContentChecks.h"

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/LoadReport.h"
#include "platform/core/TypeInfo.h"

#include <map>
#include <set>

namespace engine {
namespace {

// Multimaps, because several checks may be registered for the same type name.
struct Registry {
    std::multimap<std::string, ContentChecks::ComponentCheck, std::less<>> components;
    std::multimap<std::string, ContentChecks::AssetCheck, std::less<>> assets;
    std::vector<ContentChecks::SceneCheck> scenes;
};

Registry& registry() {
    static Registry r;
    return r;
}

/// Runs the checks registered for the type and for each of its bases.
template <class Map, class Subject>
void RunFor(const Map& map, const TypeInfo& type, const Subject& subject, ValidationContext& ctx) {
    // Walks from the type itself up to its root base, so a check registered for a base also runs
    // for derived types.
    for (const TypeInfo* t = &type; t; t = t->base) {
        auto [b, e] = map.equal_range(t->name);
        for (auto it = b; it != e; ++it) it->second(subject, ctx);
    }
}

void CheckTree(GameObject& go, const std::string& file, LoadReport& report) {
    for (auto& c : go.components()) {
        std::string f = file, pointer = "/" + go.Path() + "/" + c->GetTypeInfo().name;
        // Replaces both the file and the object path set above with the place the component was
        // read from.
        if (const std::string* spot = c->source()) ContentChecks::SplitSpot(*spot, f, pointer);
        ValidationContext ctx(report, f, pointer);
        c->Validate(ctx);
        RunFor(registry().components, c->GetTypeInfo(), *c, ctx);
    }
    for (Transform* t : go.transform.children()) CheckTree(t->gameObject(), file, report);
}

}  // namespace

void ContentChecks::AddComponentCheck(std::string typeName, ComponentCheck check) {
    registry().components.emplace(std::move(typeName), std::move(check));
}
void ContentChecks::AddAssetCheck(std::string typeName, AssetCheck check) {
    registry().assets.emplace(std::move(typeName), std::move(check));
}
void ContentChecks::AddSceneCheck(SceneCheck check) { registry().scenes.push_back(std::move(check)); }

int ContentChecks::CheckTrees(const std::vector<GameObject*>& roots, const std::string& file, LoadReport& report) {
    // Counting from here leaves out issues that the report already held.
    const size_t before = report.Issues().size();
    for (GameObject* r : roots) CheckTree(*r, file, report);
    return int(report.Issues().size() - before);
}

int ContentChecks::CheckScene(const std::vector<GameObject*>& roots, const std::string& file, LoadReport& report) {
    const size_t before = report.Issues().size();
    // The return value can be ignored, since the count below starts before this call and includes
    // its faults.
    CheckTrees(roots, file, report);
    for (auto& check : registry().scenes) check(roots, file, report);
    return int(report.Issues().size() - before);
}

int ContentChecks::CheckAsset(const DataAsset& asset, const std::string& file, LoadReport& report) {
    const size_t before = report.Issues().size();
    ValidationContext ctx(report, file, "");
    asset.Validate(ctx);
    RunFor(registry().assets, asset.GetTypeInfo(), asset, ctx);
    return int(report.Issues().size() - before);
}

// Equal spots share one string, and set nodes neither move nor get erased, so the pointer stays
// valid for the rest of the run.
const std::string* ContentChecks::Spot(const std::string& file, const std::string& pointer) {
    static std::set<std::string> spots;
    return &*spots.insert(file + "#" + pointer).first;
}

void ContentChecks::SplitSpot(const std::string& spot, std::string& file, std::string& pointer) {
    // Splits at the first '#': "a.json#/x/0" gives "a.json" and "/x/0". Without one the whole spot
    // is the file and the pointer is empty.
    size_t hash = spot.find('#');
    file = spot.substr(0, hash);
    pointer = hash == std::string::npos ? "" : spot.substr(hash + 1);
}

}  // namespace engine
