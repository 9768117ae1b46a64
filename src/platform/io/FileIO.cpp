#include "platform/io/FileIO.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#ifdef __EMSCRIPTEN__
extern "C" void tankrank_page_files_changed();  // web/library.js
#endif

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int e) { return std::system_category().message(e); }

constexpr const char* kMayNotRead = "permission denied: this user may not read it";

/// Closes a POSIX descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }
    /// Returns 0 or the errno of a failed close (which can report a deferred write error).
    int Close() {
        int result = 0;
        if (fd_ >= 0 && ::close(fd_) != 0) result = errno;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

/// "dir/name" -> "dir", "name" -> ".", "/name" -> "/".
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// Makes the rename itself durable. Some file systems cannot sync a directory; the data is in place
/// either way, so this only warns.
void SyncDirectory(const std::string& dir) {
    FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        int e = errno;
        if (e != EINVAL && e != EROFS) Log::Warning("Cannot sync directory {}: {}", dir, ErrnoText(e));
    }
}

}  // namespace

FileIO::ReadResult FileIO::Read(const std::string& path) {
    using Status = ReadResult::Status;
    ReadResult r;
    auto fail = [&](Status status, std::string why) {
        r.status = status;
        r.error = std::move(why);
        r.data.clear();
        return r;
    };
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever. It does nothing to a
    // regular file, and anything else is refused right after.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        const int e = errno;
        // ENOTDIR: a part of the path is a file, so there is no such file either.
        if (e == ENOENT || e == ENOTDIR) return fail(Status::Missing, {});
        // Another owner's file, or one made unreadable on purpose: the player's data may be in it.
        if (e == EACCES || e == EPERM) return fail(Status::Refused, kMayNotRead);
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return fail(Status::Refused, "it is not a regular file");
        return fail(Status::Failed, ErrnoText(e));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return fail(Status::Failed, ErrnoText(errno));
    if (S_ISDIR(info.st_mode)) return fail(Status::Refused, "it is a directory");
    if (!S_ISREG(info.st_mode)) return fail(Status::Refused, "it is not a regular file");
    const std::string tooLarge = fmt::format("larger than {} MiB", MaxReadSize >> 20);
    if (info.st_size > static_cast<off_t>(MaxReadSize)) return fail(Status::Failed, tooLarge);

    r.data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Status::Failed, ErrnoText(errno));
        }
        // The size check above can be outrun by a file that grows.
        if (r.data.size() + static_cast<std::size_t>(n) > MaxReadSize) return fail(Status::Failed, tooLarge);
        r.data.append(buffer, static_cast<std::size_t>(n));
    }
    r.status = Status::Read;
    return r;
}

std::optional<std::string> FileIO::ReadAll(const std::string& path) {
    ReadResult r = Read(path);
    switch (r.status) {
        case ReadResult::Status::Read: return std::move(r.data);
        case ReadResult::Status::Missing: return std::nullopt;
        case ReadResult::Status::Refused: Log::Warning("Refusing to read {}: {}", path, r.error); return std::nullopt;
        case ReadResult::Status::Failed: Log::Warning("Cannot read {}: {}", path, r.error); return std::nullopt;
    }
    return std::nullopt;
}

bool FileIO::WriteAtomic(const std::string& path, std::string_view data, std::string* error, unsigned permissions) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        else Log::Error("{}", reason);
        return false;
    };
    if (path.empty() || path.back() == '/') return fail(fmt::format("Cannot write '{}': not a file name", path));
    // Renaming over a FIFO, a device or a directory would replace (or fail on) something that is not
    // ours to replace.
    if (struct stat info{}; ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return fail(fmt::format("Cannot write {}: it is not a regular file", path));
    // A file we may not read may hold someone's data that we never saw: replacing it would lose it.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return fail(fmt::format("Cannot write {}: {}", path, kMayNotRead));

    // The temporary name is unique per process and call, so two writers never share one.
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirectoryOf(path);
    std::string temp;
    int openError = 0;
    int raw = -1;
    for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
        temp = fmt::format("{}.{}-{}.tmp", path, ::getpid(), counter.fetch_add(1));
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
        openError = errno;
        if (raw < 0 && openError != EEXIST) break;
    }
    if (raw < 0)
        return fail(fmt::format("Cannot write {}: cannot create a temporary file: {}", path, ErrnoText(openError)));

    FileDescriptor fd(raw);
    auto abandon = [&](const char* step, int e) {
        fd.Close();
        ::unlink(temp.c_str());
        return fail(fmt::format("Cannot write {}: {} failed: {}", path, step, ErrnoText(e)));
    };
    if (!WriteFully(fd.Get(), data)) return abandon("write", errno);
    // Written with write(2), so there is no user-space buffer to flush: fsync pushes it to the disk.
    if (syncToDisk && ::fsync(fd.Get()) != 0) return abandon("fsync", errno);
    if (int e = fd.Close()) return abandon("close", e);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("rename", errno);
    if (syncToDisk) SyncDirectory(dir);
    Changed();
    return true;
}

void FileIO::Changed() {
#ifdef __EMSCRIPTEN__
    tankrank_page_files_changed();
#endif
}

int FileIO::RemoveStaleTemporaries(const std::string& dir) {
    // Names as WriteAtomic makes them: "<file>.<pid>-<n>.tmp".
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 8 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        const auto dash = stem.find_last_of('-');
        const auto dot = stem.find_last_of('.', dash == std::string::npos ? std::string::npos : dash);
        if (dash == std::string::npos || dot == std::string::npos || dot + 1 >= dash || dash + 1 >= stem.size())
            continue;
        const std::string pidText = stem.substr(dot + 1, dash - dot - 1);
        const std::string counterText = stem.substr(dash + 1);
        auto digits = [](const std::string& t) { return t.find_first_not_of("0123456789") == std::string::npos; };
        if (!digits(pidText) || !digits(counterText) || pidText.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        const bool running = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        if (running) continue;
        std::error_code rm;
        if (it->is_regular_file(rm) && std::filesystem::remove(it->path(), rm)) {
            Log::Info("Removed {}, left by an interrupted save", name);
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
