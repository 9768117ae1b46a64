#pragma once
// A recorded run, as read back from its file: the header (build identity, content hash, seed,
// command line, screen, the data directory's stores at start), then for every frame the time
// step the engine applied and the inputs it took, and in between each answer the outside world
// gave (clock readings, seed material, random bytes).
//
// The file: a text line "tankrank recording 1", the header as one line of JSON, then binary
// records (little-endian): 'F' f64 time step (a frame begins); 'E' kind and fields (an input of
// the current frame); 'A' source, length, bytes (an outside answer); 'Z' frame count, final scene
// hash (the end, written at quit). A file cut short (a crash) reads up to its last whole record.
// `tankrank --print-recording FILE` lists it.
#include "platform/core/Json.h"
#include "platform/input/InputEvent.h"
#include "platform/io/OutsideWorld.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Recording {
public:
    static constexpr const char* kMagic = "tankrank recording 1";

    struct Frame {
        double timeStep = 0;      ///< real seconds, as handed to Engine::Frame
        uint32_t firstEvent = 0;  ///< into events
        uint32_t eventCount = 0;
    };

    Json header;
    std::vector<Frame> frames;
    std::vector<InputEvent> events;
    /// The outside answers of each source, in the order they were given.
    std::array<std::deque<std::string>, OutsideWorld::kSources + 1> answers;
    std::size_t answerCount = 0;
    /// The end record, when the run ended cleanly.
    std::optional<uint64_t> finalSceneHash;
    bool complete = false;  ///< the end record was there

    /// Reads a file; nullopt with `error` when it is not a recording or is damaged before its
    /// first frame.
    [[nodiscard]] static std::optional<Recording> Load(const std::string& path, std::string& error);
    /// The same from the file's bytes; `name` is what messages call it.
    [[nodiscard]] static std::optional<Recording> Parse(const std::string& data, const std::string& name,
                                                        std::string& error);
    /// The file's bytes for this recording (the outside answers after the frames, by source).
    [[nodiscard]] std::string Encode() const;
    /// The recording as text: the header (stores by size) and one line per frame.
    void Print(std::FILE* out) const;

    // ---- encoding, shared with the writer ----
    enum Record : unsigned char { FrameRecord = 'F', EventRecord = 'E', AnswerRecord = 'A', EndRecord = 'Z' };
    static void AppendEvent(std::string& out, const InputEvent& e);
    static void AppendAnswer(std::string& out, OutsideWorld::Source source, const unsigned char* data,
                             std::size_t size);
    static void AppendFrame(std::string& out, double timeStep);
    static void AppendEnd(std::string& out, uint64_t frames, uint64_t sceneHash);
    /// A stored file's bytes as the header keeps them: {"text": ...} for UTF-8, else {"base64": ...}.
    [[nodiscard]] static Json StoreValue(const std::string& bytes);
    /// Back to the bytes; nullopt for a damaged entry.
    [[nodiscard]] static std::optional<std::string> StoreBytes(const Json& value);
    /// One input as a short text ("down 0 (270, 480)").
    [[nodiscard]] static std::string Describe(const InputEvent& e);
};

}  // namespace engine
