/*
 * Checks what the stop calls of the effects service do to a channel's volume, loop flag, clip and
 * position. Clips of known length are run for simulated time, and checks on either side of an
 * expected end show when playback stops.
 */
#include "audio/AudioFixture.h"

using namespace tankrank;

namespace audio_testing {
namespace {

TEST_F(AudioFixture, StopSfxSilencesChannelOneUntilSettingsAreApplied) {
    LoadServices();
    auto& fx = *SoundEffectManager::Instance;
    auto clip = ClipOf(3);
    fx.SetSFX(clip);
    engine.RunSeconds(0.5);
    fx.StopSFX();
    EXPECT_FLOAT_EQ(Channel(1)->volume, 0.f);
    EXPECT_TRUE(Channel(1)->isPlaying());  // the clip runs on silently
    EXPECT_EQ(Channel(1)->clip, clip);

    fx.OnClickSound();
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Channel(1)->volume, 0.f);  // clicks too, for as long as it takes
    EXPECT_FLOAT_EQ(Channel(2)->volume, 0.5f);

    // Two toggles leave the switch as it was, but the second writes the volumes again, which lifts
    // the mute.
    AudioManager::Instance->ToggleSFX();
    AudioManager::Instance->ToggleSFX();
    EXPECT_FLOAT_EQ(Channel(1)->volume, 0.5f);
}

TEST_F(AudioFixture, StopLoopLetsThePassFinishWhileStopLoopSecondStopsAtOnce) {
    LoadServices();
    auto& fx = *SoundEffectManager::Instance;
    auto one = ClipOf(1);
    fx.LoopCasting(one);
    fx.LoopSecondSFX(one);
    EXPECT_TRUE(Channel(1)->loop);
    EXPECT_TRUE(Channel(2)->loop);
    engine.RunSeconds(1.5);  // half-way through the second pass
    ASSERT_TRUE(Channel(1)->isPlaying());
    EXPECT_NEAR(Channel(1)->time(), 0.5f, 0.02f);

    fx.StopLoop();
    fx.StopLoopSecondSFX();
    EXPECT_FALSE(Channel(1)->loop);
    EXPECT_FALSE(Channel(2)->loop);
    EXPECT_FALSE(Channel(2)->isPlaying());
    // The pass ends at 2 s: 1.5 + 0.45 = 1.95 is still inside it, 1.95 + 0.1 = 2.05 is past it.
    engine.RunSeconds(0.45);
    EXPECT_TRUE(Channel(1)->isPlaying());
    engine.RunSeconds(0.1);
    EXPECT_FALSE(Channel(1)->isPlaying());
}

TEST_F(AudioFixture, OneShotsKeepTheChannelsClipAndOverlap) {
    LoadServices();
    auto& fx = *SoundEffectManager::Instance;
    auto loop = ClipOf(2);
    fx.LoopThirdSFX(loop);
    fx.StopThirdSFX();
    EXPECT_FALSE(Channel(3)->isPlaying());
    EXPECT_TRUE(Channel(3)->loop);  // a plain stop keeps the flag
    fx.StopLoopThirdSFX();
    EXPECT_FALSE(Channel(3)->loop);

    // The 2 s clip is the channel's own; the click and fail sounds play over it without replacing
    // it or moving its position.
    fx.SetSFX(loop);
    fx.OnClickSound();
    fx.OnFailSound();
    EXPECT_EQ(Channel(1)->clip, loop);
    engine.RunSeconds(1.2);  // the 1-second one-shots are over, the clip is not
    EXPECT_TRUE(Channel(1)->isPlaying());
    EXPECT_NEAR(Channel(1)->time(), 1.2f, 0.02f);
}

}  // namespace
}  // namespace audio_testing
