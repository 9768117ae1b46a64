#include "platform/data/Validator.h"

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataAsset.h"
#include "platform/data/LoadReport.h"
#include "platform/data/SceneLoader.h"

#include <filesystem>

namespace engine {
namespace {

void ValidateTree(GameObject& go, const std::string& file, LoadReport& report) {
    for (auto& c : go.components()) {
        ValidationContext ctx(report, file, "/" + go.Path() + "/" + c->GetTypeInfo().name);
        c->Validate(ctx);
    }
    for (Transform* t : go.transform.children()) ValidateTree(t->gameObject(), file, report);
}

}  // namespace

int Validator::Run(std::FILE* out) {
    LoadReport all;
    LoadReport::SetCollector(&all);
    for (const std::string& path : AssetDatabase::ListFilesRecursive("data", ".json")) {
        std::string err;
        auto a = AssetDatabase::LoadDataAsset(path, err);
        if (!a) {
            if (all.Issues().empty() || all.Issues().back().file != path) all.Add(path, "", err);
            continue;
        }
        ValidationContext ctx(all, path, "");
        a->Validate(ctx);
    }
    for (const std::string& path : AssetDatabase::ListFilesRecursive("templates", ".json")) {
        std::string err;
        GameObject* t = AssetDatabase::LoadTemplate(path, err);
        if (!t) {
            if (all.Issues().empty() || all.Issues().back().file != path) all.Add(path, "", err);
            continue;
        }
        ValidateTree(*t, path, all);
    }
    for (const std::string& path : AssetDatabase::ListFilesRecursive("scenes", ".json")) {
        std::string name = std::filesystem::path(path).stem().string();
        Engine scratch;
        std::vector<GameObject*> roots;
        LoadReport local;
        if (SceneLoader::BuildScene(scratch, name, roots, &local)) {
            for (GameObject* r : roots) ValidateTree(*r, path, all);
        }
    }
    LoadReport::SetCollector(nullptr);
    for (auto& i : all.Issues()) std::fprintf(out, "%s\n", i.ToString().c_str());
    if (all.Issues().empty()) std::fprintf(out, "content ok\n");
    return int(all.Issues().size());
}

}  // namespace engine
