/*
 * Lists the files of an asset folder that can hold a given type, filtered by the extensions
 * registered for it.
 */
#include "platform/data/Resources.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {
namespace {

// Built on first call, so registration during static initialisation works too.
std::map<std::type_index, std::vector<std::string>>& Extensions() {
    static std::map<std::type_index, std::vector<std::string>> m;
    return m;
}

// Keeps the dot: "Face.PNG" gives ".png", and a name without a dot gives an empty text.
std::string LowerExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

void Resources::RegisterExtensions(std::type_index type, std::initializer_list<const char*> extensions) {
    auto& list = Extensions()[type];
    for (const char* e : extensions) list.emplace_back(e);
}

std::vector<std::string> Resources::FilesFor(std::string_view folder, std::type_index type) {
    std::vector<std::string> out;
    std::string base(folder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    auto it = Extensions().find(type);
    for (const std::string& name : AssetDatabase::ListFolder(base)) {
        if (name.empty() || name[0] == '.') continue;
        // A type with no registered extensions takes every file; registered ones must be lower
        // case with the dot to match.
        if (it != Extensions().end() &&
            std::find(it->second.begin(), it->second.end(), LowerExtension(name)) == it->second.end())
            continue;
        out.push_back(base + "/" + name);
    }
    return out;
}

}  // namespace engine
