#pragma once
// A sound: a WAV or OGG file (or samples made in code), shared by every source that plays it.
// Its length is known with or without a sound device: from the decoded chunk when the mixer is
// open, otherwise from the file itself. The mixer's chunk is decoded lazily for the open device.
#include "platform/core/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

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

    /// The decoded chunk for the mixer that is open now; nullptr when no device is open or the
    /// data cannot be decoded (logged once).
    [[nodiscard]] Mix_Chunk* Chunk();

private:
    std::string bytes_;  ///< the file as read (WAV or OGG)
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    uint64_t chunkDevice_ = 0;  ///< device generation the chunk was decoded for
};

}  // namespace engine
