#pragma once
// Plays a stage scene headless in the real executable, as a player would: a script of taps and
// drags, with `dump` steps whose scene snapshots the test then reads. Each run has its own data
// directory (profile, preference store) and log.
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace stage_testing {

using Json = nlohmann::json;

using test_support::ReadFile;

class ScriptedStage {
public:
    /// The data directory, to seed a preference store or profile before the run.
    [[nodiscard]] const engine::testing::TempDir& dir() const { return dir_; }
    /// Where `dump NAME` of a script written with DumpStep puts its snapshot.
    [[nodiscard]] std::string DumpStep(const std::string& name) const {
        return "dump " + dir_.File(name + ".json") + "\n";
    }

    /// The game's own scene `name`, parsed, to build a variant of it.
    [[nodiscard]] static Json GameScene(const std::string& name) {
        return Json::parse(ReadFile(std::filesystem::path(TANKRANK_SOURCE_ASSETS) / "scenes" / (name + ".json")),
                           nullptr, false);
    }

    /// Makes `scene` available to the run as scene `name`, next to the game's own content: the run
    /// then reads a copy of the assets folder whose entries link to the real ones.
    void AddScene(const std::string& name, const Json& scene) {
        namespace fs = std::filesystem;
        const fs::path real = TANKRANK_SOURCE_ASSETS;
        const fs::path root = dir_.Path() / "assets";
        if (!fs::exists(root)) {
            fs::create_directories(root / "scenes");
            for (const auto& e : fs::directory_iterator(real))
                if (e.path().filename() != "scenes") fs::create_symlink(e.path(), root / e.path().filename());
            for (const auto& e : fs::directory_iterator(real / "scenes"))
                fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
        }
        std::ofstream(root / "scenes" / (name + ".json"), std::ios::binary) << scene.dump(1);
        assets_ = root.string();
    }

    /// Runs `scene` with the script text; the exit code of the executable.
    int Run(const std::string& scene, const std::string& script, int seed = 7) {
        const std::string scriptFile = dir_.File("play.txt");
        std::ofstream(scriptFile, std::ios::binary) << script;
        const std::string assets = assets_.empty() ? std::string() : "TANKRANK_ASSETS='" + assets_ + "' ";
        const std::string cmd = assets + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + TANKRANK_BINARY +
                                "' --headless --scene " + scene + " --seed " + std::to_string(seed) + " --script '" +
                                scriptFile + "' --data-dir '" + dir_.Path().string() + "' --log '" +
                                dir_.File("run.log") + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] std::string Log() const { return ReadFile(dir_.Path() / "run.log"); }

    /// The snapshot written by `DumpStep(name)`; a null value when there is none.
    [[nodiscard]] Json Dump(const std::string& name) const {
        Json j = Json::parse(ReadFile(dir_.Path() / (name + ".json")), nullptr, false);
        return j.is_discarded() ? Json() : j;
    }

private:
    engine::testing::TempDir dir_;
    std::string assets_;  ///< the assets folder of the run when a scene was added
};

/// The dumped object at `path`, or nullptr.
inline const Json* ObjectAt(const Json& dump, const std::string& path) {
    if (!dump.contains("objects")) return nullptr;
    for (const Json& o : dump["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

/// The first component of `type` on any dumped object, with the object's path; nullptr if none.
inline const Json* FindComponent(const Json& dump, const std::string& type, std::string* path = nullptr) {
    if (!dump.contains("objects")) return nullptr;
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"])
            if (c.value("type", "") == type) {
                if (path) *path = o.value("path", "");
                return &c;
            }
    return nullptr;
}

/// Every dumped object whose path ends with `name` (a bare object name or a path tail).
inline std::vector<const Json*> ObjectsNamed(const Json& dump, const std::string& name) {
    std::vector<const Json*> out;
    if (!dump.contains("objects")) return out;
    for (const Json& o : dump["objects"]) {
        const std::string p = o.value("path", "");
        if (p == name || (p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
                          p[p.size() - name.size() - 1] == '/'))
            out.push_back(&o);
    }
    return out;
}

}  // namespace stage_testing
