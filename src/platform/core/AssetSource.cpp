/*
 * Forwards each template or asset load to one set of functions shared by the whole program.
 * Install replaces the whole set, and a load whose function is empty fails with a message.
 */
#include "platform/core/AssetSource.h"

#include "platform/core/DataAsset.h"

namespace engine {
namespace {

// The static is built on first use, so Install works even during static initialisation.
AssetSource::Loaders& Installed() {
    static AssetSource::Loaders loaders;
    return loaders;
}

constexpr const char* kNoSource = "no asset source is installed (RegisterPlatformTypes was not called)";

}  // namespace

void AssetSource::Install(Loaders loaders) { Installed() = std::move(loaders); }

GameObject* AssetSource::LoadTemplate(const std::string& path, std::string& error) {
    // The comma expression fills `error` first, then yields nullptr.
    if (!Installed().loadTemplate) return error = kNoSource, nullptr;
    return Installed().loadTemplate(path, error);
}

std::shared_ptr<Asset> AssetSource::LoadAsset(const std::string& path, std::type_index type, std::string& error) {
    if (!Installed().loadAsset) return error = kNoSource, nullptr;
    return Installed().loadAsset(path, type, error);
}

std::shared_ptr<DataAsset> AssetSource::LoadDataAsset(const std::string& path, std::string& error) {
    if (!Installed().loadDataAsset) return error = kNoSource, nullptr;
    return Installed().loadDataAsset(path, error);
}

}  // namespace engine
