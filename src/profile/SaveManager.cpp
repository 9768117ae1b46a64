#include "profile/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"

ENGINE_REGISTER_COMPONENT(SaveManager)

void SaveManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Operation("Clear", &SaveManager::Clear);
}

void SaveManager::Awake() { _savePath = engine::DataDirectory::Join(kFileName); }

const std::string& SaveManager::savePath() {
    if (_savePath.empty()) _savePath = engine::DataDirectory::Join(kFileName);
    return _savePath;
}

bool SaveManager::SaveToFile(const PlayerSave& p) {
    const std::string text = p.ToJsonText();
    std::string error;
    if (!engine::FileIO::WriteAtomic(savePath(), text, &error)) {
        engine::Log::Error("The profile could not be saved to {}: {}", savePath(), error);
        return false;
    }
    engine::Log::Detail(text);  // the whole profile: the log file keeps it, the terminal does not
    return true;
}

std::optional<PlayerSave> SaveManager::LoadPlayer() {
    // A missing file is the first run: silent. Read errors are logged by FileIO.
    std::optional<std::string> bytes = engine::FileIO::ReadAll(savePath());
    if (!bytes || bytes->empty()) return std::nullopt;
    std::optional<PlayerSave> save = PlayerSave::FromJsonText(*bytes);
    if (!save) {
        engine::Log::Warning("{} holds no readable profile; the default profile replaces it", kFileName);
        return std::nullopt;
    }
    save->BringIntoRange(kFileName);
    return save;
}

void SaveManager::Clear() {
    std::string error;
    if (!engine::FileIO::WriteAtomic(savePath(), "", &error))
        engine::Log::Error("The save file {} could not be cleared: {}", savePath(), error);
}
