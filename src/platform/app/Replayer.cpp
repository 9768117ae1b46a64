/*
 * Plays a recorded run back in place of the real inputs and the outside world. Open loads the
 * recording, refuses one made by a different build or content, lays its stores out in a data
 * folder and then installs three global hooks. From there BeginFrame picks the frame, the input
 * hook hands over that frame's events, and the answer hook takes answers from the front of each
 * source's queue. CheckEnd, called once the run has quit, compares the outcome with the recording.
 * The destructor removes the hooks, so the Replayer must live as long as the run.
 */
#include "platform/app/Replayer.h"

#include "platform/app/Recorder.h"
#include "platform/input/Input.h"
#include "platform/io/OutsideWorld.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

// A missing or non-string field reads as "(none)", so it counts as a difference and still prints
// sensibly in the message.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string("(none)");
}

/// The first way in which the recording's build differs from this one, or empty.
std::string IdentityDifference(const Json& recorded) {
    // Content is compared first, then version, then commit; the first mismatch is the one
    // reported.
    const Json here = Recorder::Identity();
    if (Text(recorded, "content") != Text(here, "content"))
        return fmt::format("it was recorded with other content (content hash {}, here {})", Text(recorded, "content"),
                           Text(here, "content"));
    if (Text(recorded, "version") != Text(here, "version"))
        return fmt::format("it was recorded by version {} (this is {})", Text(recorded, "version"),
                           Text(here, "version"));
    if (Text(recorded, "commit") != Text(here, "commit"))
        return fmt::format("it was recorded by the build of commit {} (this is {})", Text(recorded, "commit"),
                           Text(here, "commit"));
    return {};
}

bool WritePrivate(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing first pushes out buffered bytes, so the test below also sees a write that fails at
    // the last moment, such as on a full disk.
    out.close();
    return bool(out) && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0;
}

}  // namespace

std::unique_ptr<Replayer> Replayer::Open(const std::string& path, const std::optional<std::string>& dataDir,
                                         std::string& error) {
    // Each early return below destroys this object, and its destructor deletes the scratch folder
    // if one was made.
    std::unique_ptr<Replayer> r(new Replayer());
    std::optional<Recording> loaded = Recording::Load(path, error);
    if (!loaded) return nullptr;
    r->recording_ = std::move(*loaded);
    const Json& h = r->recording_.header;
    // The key must be known to exist first: operator[] on a const Json may not be used with a
    // missing key.
    if (!h.contains("format") || h["format"] != 1)
        return error = path + " is a recording of a format this build does not read", nullptr;
    if (std::string why = IdentityDifference(h); !why.empty())
        return error = fmt::format("cannot replay {}: {}", path, why), nullptr;

    std::error_code ec;
    if (dataDir) {
        // The recorded stores go there: never over a folder that holds anything already.
        if (fs::exists(*dataDir, ec) && !fs::is_empty(*dataDir, ec))
            return error = fmt::format(
                       "--data-dir {} is not empty: a replay lays the recorded stores out in an empty "
                       "or new folder",
                       *dataDir),
                   nullptr;
        fs::create_directories(*dataDir, ec);
        r->dataDir_ = *dataDir;
    } else {
        // mkdtemp writes the chosen name over the X's, so the pattern afterwards is the real path.
        // scratch_ is set only once the folder exists; a folder named by the caller is never
        // deleted.
        std::string pattern = (fs::temp_directory_path(ec) / "tankrank-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return error = "cannot make a scratch folder for the replay", nullptr;
        r->dataDir_ = pattern;
        r->scratch_ = true;
    }
    if (auto stores = h.find("stores"); stores != h.end() && stores->is_object()) {
        for (auto& [name, value] : stores->items()) {
            std::optional<std::string> bytes = Recording::StoreBytes(value);
            // The name becomes a file directly inside the data folder; a slash or a dot name would
            // point elsewhere.
            if (!bytes || name.find('/') != std::string::npos || name == "." || name == "..")
                return error = fmt::format("{}: the recorded store '{}' is damaged", path, name), nullptr;
            if (!WritePrivate((fs::path(r->dataDir_) / name).string(), *bytes))
                return error = fmt::format("cannot lay out the recorded store '{}' in {}", name, r->dataDir_), nullptr;
        }
    }

    // The hooks hold this plain pointer. It stays valid when the unique_ptr is moved, as the
    // object itself does not move.
    Replayer* self = r.get();
    Input::frameTap = [self](std::vector<InputEvent>& inputs) {
        // The recorded inputs take the place of anything that arrived some other way.
        inputs.clear();
        // Outside the recorded frames the game gets no input at all.
        if (self->frame_ < 0 || self->frame_ >= self->frameCount()) return;
        const Recording::Frame& f = self->recording_.frames[std::size_t(self->frame_)];
        for (uint32_t k = 0; k < f.eventCount; ++k) inputs.push_back(self->recording_.events[f.firstEvent + k]);
    };
    OutsideWorld::replay = [self](OutsideWorld::Source source, std::span<unsigned char> answer) {
        auto& queue = self->recording_.answers[std::size_t(source)];
        // An answer of another size means the run has left the recorded path. It is noted for
        // CheckEnd and the queue is left untouched.
        if (queue.empty() || queue.front().size() != answer.size()) {
            self->answersRanOut_ = true;
            return false;
        }
        std::memcpy(answer.data(), queue.front().data(), answer.size());
        queue.pop_front();
        return true;
    };
    // Looks without taking, so asking does not use up an answer.
    OutsideWorld::replayHolds = [self](OutsideWorld::Source source) {
        return !self->recording_.answers[std::size_t(source)].empty();
    };
    return r;
}

Replayer::~Replayer() {
    Input::frameTap = nullptr;
    OutsideWorld::replay = nullptr;
    OutsideWorld::replayHolds = nullptr;
    if (scratch_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

// Must come before the frame's inputs are taken, since the input hook reads frame_. An index
// outside the recording gives a step of 0.
double Replayer::BeginFrame(int64_t index) {
    frame_ = index;
    return index >= 0 && index < frameCount() ? recording_.frames[std::size_t(index)].timeStep : 0.0;
}

bool Replayer::CheckEnd(uint64_t finalSceneHash) {
    bool same = true;
    // Parse sets the hash and `complete` together, so a loaded recording that was cut short has no
    // hash to compare and passes this check.
    if (recording_.finalSceneHash && *recording_.finalSceneHash != finalSceneHash) {
        std::fprintf(stderr, "tankrank: the replay's final scene differs from the recorded run's\n");
        same = false;
    }
    // Answers nobody asked for: three recorded and two used leaves 1, reported as "less". If a
    // request also went unanswered, "more" is reported instead.
    std::size_t left = 0;
    for (const auto& q : recording_.answers) left += q.size();
    // A run cut short (a crash) never reached its quit sequence, whose clock readings the replay's
    // own quit then asks for: only a whole recording is held to its answers.
    if (recording_.complete && (answersRanOut_ || left > 0)) {
        std::fprintf(stderr, "tankrank: the replay asked the clock or the system %s than the recorded run did\n",
                     answersRanOut_ ? "more" : "less");
        same = false;
    }
    if (same && recording_.complete)
        std::fprintf(stderr, "tankrank: replayed %lld frames; the final scene is the recorded run's\n",
                     static_cast<long long>(frameCount()));
    return same;
}

}  // namespace engine
