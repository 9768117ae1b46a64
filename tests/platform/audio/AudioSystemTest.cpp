#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileIO.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

/// The real mixer on SDL's disk driver for the length of a test, writing the mix to a file.
struct DiskMixer {
    testing::TempDir temp;
    std::string file = temp.File("mix.raw");
    bool open = false;
    DiskMixer() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        open = AudioSystem::OpenDevice();
    }
    ~DiskMixer() {
        AudioSystem::CloseDevice();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    /// Peak sample of what the mixer wrote so far.
    [[nodiscard]] int Peak() const {
        auto bytes = FileIO::ReadAll(file);
        int peak = 0;
        for (size_t i = 0; bytes && i + 1 < bytes->size(); i += 2) {
            int16_t s;
            std::memcpy(&s, bytes->data() + i, 2);
            peak = std::max(peak, std::abs(int(s)));
        }
        return peak;
    }
};

AudioSource* Speaker(const char* clip, float volume = 1) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = AudioClip::Load(clip);
    s->loop = true;
    s->volume = volume;
    return s;
}

void RunRealFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0 / 60);
        SDL_Delay(16);
    }
}

// Music is streamed, not decoded whole: the first piece takes the music stream, follows its
// source's volume and pause, and sounds in the mix; a second piece while the stream is taken
// still plays, from a channel; stopping hands the stream back.
TEST(AudioSystem, MusicStreamsAndASecondPiecePlaysFromAChannel) {
    DiskMixer mixer;
    ASSERT_TRUE(mixer.open) << "the disk audio driver did not open";
    {
        Engine engine;
        AudioSource* first = Speaker("sounds/stage_music.ogg", 0.5f);
        ASSERT_TRUE(first->clip && first->clip->streamed());
        EXPECT_FALSE(AudioClip::Load("sounds/click.wav")->streamed());
        first->Play();
        RunRealFrames(engine, 20);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
        EXPECT_GT(mixer.Peak(), 1000) << "the streamed music is not in the mix";

        first->Pause();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_PausedMusic(), 1);
        first->UnPause();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_PausedMusic(), 0);

        AudioSource* second = Speaker("sounds/home_music.ogg");
        second->Play();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(-1), 1);
        EXPECT_TRUE(second->isPlaying());

        first->Stop();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        first->Play();  // the stream is free again
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "an engine's end halts its music";
}

}  // namespace
}  // namespace engine
