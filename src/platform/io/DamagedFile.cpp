/*
 * Moves an unreadable file aside under a time-stamped name and prunes older copies. Keep finds a
 * free name, renames the file, then uses Copies to list what is there and delete the oldest beyond
 * the limit.
 */
#include "platform/io/DamagedFile.h"

#include "platform/core/Log.h"
#include "platform/io/DateTime.h"
#include "platform/io/FileIO.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Zero padding gives each field a fixed width (month 3 is 03), so sorting names as text sorts them
// by time.
std::string Stamp(const DateTime& t) {
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

// lstat does not follow links, so even a dangling link counts as a taken name.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> DamagedFile::Copies(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".damaged-";
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    // A missing or unreadable directory ends the loop through ec instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(it->path().string());
    }
    // The stamp sorts by time; a copy made in the same second carries "-01", "-02"... after it.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> DamagedFile::Keep(const std::string& path, std::string_view fault) {
    const std::string name = fs::path(path).filename().string();
    const std::string base = path + ".damaged-" + Stamp(DateTime::Now());
    std::string copy = base;
    // Tries the plain name, then -01 to -99. The check matters because rename would replace an
    // existing copy.
    for (int n = 1; Exists(copy); ++n) {
        if (n > 99) {
            Log::Error("{} cannot be read ({}); no free name to keep it under, so it stays as it is", name, fault);
            return std::nullopt;
        }
        copy = fmt::format("{}-{:02}", base, n);
    }
    if (std::rename(path.c_str(), copy.c_str()) != 0) {
        // Saved before logging, which may change errno.
        const int e = errno;
        if (e == ENOENT) return std::nullopt;
        Log::Error("{} cannot be read ({}); it cannot be kept as {}: {}", name, fault, copy,
                   std::system_category().message(e));
        return std::nullopt;
    }
    Log::Warning("{} cannot be read ({}); its bytes are kept as {}", name, fault, fs::path(copy).filename().string());

    std::vector<std::string> copies = Copies(path);
    // Seven copies lose entries 0 and 1. Subtracting instead would wrap below zero with fewer than
    // five.
    for (std::size_t i = 0; i + KeptCopies < copies.size(); ++i) {
        std::error_code ec;
        fs::remove(copies[i], ec);
    }
    FileIO::Changed();
    return copy;
}

}  // namespace engine
