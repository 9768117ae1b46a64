#pragma once
// Plays a recording back: the recorded stores in a scratch data directory, then per frame the
// recorded time step and inputs (in place of the window's and the script's), and every outside
// answer (clock, seed material, random bytes) as recorded. A recording from another build or other
// content is refused, naming the difference.
#include "platform/app/Recording.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Replayer {
public:
    /// Reads `path`, checks it against this build and lays its stores out in `dataDir` (which must
    /// be empty or new) or in a fresh scratch folder. nullptr with `error` on any refusal.
    [[nodiscard]] static std::unique_ptr<Replayer> Open(const std::string& path,
                                                        const std::optional<std::string>& dataDir, std::string& error);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    [[nodiscard]] const Recording& recording() const { return recording_; }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
    [[nodiscard]] int64_t frameCount() const { return int64_t(recording_.frames.size()); }
    /// Frame `index` (from 0) begins: its inputs are what the engine takes next; its time step.
    [[nodiscard]] double BeginFrame(int64_t index);
    /// The replay has quit: false (and a line on standard error) when its final scene differs from
    /// the recording's, or when the run asked the outside world more or less than recorded.
    bool CheckEnd(uint64_t finalSceneHash);

private:
    Replayer() = default;

    Recording recording_;
    std::string dataDir_;
    bool scratch_ = false;  ///< dataDir_ is ours: removed at the end
    int64_t frame_ = -1;
    bool answersRanOut_ = false;
};

}  // namespace engine
