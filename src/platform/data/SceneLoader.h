#pragma once
// Builds objects from JSON: scenes (assets/scenes/NAME.json: {"objects": [...]}) and templates
// (assets/templates/NAME.json: one object). An object is
//   {"name", "tag", "layer" (number or name), "active", "position" [x,y,z], "rotation" (degrees),
//    "scale" [x,y(,z)], "components": [{"type": "X", "enabled": bool, ...fields}], "children": [...]}
// or {"template": "templates/x.json", ...} for a copy of a template with some of those overridden
// (component entries then change the copy's component of that type, or add one).
// Any fault is reported with file, JSON location and problem, and the whole file is refused.
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class LoadReport;

class SceneLoader {
public:
    /// Builds the scene into the engine, dormant (activation is the caller's). False when it cannot
    /// be loaded; then nothing of it is left in the engine.
    static bool BuildScene(Engine& engine, const std::string& name, std::vector<GameObject*>& roots,
                           LoadReport* report = nullptr);
    /// A path that is not in the file resolves to an object already running (for a scene that
    /// replaces the current one: to survivors only, since the rest is about to go).
    /// `contentRules`: also apply ContentChecks and refuse a scene that breaks one (scene files do;
    /// scenes that tests build in code need not be complete stages).
    static bool BuildSceneFromJson(Engine& engine, const Json& scene, const std::string& file,
                                   std::vector<GameObject*>& roots, LoadReport* report = nullptr,
                                   bool replacesScene = false, bool contentRules = false);
    /// A template tree, root first; empty when the file has faults.
    static std::vector<std::unique_ptr<GameObject>> BuildTemplate(const Json& object, const std::string& file,
                                                                  LoadReport* report = nullptr);
    /// Parses a file under assets/; a discarded value (reported) when missing or not JSON.
    static Json ReadJsonFile(const std::string& relativePath, LoadReport* report);
    [[nodiscard]] static std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }
    /// Makes the scene files (BuildScene) the engine's scene source (done once at start, by
    /// RegisterPlatformTypes).
    static void Install();
};

}  // namespace engine
