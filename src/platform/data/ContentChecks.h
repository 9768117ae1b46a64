#pragma once
// Content rules beyond field types, run wherever content is loaded: by the game when it loads a
// scene, a template or a data asset (which is then refused), and by --validate over everything.
// Both report the same fault with the same `file: /json/pointer: problem` message.
//
// The engine runs each component's and asset's own Validate(); the game adds its rules here from
// its own side (the engine includes nothing of the game): checks per component type, per data
// asset type, and per scene.
#include "platform/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class LoadReport;
class ValidationContext;

class ContentChecks {
public:
    using ComponentCheck = std::function<void(const Component& component, ValidationContext& ctx)>;
    using AssetCheck = std::function<void(const DataAsset& asset, ValidationContext& ctx)>;
    /// A whole scene after it is built: its root objects and its file; report through `report`.
    using SceneCheck =
        std::function<void(const std::vector<GameObject*>& roots, const std::string& file, LoadReport& report)>;

    static void AddComponentCheck(std::string typeName, ComponentCheck check);
    static void AddAssetCheck(std::string typeName, AssetCheck check);
    static void AddSceneCheck(SceneCheck check);

    /// Validate() and the registered checks of every component in the trees; faults are placed at
    /// the component's source (see Component::source) or, for components made in code, at
    /// `file` and the object's path. Returns the number of faults.
    static int CheckTrees(const std::vector<GameObject*>& roots, const std::string& file, LoadReport& report);
    /// CheckTrees plus the scene checks.
    static int CheckScene(const std::vector<GameObject*>& roots, const std::string& file, LoadReport& report);
    /// Validate() and the registered checks of one data asset.
    static int CheckAsset(const DataAsset& asset, const std::string& file, LoadReport& report);

    /// The interned "file#/pointer" spot for Component::SetSource.
    [[nodiscard]] static const std::string* Spot(const std::string& file, const std::string& pointer);
    /// Splits a spot back into file and pointer.
    static void SplitSpot(const std::string& spot, std::string& file, std::string& pointer);
};

}  // namespace engine
