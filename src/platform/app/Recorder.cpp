#include "platform/app/Recorder.h"

#include "platform/app/AppOptions.h"
#include "platform/app/Recording.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/input/Input.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/DateTime.h"
#include "platform/io/FileIO.h"
#include "platform/io/OutsideWorld.h"
#include "platform/ui/Screen.h"

#include "BuildCommit.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

/// Frames between two writes of the buffer to the file (a crash loses at most these).
constexpr int kFlushFrames = 60;
/// Stores larger than this are left out of the header (nothing the game keeps comes near it).
constexpr std::size_t kLargestStore = 4u << 20;
/// A content folder larger than this (a link loop) is hashed by its first files.
constexpr std::size_t kMostContentFiles = 100000;

}  // namespace

uint64_t Recorder::Hash(std::string_view bytes, uint64_t h) {
    // FNV-1a's step, eight bytes at a time: each step is a bijection of h, so a change anywhere
    // changes the result; the content folder hashes at memory speed.
    constexpr uint64_t kPrime = 1099511628211ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * kPrime;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    return h;
}

std::string Recorder::ContentHash(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path base = root;
    for (auto it = fs::recursive_directory_iterator(base, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator() && files.size() < kMostContentFiles; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(base).generic_string());
    std::sort(files.begin(), files.end());
    uint64_t h = Hash("");
    for (const std::string& f : files) {
        h = Hash(f, h);
        h = Hash(std::string_view("\0", 1), h);
        FileIO::ReadResult r = FileIO::Read((base / f).string());
        h = Hash(r.data, h);
        h = Hash(fmt::format("/{}\n", r.data.size()), h);
    }
    return fmt::format("{:016x}", h);
}

Json Recorder::Identity() {
    static const std::string content = ContentHash(AssetDatabase::Root());  // once a process
    return Json{{"version", TANKRANK_VERSION}, {"commit", TANKRANK_COMMIT}, {"content", content}};
}

Json Recorder::Stores() {
    Json stores = Json::object();
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = fs::directory_iterator(DataDirectory::Get(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Temporary files of interrupted saves and the copies of damaged files are not the game's stores.
        if (!it->is_regular_file(ec) || name.ends_with(".tmp") || name.find(".damaged-") != std::string::npos) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        FileIO::ReadResult r = FileIO::Read(DataDirectory::Join(name));
        if (r.status != FileIO::ReadResult::Status::Read || r.data.size() > kLargestStore) continue;
        stores[name] = Recording::StoreValue(r.data);
    }
    return stores;
}

Json Recorder::Header(const AppOptions& o, const std::vector<std::string>& args) {
    Json h = Identity();
    h["format"] = 1;
    h["started"] = DateTime::Now().ToString();
    h["commandLine"] = args;
    h["scene"] = o.scene ? *o.scene : ProjectSettings::Get().firstScene;
    h["seed"] = o.seed ? Json(*o.seed) : Json(nullptr);
    h["screen"] = {
        {"width", o.width}, {"height", o.height}, {"safeArea", o.safeArea ? Json(*o.safeArea) : Json(nullptr)}};
    h["account"] = o.accountLoggedIn ? Json(*o.accountLoggedIn ? "logged-in" : "logged-out") : Json(nullptr);
    h["stores"] = Stores();
    return h;
}

std::string Recorder::NextKeptPath() {
    const std::string folder = DataDirectory::Join(kKeptFolder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return {};
    auto name = [&](int n) { return fmt::format("{}/run-{}.tkrec", folder, n); };
    fs::remove(name(kKeptRuns), ec);
    for (int n = kKeptRuns - 1; n >= 1; --n) fs::rename(name(n), name(n + 1), ec);
    return name(1);
}

std::unique_ptr<Recorder> Recorder::Start(const std::string& path, const Json& header, std::size_t sizeCap,
                                          std::string& error) {
    std::unique_ptr<Recorder> r(new Recorder());
    r->file_ = std::fopen(path.c_str(), "wb");
    if (!r->file_) return error = fmt::format("cannot write the recording {}: {}", path, std::strerror(errno)), nullptr;
    // It holds the stores, the login session among them: as private as the session file.
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    r->path_ = path;
    r->sizeCap_ = sizeCap;
    r->buffer_.reserve(64u << 10);
    r->buffer_ += Recording::kMagic;
    r->buffer_ += '\n';
    r->buffer_ += header.dump(-1, ' ', false, Json::error_handler_t::replace);
    r->buffer_ += '\n';
    r->Flush();
    Recorder* self = r.get();
    if (auto screen = header.find("screen"); screen != header.end() && screen->is_object())
        r->screen_ = {float(screen->value("width", 0)), float(screen->value("height", 0))};
    Input::frameTap = [self](std::vector<InputEvent>& inputs) {
        if (self->capped_) return;
        // A window whose drawable size is not the one asked for (a high-density screen, a window
        // manager's choice) or changed without telling: the replay's screen follows as a resize
        // (once: a window that told, with its own resize to this size, needs none added).
        Vector2 told = self->screen_;
        for (const InputEvent& e : inputs)
            if (e.kind == InputEvent::Kind::Resize) told = e.position;
        const Vector2 now{float(Screen::width()), float(Screen::height())};
        if (now != told) {
            InputEvent resize;
            resize.kind = InputEvent::Kind::Resize;
            resize.position = now;
            inputs.push_back(resize);  // last: the size the frame has
        }
        for (const InputEvent& e : inputs) {
            if (e.kind == InputEvent::Kind::Resize) self->screen_ = e.position;
            Recording::AppendEvent(self->buffer_, e);
        }
    };
    OutsideWorld::record = [self](OutsideWorld::Source source, std::span<const unsigned char> answer) {
        if (!self->capped_) Recording::AppendAnswer(self->buffer_, source, answer.data(), answer.size());
    };
    return r;
}

Recorder::~Recorder() {
    Input::frameTap = nullptr;
    OutsideWorld::record = nullptr;
    if (file_) {
        Flush();
        std::fclose(file_);
    }
}

void Recorder::Flush() {
    if (!file_ || buffer_.empty()) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size() || std::fflush(file_) != 0) {
        Log::Warning("the recording {} cannot be written further: {}", path_, std::strerror(errno));
        capped_ = true;
    }
    written_ += buffer_.size();
    buffer_.clear();
    framesSinceFlush_ = 0;
}

void Recorder::BeginFrame(double timeStep) {
    if (capped_) return;
    // The cap is checked between frames, so the file always ends on a whole frame.
    if (bytesWritten() >= sizeCap_) {
        capped_ = true;
        buffer_.clear();
        Log::Warning("the recording {} reached its size cap of {} bytes: later frames are not kept", path_, sizeCap_);
        return;
    }
    if (++framesSinceFlush_ >= kFlushFrames || buffer_.size() >= (48u << 10)) Flush();
    Recording::AppendFrame(buffer_, timeStep);
}

void Recorder::End(uint64_t frames, uint64_t finalSceneHash) {
    if (!capped_) Recording::AppendEnd(buffer_, frames, finalSceneHash);
    Flush();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    Input::frameTap = nullptr;
    OutsideWorld::record = nullptr;
}

}  // namespace engine
