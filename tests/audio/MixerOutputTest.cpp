// The real mixer, on SDL's disk driver: what the effect channels write to the output file with
// the effects switch on and off. The file is raw s16le stereo at 44.1 kHz, written in real time.
#include "audio/AudioFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/io/FileIO.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace tankrank;

namespace audio_testing {
namespace {

struct Levels {
    size_t samples = 0;
    int peak = 0;
    double rms = 0;
};

Levels Measure(const std::string& path) {
    Levels l;
    auto bytes = engine::FileIO::ReadAll(path);
    if (!bytes) return l;
    l.samples = bytes->size() / 2;
    double sum = 0;
    for (size_t i = 0; i < l.samples; ++i) {
        int16_t s;
        std::memcpy(&s, bytes->data() + 2 * i, 2);
        l.peak = std::max(l.peak, std::abs(int(s)));
        sum += double(s) * s;
    }
    if (l.samples) l.rms = std::sqrt(sum / double(l.samples));
    return l;
}

/// Runs the services with a loop and a click on channel 1 for about half a second of real time,
/// the mix going to `file`.
Levels PlayThroughDisk(const std::string& file, bool effectsOn) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Levels out;
    {
        engine::testing::TempDir dataDir;
        PrefsInTemp prefs(dataDir);
        engine::Prefs::SetInt("SfxEnabled", effectsOn ? 1 : 0);
        if (!engine::AudioSystem::OpenDevice()) {
            ADD_FAILURE() << "the disk audio driver did not open";
            return out;
        }
        {
            engine::Engine engine;
            EXPECT_TRUE(engine.LoadSceneNow("services"));
            engine.Frame(1.0 / 60);
            BackgroundMusicManager::Instance->bgmAudioSource->Stop();  // effects only
            auto tone = engine::AudioClip::Load("sounds/tone.wav");
            SoundEffectManager::Instance->LoopCasting(tone);
            SoundEffectManager::Instance->OnClickSound();
            for (int i = 0; i < 30; ++i) {
                engine.Frame(1.0 / 60);
                SDL_Delay(16);
            }
        }
        engine::AudioSystem::CloseDevice();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return Measure(file);
}

TEST(MixerOutput, EffectsSoundWhenOnAndAreSilentWhenOff) {
    AudioAssets assets;
    engine::testing::TempDir temp;
    Levels on = PlayThroughDisk(temp.File("on.raw"), true);
    Levels off = PlayThroughDisk(temp.File("off.raw"), false);

    ASSERT_GT(on.samples, 44100u / 10) << "the mixer wrote less than 0.1 s";
    ASSERT_GT(off.samples, 44100u / 10);
    // The tone peaks near -3 dB; at the effects volume of 0.5 the mix peaks near half of that.
    EXPECT_GT(on.peak, 8000);
    EXPECT_GT(on.rms, 2000);
    EXPECT_EQ(off.peak, 0);
}

}  // namespace
}  // namespace audio_testing
