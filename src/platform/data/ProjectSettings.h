#pragma once
// assets/project.json: the first scene, tags, the 32 named layers, the layer collision matrix and
// the reference resolution; other subsystems read their own members from `raw`.
//
// Read strictly, like all content (a repeated key is a fault). Whatever is wrong with the file is
// logged once at load and kept in `faults` (the validator lists them before anything else, since
// a broken project file makes every layer and tag after it look wrong); the game goes on with the
// defaults for the parts it could not read.
#include "platform/core/LoadReport.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    static constexpr const char* FileName = "project.json";

    std::string firstScene = "home";
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layers{};
    int referenceWidth = 1080;
    int referenceHeight = 1920;
    nlohmann::ordered_json raw = nlohmann::ordered_json::object();
    /// What is wrong with the file, each at its JSON pointer (file "project.json").
    std::vector<LoadIssue> faults;

    /// Loaded from the assets folder on first use (defaults, logged, when missing or broken).
    static ProjectSettings& Get();
    static void Reload();

    /// -1 when no layer has this name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static std::string LayerToName(int layer);
    [[nodiscard]] static bool IsKnownTag(std::string_view tag);
    /// A layer written in the project file: a number 0-31 or the name of a layer; -1 otherwise.
    [[nodiscard]] static int LayerOf(const nlohmann::ordered_json& v);
};

}  // namespace engine
