/*
 * Settles where the app's files live and remembers whether a write there has failed. The path sits
 * in g_dir: Set fills or clears it and Get resolves the default when it is empty, so Join and
 * Prepare work without an earlier Set. Failures in Set and Prepare go through ReportWriteFailure,
 * whose flag stays up until ResetWriteFailures.
 */
#include "platform/io/DataDirectory.h"

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Empty until chosen by Set or resolved to the default by the first Get.
std::string g_dir;
bool g_writeFailed = false;

void EnsureTrailingSlash(std::string& dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
}

bool CreateDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test catches a path that exists but is not a directory; ec can be clear then,
    // hence the fallback text.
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
        // SDL allocated this string, so it is copied first and released with SDL's own free.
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
    if (CreateDirectory(g_dir)) return true;
    ReportWriteFailure();
    return false;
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

bool DataDirectory::Prepare() {
    const std::string& dir = Get();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error("The data directory {} is not a directory; nothing can be saved", dir);
        ReportWriteFailure();
        return false;
    }
    FileIO::RemoveStaleTemporaries(dir);
    std::string error;
    const std::string probe = Join(".write-probe");
    // The empty probe goes through WriteAtomic's create, fsync and rename steps, so a directory
    // that merely exists does not pass.
    if (!FileIO::WriteAtomic(probe, "", &error)) {
        Log::Error("The data directory {} cannot be written; nothing can be saved ({})", dir, error);
        ReportWriteFailure();
        return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

void DataDirectory::ReportWriteFailure() {
    g_writeFailed = true;
    // Calling an empty std::function throws, so the handler is tested first. The flag is already
    // set when it runs.
    if (onWriteFailure) onWriteFailure();
}

bool DataDirectory::WriteFailed() { return g_writeFailed; }

void DataDirectory::ResetWriteFailures() { g_writeFailed = false; }

}  // namespace engine
