#include "platform/render/PictureCache.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'T', 'R', 'P', 'X'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderBytes = 16;             ///< magic, version, width, height
constexpr uintmax_t kFolderBound = 128u << 20;  ///< emptied at start beyond this
constexpr size_t kWritesPerRun = 48u << 20;     ///< what one run may add
constexpr int kLargestSide = 8192;

struct State {
    bool chosen = false;
    std::optional<fs::path> folder;  ///< none: the cache is off
    size_t written = 0;
};

State& TheState() {
    static State s;
    return s;
}

/// The folder, chosen on first use (and checked against its bound then).
const std::optional<fs::path>& Folder() {
    State& s = TheState();
    if (s.chosen) return s.folder;
    s.chosen = true;
#if defined(__EMSCRIPTEN__)
    return s.folder;  // the browser build ships its pictures packed instead
#else
    if (const char* o = std::getenv("TANKRANK_CACHE_DIR")) {
        if (*o) s.folder = fs::path(o);
    } else if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) {
        s.folder = fs::path(x) / "TankRank" / "pictures";
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        s.folder = fs::path(h) / ".cache" / "TankRank" / "pictures";
    }
    if (!s.folder) return s.folder;
    std::error_code ec;
    uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(*s.folder, ec))
        if (e.is_regular_file(ec)) total += e.file_size(ec);
    if (total > kFolderBound) {
        Log::Info("the picture cache holds {} MB: emptied", total >> 20);
        for (const auto& e : fs::directory_iterator(*s.folder, ec))
            if (e.path().extension() == ".argb") fs::remove(e.path(), ec);
    }
    return s.folder;
#endif
}

uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

fs::path FileFor(const fs::path& folder, std::string_view svg, int w, int h) {
    return folder / fmt::format("{:016x}-{}x{}.argb", Fnv1a(svg), w, h);
}

void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t GetU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

SurfaceHandle PictureCache::Load(std::string_view svg, int w, int h) {
    const auto& folder = Folder();
    if (!folder || w <= 0 || h <= 0) return nullptr;
    const fs::path file = FileFor(*folder, svg, w, h);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    // Unbuffered: the pixels are read in one piece (a full-screen picture is megabytes, which a
    // buffered stream would read a few kilobytes at a time).
    std::setvbuf(f, nullptr, _IONBF, 0);
    SurfaceHandle out;
    unsigned char header[kHeaderBytes];
    if (std::fread(header, 1, kHeaderBytes, f) == kHeaderBytes && std::memcmp(header, kMagic, 4) == 0 &&
        GetU32(header + 4) == kVersion) {
        const uint32_t pw = GetU32(header + 8), ph = GetU32(header + 12);
        if (pw >= 1 && ph >= 1 && pw <= uint32_t(kLargestSide) && ph <= uint32_t(kLargestSide)) {
            out.reset(SDL_CreateRGBSurfaceWithFormat(0, int(pw), int(ph), 32, SDL_PIXELFORMAT_ARGB8888));
            bool whole = out != nullptr;
            if (whole && size_t(out->pitch) == size_t(pw) * 4) {
                // Rows without padding: one read of the whole raster, straight into the surface.
                whole = std::fread(out->pixels, size_t(pw) * 4, ph, f) == ph;
            } else
                for (uint32_t y = 0; whole && y < ph; ++y)
                    whole = std::fread(static_cast<unsigned char*>(out->pixels) + size_t(y) * size_t(out->pitch), 4, pw,
                                       f) == pw;
            if (!whole || std::fgetc(f) != EOF) out.reset();  // short, or longer than it says
        }
    }
    std::fclose(f);
    return out;
}

void PictureCache::Store(std::string_view svg, int w, int h, SDL_Surface& pixels) {
    const auto& folder = Folder();
    if (!folder || w <= 0 || h <= 0 || pixels.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const size_t bytes = kHeaderBytes + size_t(pixels.w) * size_t(pixels.h) * 4;
    State& s = TheState();
    if (s.written + bytes > kWritesPerRun) return;
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec) return;
    const fs::path file = FileFor(*folder, svg, w, h);
    // Written aside and renamed over: a reader never sees half a file. No flush to the disk: a
    // file torn by a crash fails its size check and is made again.
    fs::path temp = file;
    temp += fmt::format(".tmp-{}", long(::getpid()));
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    unsigned char header[kHeaderBytes];
    std::memcpy(header, kMagic, 4);
    PutU32(header + 4, kVersion);
    PutU32(header + 8, uint32_t(pixels.w));
    PutU32(header + 12, uint32_t(pixels.h));
    bool ok = std::fwrite(header, 1, kHeaderBytes, f) == kHeaderBytes;
    for (int y = 0; ok && y < pixels.h; ++y)
        ok = std::fwrite(static_cast<const unsigned char*>(pixels.pixels) + size_t(y) * size_t(pixels.pitch), 4,
                         size_t(pixels.w), f) == size_t(pixels.w);
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        return;
    }
    s.written += bytes;
}

void PictureCache::Reset() { TheState() = State{}; }

}  // namespace engine
