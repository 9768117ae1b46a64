/*
 * Picks, creates, checks and locks the directory the game saves in, and guards writes and removals
 * there. The state is process-wide: the path, the lock's descriptor and two flags. Get settles on
 * the default path when none was set. Set gives up the lock, so Lock has to be called again after
 * it. Once Lock finds another holder, WriteFile and RemoveFile refuse until Unlock clears that,
 * directly or through Set or Lock.
 */
#include "platform/io/DataDirectory.h"

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Empty until chosen by Set or resolved to the default by the first Get.
std::string g_dir;
// Stays set until ResetWriteFailures; neither Unlock nor Set clears it.
bool g_writeFailed = false;
int g_lockFd = -1;  // the directory, open while this process holds its lock
bool g_heldElsewhere = false;

// Join appends file names directly and depends on this slash.
void EnsureTrailingSlash(std::string& dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
}

/// Creates `dir` and its missing parents as SDL does for the default directory: mode 0700, since the
/// player's profile and login session live there. Directories that exist keep their mode.
bool CreateDirectory(const std::string& dir) {
    std::error_code ec;
    std::string prefix;
    // Grows the prefix one slash at a time: "a/b/" tries "a", "a/b", then "a/b/". Searching from
    // at + 1 steps over a leading slash.
    for (std::size_t at = 0; at != std::string::npos && !ec;) {
        const std::size_t slash = dir.find('/', at + 1);
        prefix = dir.substr(0, slash);
        at = slash;
        if (prefix.empty() || prefix == "." || prefix == "..") continue;
        if (::mkdir(prefix.c_str(), S_IRWXU) != 0 && errno != EEXIST) ec = {errno, std::system_category()};
    }
    // EEXIST also comes back when a plain file has the name, so the result is checked here.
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
    // The lock belongs to the old directory.
    Unlock();
    if (dir.empty()) {
        // The next Get resolves the default again.
        g_dir.clear();
        return true;
    }
    EnsureTrailingSlash(dir);
    // Kept even if creation fails, so Get does not fall back to the default directory.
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
    // A real write shows what is_directory cannot, such as missing write permission.
    if (!FileIO::WriteAtomic(probe, "", &error)) {
        Log::Error("The data directory {} cannot be written; nothing can be saved ({})", dir, error);
        ReportWriteFailure();
        return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

bool DataDirectory::Lock() {
    // flock treats a second open of the directory as a rival even within one process, so our own
    // old lock would look like another copy.
    Unlock();
    const std::string& dir = Get();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing to lock: Prepare reports the directory itself
    // LOCK_NB returns at once instead of waiting for the other holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        g_lockFd = fd;
        return true;
    }
    // Saved because close may change errno.
    const int e = errno;
    ::close(fd);
    if (e != EWOULDBLOCK) {
        // A file system without locks: play as before rather than refuse to save.
        Log::Warning("The data directory {} cannot be locked ({}); another copy of the game would not be noticed", dir,
                     std::system_category().message(e));
        return true;
    }
    Log::Error("Another copy of the game is using the data directory {}; this one saves nothing", dir);
    g_heldElsewhere = true;
    // Set directly, so onWriteFailure is not called for this case.
    g_writeFailed = true;
    return false;
}

void DataDirectory::Unlock() {
    if (g_lockFd >= 0) ::close(g_lockFd);  // closing the last descriptor releases the lock
    g_lockFd = -1;
    g_heldElsewhere = false;
}

bool DataDirectory::HeldElsewhere() { return g_heldElsewhere; }

namespace {
constexpr const char* kHeldElsewhere = "another copy of the game is using the data directory";
}

bool DataDirectory::WriteFile(const std::string& path, std::string_view data, std::string& error,
                              unsigned permissions) {
    // Refused before the file is touched, so the copy holding the lock keeps its data.
    if (g_heldElsewhere) {
        error = fmt::format("Cannot write {}: {}", path, kHeldElsewhere);
        return false;
    }
    return FileIO::WriteAtomic(path, data, &error, permissions);
}

bool DataDirectory::RemoveFile(const std::string& path, std::string& error) {
    if (g_heldElsewhere) {
        error = fmt::format("cannot remove {}: {}", path, kHeldElsewhere);
        return false;
    }
    if (::unlink(path.c_str()) == 0) {
        FileIO::Changed();
        return true;
    }
    // A file already gone counts as removed.
    if (errno == ENOENT) return true;
    error = fmt::format("cannot remove {}: {}", path, std::system_category().message(errno));
    return false;
}

void DataDirectory::ReportWriteFailure() {
    g_writeFailed = true;
    // The flag is set regardless; the handler is optional and stays quiet while another copy holds
    // the directory.
    if (onWriteFailure && !g_heldElsewhere) onWriteFailure();
}

bool DataDirectory::WriteFailed() { return g_writeFailed; }

void DataDirectory::ResetWriteFailures() { g_writeFailed = false; }

}  // namespace engine
