#pragma once
// assets/project.json: the first scene, tags, the 32 named layers, the layer collision matrix and
// the reference resolution; other subsystems read their own members from `raw`.
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    std::string firstScene = "home";
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layers{};
    int referenceWidth = 1080;
    int referenceHeight = 1920;
    nlohmann::ordered_json raw = nlohmann::ordered_json::object();

    /// Loaded from the assets folder on first use (defaults, logged, when missing or broken).
    static ProjectSettings& Get();
    static void Reload();

    /// -1 when no layer has this name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static std::string LayerToName(int layer);
    [[nodiscard]] static bool IsKnownTag(std::string_view tag);
};

}  // namespace engine
