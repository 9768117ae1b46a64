/*
 * Turns WAV or OGG bytes, or samples made in code, into a clip whose length, rate and channel
 * count are known without a mixer. FromFile reads the file and hands its bytes to FromBytes, which
 * picks a header reader by the leading tags; Create wraps raw samples in a WAV header, so either
 * way the clip holds a file image in bytes_. Chunk and Music later give that image to SDL_mixer on
 * demand and keep the result for one device generation. An open music stream reads bytes_ in
 * place, so the string must not change after loading.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeList.h"
#include "platform/data/AssetDatabase.h"
#include "platform/io/FileIO.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine {

// Registers sounds with the asset database so that `std::shared_ptr<AudioClip>` fields load from
// paths in scene files ("sounds/click.wav").
ENGINE_CUSTOM_TYPE_REGISTRAR(AudioClip) {
    // The clip is handed over as the base type Asset; Load casts it back.
    AssetDatabase::RegisterLoader(typeid(AudioClip), [](const std::string& fullPath, std::string& error) {
        return std::static_pointer_cast<Asset>(AudioClip::FromFile(fullPath, error));
    });
}

namespace {

// The top byte is widened before its shift, because p[3] << 24 would overflow a signed int from
// 0x80 on. The bytes 44 AC 00 00 (hex) give 68 + 44032 = 44100. The caller must ensure that four
// bytes can be read.
uint32_t ReadLe32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t ReadLe64(const unsigned char* p) { return ReadLe32(p) | (uint64_t(ReadLe32(p + 4)) << 32); }

struct Header {
    float length = 0;
    int frequency = 0;
    int channels = 0;
};

/// A WAV file's length by decoding it (SDL's decoder needs no device).
bool ReadWav(const std::string& bytes, Header& h, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The argument 1 makes SDL close rw itself, on failure too, so no path here frees it.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = std::string("broken WAV data: ") + SDL_GetError();
        return false;
    }
    // Only the decoded size and the format are needed from here on; the clip keeps the undecoded
    // file bytes.
    SDL_FreeWAV(buf);
    int bytesPerSample = SDL_AUDIO_BITSIZE(spec.format) / 8;
    if (spec.freq <= 0 || spec.channels == 0 || bytesPerSample <= 0) {
        error = "WAV data without a sample format";
        return false;
    }
    h.frequency = spec.freq;
    h.channels = spec.channels;
    // Data bytes divided by bytes per second: 176400 bytes of 16-bit stereo at 44100 Hz make
    // 176400 / (44100 * 2 * 2) = 1 second.
    h.length = float(double(len) / (double(spec.freq) * spec.channels * bytesPerSample));
    return true;
}

/// An Ogg Vorbis file's length from its headers: the rate in the identification header and the
/// sample count (granule position) of the last page.
bool ReadOgg(const std::string& bytes, Header& h, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    static constexpr char kIdent[] = "\x01vorbis";
    size_t ident = bytes.find(std::string_view(kIdent, 7));
    // The fields read below end at offset 15 from the tag (channels at 11, rate at 12 to 15), so
    // 16 bytes must be present.
    if (ident == std::string::npos || ident + 16 > bytes.size()) {
        error = "OGG data without a Vorbis stream";
        return false;
    }
    h.channels = p[ident + 11];
    h.frequency = int(ReadLe32(p + ident + 12));
    size_t last = bytes.rfind("OggS");
    // The sample position takes 8 bytes at offset 6 of the page header, hence the 14. A rate above
    // the int range turns negative and is refused here too.
    if (h.channels == 0 || h.frequency <= 0 || last == std::string::npos || last + 14 > bytes.size()) {
        error = "broken OGG headers";
        return false;
    }
    uint64_t granule = ReadLe64(p + last + 6);
    // All ones is Ogg's mark for a page on which no packet ends, so it is no position; zero would
    // give a clip without length.
    if (granule == ~uint64_t(0) || granule == 0) {
        error = "OGG data without a final sample position";
        return false;
    }
    // A final position of 132300 at 44100 Hz gives 3 seconds, which is below kStreamFrom, so such
    // a clip plays from a decoded chunk.
    h.length = float(double(granule) / h.frequency);
    return true;
}

// Appends the low n bytes of v, lowest first: v = 16 with n = 2 adds 10 00 (hex). n must not
// exceed 4, the width of v.
void AppendLe(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() = default;

void AudioClip::ChunkFree::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void AudioClip::MusicFree::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    std::string error;
    auto clip = std::dynamic_pointer_cast<AudioClip>(AssetDatabase::LoadAsset(assetPath, typeid(AudioClip), error));
    // The cast also yields null for an asset of another type; the error may then be empty, which
    // is why the log has its own text for it.
    if (!clip) Log::Warning("sound '{}' not loaded: {}", assetPath, error.empty() ? "not a sound" : error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& fullPath, std::string& error) {
    auto bytes = FileIO::ReadAll(fullPath);
    if (!bytes) {
        error = "cannot read '" + fullPath + "'";
        return nullptr;
    }
    // The name is the file name without folder and extension: "sounds/click.wav" becomes "click".
    auto clip = FromBytes(std::move(*bytes), std::filesystem::path(fullPath).stem().string(), error);
    if (!clip) error = "'" + fullPath + "': " + error;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, std::string name, std::string& error) {
    Header h;
    bool ok = false;
    // The size is checked first so that both tags lie inside the data; shorter input ends in the
    // error branch.
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        ok = ReadWav(bytes, h, error);
    } else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        ok = ReadOgg(bytes, h, error);
    } else {
        error = "not a WAV or OGG sound";
    }
    if (!ok) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->bytes_ = std::move(bytes);
    clip->name = std::move(name);
    clip->length_ = h.length;
    clip->frequency_ = h.frequency;
    clip->channels_ = h.channels;
    // Tests the member, because the parameter has been moved from by now.
    clip->ogg_ = clip->bytes_.compare(0, 4, "OggS") == 0;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::span<const int16_t> samples) {
    // Arguments out of range are clamped, not refused: 5 channels become 2, and a frequency of 0
    // becomes 1, which keeps the length division below from dividing by zero.
    lengthSamples = std::max(lengthSamples, 0);
    channels = std::clamp(channels, 1, 2);
    frequency = std::max(frequency, 1);
    uint32_t dataBytes = uint32_t(lengthSamples) * uint32_t(channels) * 2;
    std::string wav;
    wav.reserve(44 + dataBytes);
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 100 stereo frames are 400 data bytes in a
    // 444-byte image, and 436 is written here.
    AppendLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    AppendLe(wav, 16, 4);
    AppendLe(wav, 1, 2);  // PCM
    AppendLe(wav, uint32_t(channels), 2);
    AppendLe(wav, uint32_t(frequency), 4);
    AppendLe(wav, uint32_t(frequency * channels * 2), 4);
    AppendLe(wav, uint32_t(channels * 2), 2);
    AppendLe(wav, 16, 2);
    wav += "data";
    AppendLe(wav, dataBytes, 4);
    size_t headerSize = wav.size();
    wav.resize(headerSize + dataBytes, '\0');
    // Surplus samples are dropped; when there are too few, the zeros from the resize remain and
    // sound as silence.
    size_t copy = std::min<size_t>(samples.size() * 2, dataBytes);
    if (copy) std::memcpy(wav.data() + headerSize, samples.data(), copy);  // little-endian host

    // ogg_ keeps its default of false, so a clip made here is never streamed, however long it is.
    auto clip = std::make_shared<AudioClip>();
    clip->bytes_ = std::move(wav);
    clip->name = std::move(name);
    clip->length_ = float(double(lengthSamples) / frequency);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    return clip;
}

Mix_Chunk* AudioClip::Chunk() {
    if (!AudioSystem::deviceOpen()) return nullptr;
    uint64_t device = AudioSystem::deviceGeneration();
    // This can be null: a failed attempt on the same device is remembered too, so broken data is
    // not decoded and logged again on each call.
    if (chunkDevice_ == device) return chunk_.get();
    chunk_.reset();
    chunkDevice_ = device;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    chunk_.reset(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk_) {
        Log::Warning("sound '{}' cannot be decoded: {}", assetPath.empty() ? name : assetPath, Mix_GetError());
        return nullptr;
    }
    int freq = 0, chans = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &chans) && freq > 0 && chans > 0) {
        int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
        // The chunk is in the mixer's output format, so its size is divided by the mixer's rate,
        // channels and sample size, not by those of the file. The result replaces the length taken
        // from the header.
        length_ = float(double(chunk_->alen) / (double(freq) * chans * bytesPerSample));
    }
    return chunk_.get();
}

_Mix_Music* AudioClip::Music() {
    if (!streamed() || !AudioSystem::deviceOpen()) return nullptr;
    uint64_t device = AudioSystem::deviceGeneration();
    if (musicDevice_ == device) return music_.get();
    music_.reset();
    // Set before the stream is opened, so that a failure also counts as tried for this device.
    musicDevice_ = device;
    // The stream reads the clip's bytes while it plays; it frees its reader with itself.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    music_.reset(rw ? Mix_LoadMUSType_RW(rw, MUS_OGG, 1) : nullptr);
    if (!music_)
        Log::Warning("sound '{}' cannot be streamed: {}", assetPath.empty() ? name : assetPath, Mix_GetError());
    return music_.get();
}

}  // namespace engine
