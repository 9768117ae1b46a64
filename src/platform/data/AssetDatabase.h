#pragma once
// Resolves assets/-relative paths and loads each asset once: data assets (JSON with a "type"),
// text assets, object templates, and kinds with a registered loader (pictures, sounds).
// Templates are real objects outside every scene: code may change them, and later copies see it.
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class DataAsset;
class LoadReport;

class AssetDatabase {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& fullPath, std::string& error)>;

    /// The assets folder; found next to the executable or in the source tree when not set.
    static void SetRoot(std::string dir);
    [[nodiscard]] static const std::string& Root();
    [[nodiscard]] static std::string FullPath(std::string_view relative);
    [[nodiscard]] static bool Exists(std::string_view relative);

    /// Registers how to load assets of type T (for example pictures from .svg/.png). A loader
    /// returns nullptr with `error` when the file cannot be used; it may also return a stand-in
    /// together with `error` (a picture too large to draw): the stand-in is kept, and the reason
    /// is reported as a fault with a fallback (LoadReport::AddFallback) of the file.
    /// Filesystem calls in this class never throw: a name the system refuses is a fault.
    static void RegisterLoader(std::type_index type, Loader loader);

    /// nullptr (with `error` set and logged) when the file is missing or broken.
    static std::shared_ptr<DataAsset> LoadDataAsset(const std::string& path, std::string& error);
    static std::shared_ptr<Asset> LoadAsset(const std::string& path, std::type_index type, std::string& error);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::string err;
        if constexpr (std::is_base_of_v<DataAsset, T>) return std::dynamic_pointer_cast<T>(LoadDataAsset(path, err));
        else return std::dynamic_pointer_cast<T>(LoadAsset(path, typeid(T), err));
    }
    static std::shared_ptr<class TextAsset> LoadText(const std::string& path, std::string& error);

    /// The template's root object (owned here), or nullptr with `error`.
    static GameObject* LoadTemplate(const std::string& path, std::string& error);
    static GameObject* LoadTemplate(const std::string& path) {
        std::string e;
        return LoadTemplate(path, e);
    }
    /// The asset path of a template root, or empty.
    [[nodiscard]] static std::string TemplatePathOf(const GameObject* root);

    /// File names (not paths) of a folder under assets/, sorted by name. Read from the disk once
    /// per folder and kept until SetRoot or Clear (the reference stays valid until then).
    [[nodiscard]] static const std::vector<std::string>& ListFolder(std::string_view folder);
    /// Every file path (relative to assets/) under a folder, recursively, sorted.
    [[nodiscard]] static std::vector<std::string> ListFilesRecursive(std::string_view folder,
                                                                     std::string_view extension);

    /// Forgets every loaded asset and template (tests start clean).
    static void Clear();

    /// Makes this database the engine's AssetSource (done once at start, by RegisterPlatformTypes).
    static void Install();
};

}  // namespace engine
