#pragma once
// Records a run as it is played (Recording describes the file): the app starts it before the
// first outside answer, hands it each frame's time step, and it takes the frame's inputs where
// the engine takes them (Input::frameTap) and the outside world's answers (OutsideWorld::record).
// Writing is buffered and costs no allocation in a steady frame; a recording that reaches its size
// cap keeps its first frames and stops growing.
#include "platform/core/Json.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AppOptions;

class Recorder {
public:
    /// A window's run keeps its recording in the data directory, in this folder, as run-1 (the
    /// latest) to run-3; each at most kKeptSizeCap bytes.
    static constexpr const char* kKeptFolder = "recordings";
    static constexpr int kKeptRuns = 3;
    static constexpr std::size_t kKeptSizeCap = 4u << 20;

    /// Opens `path`, writes the header and takes the taps. nullptr with `error` when the file
    /// cannot be written.
    [[nodiscard]] static std::unique_ptr<Recorder> Start(const std::string& path, const Json& header,
                                                         std::size_t sizeCap, std::string& error);
    /// Makes room for a new kept recording (run-1 becomes run-2, ...) and gives its path; empty
    /// when the folder cannot be made.
    [[nodiscard]] static std::string NextKeptPath();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// A frame begins with this time step (real seconds).
    void BeginFrame(double timeStep);
    /// The run has quit: the end record (frame count, hash of the final scene), then the file closes.
    void End(uint64_t frames, uint64_t finalSceneHash);

    /// The header of a run about to start: build identity, seed, command line, screen, stores.
    [[nodiscard]] static Json Header(const AppOptions& options, const std::vector<std::string>& args);
    /// The content folder's hash: every file's path and bytes, in path order (16 hex digits).
    [[nodiscard]] static std::string ContentHash(const std::string& root);
    /// What makes two runs of the same inputs the same: {"version", "commit", "content"}.
    [[nodiscard]] static Json Identity();
    /// The files of the data directory now, by name ({"text": ...} or {"base64": ...}).
    [[nodiscard]] static Json Stores();
    /// A 64-bit hash (FNV-1a's step on 8-byte words), for the content folder and the final scene.
    [[nodiscard]] static uint64_t Hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);

    [[nodiscard]] std::size_t bytesWritten() const { return written_ + buffer_.size(); }

private:
    Recorder() = default;
    void Flush();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string buffer_;
    std::size_t written_ = 0;
    std::size_t sizeCap_ = 0;
    int framesSinceFlush_ = 0;
    Vector2 screen_;  ///< the screen size the replay has at this point
    bool capped_ = false;
};

}  // namespace engine
