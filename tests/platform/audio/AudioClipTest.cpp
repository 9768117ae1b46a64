/*
 * Loads the game's sounds twice over, once from the files alone and once with the mixer running,
 * and checks that both ways give the same length. The parameterized cases need the audio device
 * closed. The mixer test records its lengths before it opens the device, then loads the same files
 * again and compares. The last test uses no files: it makes a clip from a sample count and feeds
 * in bytes that must be refused.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include "platform/data/AssetDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// One expected clip: a file name below the sounds folder and the range, ends included, its length
// in seconds must fall in.
struct ClipLength {
    const char* file;
    float minSeconds;
    float maxSeconds;
};

// GoogleTest finds this overload by argument type, so a failing case shows its file name instead
// of raw struct bytes.
void PrintTo(const ClipLength& c, std::ostream* os) { *os << c.file; }

class GameClips : public ::testing::TestWithParam<ClipLength> {};

// Every clip the game names loads without a sound device and knows its length, WAV and OGG alike.
TEST_P(GameClips, LoadWithoutADeviceAndKnowTheirLength) {
    ASSERT_FALSE(AudioSystem::deviceOpen());
    const ClipLength& c = GetParam();
    std::string error;
    auto clip = AudioClip::FromFile(std::string(TANKRANK_SOURCE_ASSETS) + "/sounds/" + c.file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    AudioClip, GameClips,
    ::testing::Values(ClipLength{"click.wav", 0.02f, 0.2f}, ClipLength{"victory.wav", 0.8f, 3.f},
                      ClipLength{"fail.wav", 0.8f, 3.f}, ClipLength{"red_alert_loop.wav", 0.3f, 2.f},
                      ClipLength{"quick_time_loop.wav", 0.3f, 2.f}, ClipLength{"launch.wav", 0.1f, 1.f},
                      ClipLength{"impact.wav", 0.1f, 1.f}, ClipLength{"explosion.wav", 0.5f, 1.5f},
                      ClipLength{"animal_hit.wav", 0.1f, 0.6f}, ClipLength{"fire.wav", 0.05f, 0.5f},
                      ClipLength{"hit.wav", 0.05f, 0.5f}, ClipLength{"box_open.wav", 0.1f, 0.8f},
                      ClipLength{"loot.wav", 0.2f, 1.f}, ClipLength{"shield_break.wav", 0.1f, 1.f},
                      ClipLength{"home_music.ogg", 8.f, 16.f}, ClipLength{"stage_music.ogg", 8.f, 16.f},
                      ClipLength{"stage_music_2.ogg", 8.f, 16.f}, ClipLength{"stage_music_3.ogg", 8.f, 16.f}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores in case names, so "click.wav"
        // becomes "click_wav".
        std::string n = test.param.file;
        std::replace(n.begin(), n.end(), '.', '_');
        return n;
    });

// With a device open the mixer decodes every clip, and its length agrees with the file's.
TEST(AudioClip, TheMixerDecodesEveryGameClipToTheSameLength) {
    testing::TempDir temp;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", temp.File("mix.raw").c_str(), 1);
    // Lengths found while the device is still closed, keyed by file name for the second pass.
    std::vector<std::pair<std::string, float>> before;
    for (const std::string& file : AssetDatabase::ListFolder("sounds")) {
        std::string error;
        auto clip = AudioClip::FromFile(AssetDatabase::FullPath("sounds/" + file), error);
        ASSERT_TRUE(clip) << error;
        before.emplace_back(file, clip->length());
    }
    // Matches the 18 rows of the parameterized suite, so a sound added to the folder must be
    // counted here too.
    ASSERT_EQ(before.size(), 18u);
    ASSERT_TRUE(AudioSystem::OpenDevice());
    for (auto& [file, length] : before) {
        std::string error;
        auto clip = AudioClip::FromFile(AssetDatabase::FullPath("sounds/" + file), error);
        ASSERT_TRUE(clip) << file << ": " << error;
        EXPECT_TRUE(clip->Chunk()) << file;
        EXPECT_NEAR(clip->length(), length, 0.002f) << file;
    }
    AudioSystem::CloseDevice();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioClip, LengthOfSamplesMadeInCode) {
    // 33075 samples at 22050 per second last 1.5 seconds; the two channels do not halve that.
    auto clip = AudioClip::Create("beep", 33075, 2, 22050);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    std::string error;
    EXPECT_FALSE(AudioClip::FromBytes("RIFF\x10\0\0\0WAVEjunk", "broken", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioClip::FromBytes("<svg/>", "picture", error));
    // The same string still held the previous failure's text, so an exact match shows that the
    // message is replaced, not appended to.
    EXPECT_EQ(error, "not a WAV or OGG sound");
}

}  // namespace
}  // namespace engine
