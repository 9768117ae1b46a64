#include "platform/io/DataDirectory.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Empty until chosen by Set or resolved to the default by the first Get.
std::string g_dir;

void EnsureTrailingSlash(std::string& dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
}

bool CreateDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        Log::Error("Cannot create the data directory {}: {}", dir, ec ? ec.message() : "not a directory");
        return false;
    }
    return true;
}

std::string DefaultDirectory() {
    // SDL creates the directory itself and needs no SDL_Init.
    if (char* pref = SDL_GetPrefPath("TankRank", "TankRank")) {
        std::string dir = pref;
        SDL_free(pref);
        EnsureTrailingSlash(dir);
        return dir;
    }
    Log::Warning("No per-user data directory ({}); using ./data/", SDL_GetError());
    std::string dir = "./data/";
    CreateDirectory(dir);
    return dir;
}

}  // namespace

bool DataDirectory::Set(std::string dir) {
    if (dir.empty()) {
        g_dir.clear();
        return true;
    }
    EnsureTrailingSlash(dir);
    g_dir = std::move(dir);
    return CreateDirectory(g_dir);
}

const std::string& DataDirectory::Get() {
    if (g_dir.empty()) g_dir = DefaultDirectory();
    return g_dir;
}

std::string DataDirectory::Join(std::string_view fileName) {
    std::string path = Get();
    path += fileName;
    return path;
}

}  // namespace engine
