#pragma once
// Resource folders under assets/: every asset of a kind in a folder, in one fixed order (by file
// name), so that an index into the list means the same picture everywhere (avatars, genders).
#include "platform/data/AssetDatabase.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    /// Every file of `folder` (not recursive) that loads as a T, sorted by file name. Files of
    /// other kinds (by extension, when the kind registered its extensions) are skipped; a broken
    /// file is logged and left out.
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        const std::vector<std::string> paths = FilesFor(folder, typeid(T));
        out.reserve(paths.size());
        for (const std::string& path : paths)
            if (auto a = AssetDatabase::Load<T>(path)) out.push_back(std::move(a));
        return out;
    }
    /// A single asset by path under assets/ (nullptr, logged, when missing or broken).
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(const std::string& path) {
        return AssetDatabase::Load<T>(path);
    }

    /// File extensions (".svg", ".png") that hold assets of a kind.
    static void RegisterExtensions(std::type_index type, std::initializer_list<const char*> extensions);
    /// Paths (relative to assets/) of the files of `folder` that may hold a `type`, by name, from
    /// the database's kept listing of the folder.
    [[nodiscard]] static std::vector<std::string> FilesFor(std::string_view folder, std::type_index type);
};

}  // namespace engine
