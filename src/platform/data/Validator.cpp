/*
 * Loads the JSON files found under data, templates and scenes, gathers their faults in one report
 * and turns them into a list of distinct lines. The report is set as the collector before the
 * first load and detached once the last scene is built. Collect then filters and orders the lines,
 * and Run prints them and returns their number.
 */
#include "platform/data/Validator.h"

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadReport.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ContentChecks.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"

#include <filesystem>
#include <regex>
#include <set>

namespace engine {
namespace {

/// "data asset 'x' has faults" and the like: a consequence of the faults reported for x itself.
bool FollowsFromFaultOf(const LoadIssue& issue, const std::set<std::string>& filesWithFaults) {
    // Group 1 is the quoted path. "data asset 'data/a.json' has faults" is dropped only if
    // data/a.json has an issue of its own; otherwise the line stays, since nothing else would
    // explain the failure.
    static const std::regex consequence(
        R"(^(?:data asset|template) '([^']+)' (?:has faults|is missing or not valid JSON)$)");
    std::smatch m;
    return std::regex_match(issue.problem, m, consequence) && filesWithFaults.count(m[1].str()) > 0;
}

}  // namespace

std::vector<std::string> Validator::Collect() {
    LoadReport all;
    LoadReport::SetCollector(&all);
    for (const std::string& path : AssetDatabase::ListFilesRecursive("data", ".json")) {
        std::string err;
        if (!AssetDatabase::LoadDataAsset(path, err)) {
            bool reported = false;
            // The error text is added only when no issue names this file yet, so a failed load is
            // neither listed twice nor lost.
            for (auto& i : all.Issues()) reported = reported || i.file == path;
            if (!reported) all.Add(path, "", err);
        }
    }
    for (const std::string& path : AssetDatabase::ListFilesRecursive("templates", ".json")) {
        std::string err;
        if (GameObject* t = AssetDatabase::LoadTemplate(path, err)) {
            // A template's copies are checked with every scene that holds them; its own rules here.
            ContentChecks::CheckTrees({t}, path, all);
        } else {
            bool reported = false;
            for (auto& i : all.Issues()) reported = reported || i.file == path;
            if (!reported) all.Add(path, "", err);
        }
    }
    for (const std::string& path : AssetDatabase::ListFilesRecursive("scenes", ".json")) {
        std::string name = std::filesystem::path(path).stem().string();
        // A new engine for each scene, so that objects of one scene cannot satisfy a reference in
        // the next.
        Engine scratch;
        std::vector<GameObject*> roots;
        LoadReport local;
        SceneLoader::BuildScene(scratch, name, roots, &local);
    }
    // `all` is a local variable, so the collector must not point at it after the return.
    LoadReport::SetCollector(nullptr);

    // Filled completely before the filtering starts, so a consequence listed ahead of its cause is
    // still recognised.
    std::set<std::string> filesWithFaults;
    for (auto& i : all.Issues()) filesWithFaults.insert(i.file);
    std::vector<std::string> out;
    // Shared by the three loops below: a line is kept where it first appears, and `out` preserves
    // that order.
    std::set<std::string> seen;
    // The project file first: when it is broken, the layers and tags that the rest names are too.
    for (const LoadIssue& i : ProjectSettings::Get().faults)
        if (std::string line = i.ToString(); seen.insert(line).second) out.push_back(std::move(line));
    for (auto& i : all.Issues()) {
        if (FollowsFromFaultOf(i, filesWithFaults)) continue;
        std::string line = i.ToString();
        if (seen.insert(line).second) out.push_back(std::move(line));
    }
    for (auto& i : all.Fallbacks())
        if (std::string line = i.ToString(); seen.insert(line).second) out.push_back(std::move(line));
    return out;
}

int Validator::Run(std::FILE* out) {
    auto faults = Collect();
    for (auto& f : faults) std::fprintf(out, "%s\n", f.c_str());
    if (faults.empty()) std::fprintf(out, "content ok\n");
    // Zero means that no fault was found; otherwise it is the number of distinct lines printed.
    return int(faults.size());
}

}  // namespace engine
