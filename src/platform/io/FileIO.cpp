#include "platform/io/FileIO.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int e) { return std::system_category().message(e); }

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

std::optional<std::string> FileIO::ReadAll(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno != ENOENT) Log::Warning("Cannot open {}: {}", path, ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        Log::Warning("Cannot read {}: {}", path, ErrnoText(errno));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        Log::Warning("Cannot read {}: it is a directory", path);
        return std::nullopt;
    }
    auto refuse = [&] {
        Log::Warning("Refusing to read {}: larger than {} MiB", path, MaxReadSize >> 20);
        return std::nullopt;
    };
    if (info.st_size > static_cast<off_t>(MaxReadSize)) return refuse();

    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning("Cannot read {}: {}", path, ErrnoText(errno));
            return std::nullopt;
        }
        // The size check above can be outrun by a file that grows, or a file with no size (a pipe).
        if (data.size() + static_cast<std::size_t>(n) > MaxReadSize) return refuse();
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

bool FileIO::WriteAtomic(const std::string& path, std::string_view data, std::string* error, unsigned permissions) {
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        else
            Log::Error("{}", reason);
        return false;
    };
    if (path.empty() || path.back() == '/') return fail(fmt::format("Cannot write '{}': not a file name", path));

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
    if (::fsync(fd.Get()) != 0) return abandon("fsync", errno);
    if (int e = fd.Close()) return abandon("close", e);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("rename", errno);
    SyncDirectory(dir);
    return true;
}

}  // namespace engine
