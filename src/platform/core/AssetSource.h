#pragma once
// Where references in content find the templates and assets they name ({"template": path},
// {"asset": path}, asset fields). The data layer's AssetDatabase installs itself at start
// (RegisterPlatformTypes); until then every load fails with a message.
#include "platform/core/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class DataAsset;
class GameObject;

class AssetSource {
public:
    /// Each returns nullptr with `error` set when the file is missing or broken.
    struct Loaders {
        std::function<GameObject*(const std::string& path, std::string& error)> loadTemplate;
        std::function<std::shared_ptr<Asset>(const std::string& path, std::type_index type, std::string& error)>
            loadAsset;
        std::function<std::shared_ptr<DataAsset>(const std::string& path, std::string& error)> loadDataAsset;
    };
    static void Install(Loaders loaders);

    /// The template's root object (owned by the source).
    static GameObject* LoadTemplate(const std::string& path, std::string& error);
    static std::shared_ptr<Asset> LoadAsset(const std::string& path, std::type_index type, std::string& error);
    static std::shared_ptr<DataAsset> LoadDataAsset(const std::string& path, std::string& error);
};

}  // namespace engine
