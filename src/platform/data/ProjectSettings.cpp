/*
 * Loads project.json into one settings object that is created on demand, and answers layer and tag
 * lookups from it. The first call to Get creates the object and runs Load, which fills the fields
 * step by step and records what it rejects through Fault. The static lookups read through Get, so
 * a lookup can be what triggers the load. Reload only drops the object; the next Get reads the
 * file again. Inside Load the order matters: layer names must be in place before the collision
 * matrix is checked against them, and the parsed JSON is moved away last.
 */
#include "platform/data/ProjectSettings.h"

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {
std::unique_ptr<ProjectSettings> g_settings;

bool IsKnownTagIn(const ProjectSettings& s, const std::string& t) {
    return std::find(s.tags.begin(), s.tags.end(), t) != s.tags.end();
}

// A number is accepted by range alone, so 31 gives 31 even when that layer has no name, and 32
// gives -1. A string has to equal the name of a layer.
int LayerIn(const ProjectSettings& s, const Json& v) {
    if (v.is_number_integer()) {
        // Read as 64 bits so that the range test comes before the narrowing: 4294967297 cut down
        // to a 32-bit int first would pass as layer 1.
        const auto n = v.get<std::int64_t>();
        return n >= 0 && n < 32 ? int(n) : -1;
    }
    if (!v.is_string()) return -1;
    const auto& name = v.get_ref<const std::string&>();
    for (size_t i = 0; i < s.layers.size(); ++i)
        if (!s.layers[i].empty() && s.layers[i] == name) return int(i);
    return -1;
}

void Fault(ProjectSettings& s, std::string location, std::string problem) {
    LoadIssue issue{ProjectSettings::FileName, std::move(location), std::move(problem)};
    // The text is logged before the issue is moved into the list, since a moved-from issue has
    // lost its strings.
    Log::Error(issue.ToString());
    s.faults.push_back(std::move(issue));
}

/// Every pair of "collide" / "ignore" names two known layers (the physics layer applies the rest).
void CheckCollisionMatrix(ProjectSettings& s, const Json& j) {
    if (!j.is_object()) return Fault(s, "/collisionMatrix", "expected an object");
    if (auto d = j.find("default"); d != j.end() && !d->is_boolean())
        Fault(s, "/collisionMatrix/default", "expected a bool");
    for (const char* key : {"collide", "ignore"}) {
        auto list = j.find(key);
        // Both lists are optional, so a missing one is not a fault.
        if (list == j.end()) continue;
        const std::string at = std::string("/collisionMatrix/") + key;
        if (!list->is_array()) {
            Fault(s, at, "expected a list of layer pairs");
            continue;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& pair = (*list)[i];
            // The size test also guards the pair[0] and pair[1] reads below.
            if (!pair.is_array() || pair.size() != 2) {
                Fault(s, fmt::format("{}/{}", at, i), "expected a pair of layers, found " + JsonReader::Describe(pair));
                continue;
            }
            // Both ends are checked separately, so a fourth "ignore" pair with two unknown layers
            // gives two faults, at /collisionMatrix/ignore/3/0 and /collisionMatrix/ignore/3/1.
            for (std::size_t k = 0; k < 2; ++k)
                if (LayerIn(s, pair[k]) < 0)
                    Fault(s, fmt::format("{}/{}/{}", at, i, k),
                          "unknown layer " + JsonReader::Describe(pair[k]) + " (not a named layer or 0-31)");
        }
    }
}

void Load(ProjectSettings& s) {
    // Set before the file is read, so that layer 0 has a name after the early returns too. A "0"
    // entry under "layers" can still replace it.
    s.layers[0] = "Default";
    const std::string path = AssetDatabase::FullPath(ProjectSettings::FileName);
    auto text = FileIO::ReadAll(path);
    if (!text) {
        Fault(s, "", "missing or unreadable; using default settings");
        return;
    }
    JsonReader::Result parsed = JsonReader::Parse(*text);
    if (!parsed.ok()) {
        Fault(s, "", "not valid JSON (" + parsed.fault + "); using default settings");
        return;
    }
    Json& j = parsed.value;
    if (!j.is_object()) {
        Fault(s, "", "expected an object, got " + JsonReader::Describe(j) + "; using default settings");
        return;
    }
    if (auto it = j.find("firstScene"); it != j.end()) {
        if (!it->is_string()) Fault(s, "/firstScene", "expected a scene name, found " + JsonReader::Describe(*it));
        else s.firstScene = it->get<std::string>();
    }
    // File tags are added after the built-in "Untagged" and repeats are dropped: ["Enemy",
    // "Enemy"] leaves Untagged and Enemy.
    if (auto it = j.find("tags"); it != j.end() && it->is_array())
        for (auto& t : *it)
            if (t.is_string() && !IsKnownTagIn(s, t.get<std::string>())) s.tags.push_back(t.get<std::string>());
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            int index = std::atoi(key.c_str());
            if (index >= 0 && index < 32 && value.is_string()) s.layers[size_t(index)] = value.get<std::string>();
        }
    }
    if (auto it = j.find("referenceResolution"); it != j.end()) {
        std::string why;
        const auto w =
            it->is_array() && it->size() == 2 ? JsonReader::WholeNumber((*it)[0], 1, 16384, why) : std::nullopt;
        // The height is read only once the width is valid, which also proves that element 1
        // exists. The two are stored together or not at all: [1080, 0] leaves both defaults in
        // place.
        const auto h = w ? JsonReader::WholeNumber((*it)[1], 1, 16384, why) : std::nullopt;
        if (w && h) {
            s.referenceWidth = int(*w);
            s.referenceHeight = int(*h);
        } else {
            Fault(s, "/referenceResolution",
                  "expected [width, height] in pixels (1-16384), found " + JsonReader::Describe(*it));
        }
    }
    // Checked once the layers are known.
    const std::string first = "scenes/" + s.firstScene + ".json";
    // This also tests the default name when the file gives none. A name with a slash, such as
    // "menu/main", is refused even if that file exists. The fault leaves firstScene as it is.
    if (s.firstScene.empty() || s.firstScene.find('/') != std::string::npos || !AssetDatabase::Exists(first))
        Fault(s, "/firstScene", "no scene '" + s.firstScene + "' (no " + first + ")");
    if (auto it = j.find("collisionMatrix"); it != j.end()) CheckCollisionMatrix(s, *it);
    // Must stay the last use of j, because the move empties it. After an early return raw is still
    // the empty object it started as.
    s.raw = std::move(j);
}
}  // namespace

ProjectSettings& ProjectSettings::Get() {
    if (!g_settings) {
        // Stored before Load runs, so a call back into Get during the load would return the partly
        // filled object instead of starting a second load.
        g_settings = std::make_unique<ProjectSettings>();
        Load(*g_settings);
    }
    return *g_settings;
}

// References obtained from Get dangle after this, so callers must fetch them again.
void ProjectSettings::Reload() { g_settings.reset(); }

int ProjectSettings::NameToLayer(std::string_view name) {
    auto& l = Get().layers;
    for (size_t i = 0; i < l.size(); ++i)
        if (!l[i].empty() && l[i] == name) return int(i);
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) {
    // Tested ahead of Get, so a bad index neither reaches the array nor triggers a load.
    if (layer < 0 || layer >= 32) return {};
    return Get().layers[size_t(layer)];
}

bool ProjectSettings::IsKnownTag(std::string_view tag) {
    auto& t = Get().tags;
    return std::find(t.begin(), t.end(), tag) != t.end();
}

int ProjectSettings::LayerOf(const nlohmann::ordered_json& v) { return LayerIn(Get(), v); }

}  // namespace engine
