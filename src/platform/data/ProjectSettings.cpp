/*
 * Reads project.json into one shared settings object on first use and answers questions about
 * layers and tags from it. A missing or unreadable file is logged and leaves the defaults in
 * force. The file is found through AssetDatabase, so a new root takes effect only when it is set
 * before the first Get or followed by Reload.
 */
#include "platform/data/ProjectSettings.h"

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/io/FileIO.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {
// Null until the first Get and again after Reload.
std::unique_ptr<ProjectSettings> g_settings;

bool IsKnownTagIn(const ProjectSettings& s, const std::string& t) {
    return std::find(s.tags.begin(), s.tags.end(), t) != s.tags.end();
}

void Load(ProjectSettings& s) {
    // Set before anything can return early, so layer 0 has a name even without a file; the file
    // may rename it.
    s.layers[0] = "Default";
    std::string path = AssetDatabase::FullPath("project.json");
    auto text = FileIO::ReadAll(path);
    if (!text) {
        Log::Warning("project.json: missing, using default settings");
        return;
    }
    // The false turns exceptions off, so broken JSON comes back as a discarded value.
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("project.json: /: not valid JSON, using default settings");
        return;
    }
    s.raw = j;
    if (j.contains("firstScene") && j["firstScene"].is_string()) s.firstScene = j["firstScene"].get<std::string>();
    if (j.contains("tags") && j["tags"].is_array())
        for (auto& t : j["tags"])
            if (t.is_string() && !IsKnownTagIn(s, t.get<std::string>())) s.tags.push_back(t.get<std::string>());
    if (j.contains("layers") && j["layers"].is_object()) {
        for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
            int index = std::atoi(it.key().c_str());
            // Layers are numbered 0 to 31; an entry such as "32" is ignored.
            if (index >= 0 && index < 32 && it.value().is_string()) s.layers[size_t(index)] = it.value().get<std::string>();
        }
    }
    if (j.contains("referenceResolution") && j["referenceResolution"].is_array() && j["referenceResolution"].size() == 2) {
        s.referenceWidth = j["referenceResolution"][0].get<int>();
        s.referenceHeight = j["referenceResolution"][1].get<int>();
    }
}
}  // namespace

ProjectSettings& ProjectSettings::Get() {
    if (!g_settings) {
        g_settings = std::make_unique<ProjectSettings>();
        Load(*g_settings);
    }
    return *g_settings;
}

// Only drops the object, and the next Get reads the file again. References from earlier Get calls
// become invalid.
void ProjectSettings::Reload() { g_settings.reset(); }

int ProjectSettings::NameToLayer(std::string_view name) {
    auto& l = Get().layers;
    // Unnamed layers are skipped, so an empty name gives -1 and not the first free slot. When two
    // layers share a name, the lower index wins.
    for (size_t i = 0; i < l.size(); ++i)
        if (!l[i].empty() && l[i] == name) return int(i);
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) {
    // Out of range gives an empty string, the same as a layer without a name.
    if (layer < 0 || layer >= 32) return {};
    return Get().layers[size_t(layer)];
}

bool ProjectSettings::IsKnownTag(std::string_view tag) {
    auto& t = Get().tags;
    return std::find(t.begin(), t.end(), tag) != t.end();
}

}  // namespace engine
