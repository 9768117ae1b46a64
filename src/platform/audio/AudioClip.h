#pragma once
// A sound: a WAV or OGG file (or samples made in code), shared by every source that plays it.
// Its length is known with or without a sound device: from the decoded chunk when the mixer is
// open, otherwise from the file itself. Loading reads the file and its headers only: the mixer's
// chunk is decoded when the sound first plays on the open device, and a long OGG (music) is not
// decoded whole at all but streamed by the mixer's music player while it plays.
#include "platform/core/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name for Mix_Music

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip();
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Through the asset database (cached per path), e.g. AudioClip::Load("sounds/click.wav").
    /// nullptr, with a log line, when the file is missing or is not a sound.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    /// From a file on disk (.wav or .ogg, told apart by content), not cached. nullptr with `error`.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromFile(const std::string& fullPath, std::string& error);
    /// From the bytes of a WAV or OGG file. nullptr with `error`.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromBytes(std::string bytes, std::string name, std::string& error);
    /// A clip of 16-bit samples made in code (interleaved when channels is 2); `lengthSamples`
    /// counts sample frames. Silent when `samples` is empty.
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                                           int frequency, std::span<const int16_t> samples = {});

    /// Shown in logs and dumps: the file name, or the name given to Create.
    std::string name;

    /// Duration of one pass, in seconds.
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] int channels() const { return channels_; }

    /// Clips at least this long in OGG form are music: streamed, never decoded whole.
    static constexpr float kStreamFrom = 4.f;
    /// The mixer plays this clip from its music stream when the stream is free.
    [[nodiscard]] bool streamed() const { return ogg_ && length_ >= kStreamFrom; }

    /// The decoded chunk for the mixer that is open now, decoded on the first call; nullptr when
    /// no device is open or the data cannot be decoded (logged once).
    [[nodiscard]] Mix_Chunk* Chunk();
    /// The music stream over the clip's bytes for the mixer that is open now (streamed clips
    /// only); nullptr when no device is open or the data cannot be opened (logged once).
    [[nodiscard]] _Mix_Music* Music();

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* m) const;
    };

    std::string bytes_;  ///< the file as read (WAV or OGG); a music stream reads from it
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    bool ogg_ = false;
    // Declared after bytes_, so destroyed before it: the music stream reads the bytes until freed.
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk_;
    std::unique_ptr<_Mix_Music, MusicFree> music_;
    uint64_t chunkDevice_ = 0;  ///< device generation the chunk was decoded for (0: none tried)
    uint64_t musicDevice_ = 0;  ///< device generation the stream was opened for (0: none tried)
};

}  // namespace engine
