#pragma once
// Scene changes by name; scenes are the files assets/scenes/NAME.json.
#include <string>

namespace engine {

struct Scene {
    std::string name;
};

class SceneManager {
public:
    /// Replaces the running scene after the current frame; survivors (DontDestroyOnLoad) stay.
    /// A scene that cannot be loaded is logged and the current one stays.
    static void LoadScene(const std::string& name);
    [[nodiscard]] static Scene GetActiveScene();
};

}  // namespace engine
