/*
 * Tests the small components that play, time or create something on their own objects. The timed
 * tests slow the game clock with timeScale, which tells waiting in game time from waiting in frame
 * time, and look for the object by name just before and just after the expected moment. The others
 * check what happens without a template and with the effects switch off.
 */
#include "audio/AudioEffect.h"
#include "audio/AudioFixture.h"
#include "audio/DestroyOnAudioFinishPlaying.h"
#include "audio/InstantiateUtil.h"
#include "audio/TestSFX.h"
#include "platform/core/GameObject.h"

using namespace tankrank;

namespace audio_testing {
namespace {

TEST_F(AudioFixture, TestSfxReplacesALoopingClipKeepsTheFlagAndLeavesAfterTheClipInGameTime) {
    LoadServices();
    auto& fx = *SoundEffectManager::Instance;
    // Sets the loop flag on channel 3 beforehand, so the test can see that the clip is swapped
    // while the flag stays.
    fx.LoopThirdSFX(ClipOf(1));
    engine::Time::timeScale = 0.5f;

    auto two = ClipOf(2);
    engine::GameObject* go = engine::GameObject::Create("Test");
    go->AddComponent<InstantiateUtil>()->clip = two;
    go->AddComponent<TestSFX>();
    engine.Frame(1.0 / 60);  // Start
    EXPECT_EQ(Channel(3)->clip, two);
    EXPECT_TRUE(Channel(3)->isPlaying());
    EXPECT_TRUE(Channel(3)->loop);

    // 2 s of game time at half speed: 4 s of frames.
    engine.RunSeconds(3.9);
    // 3.9 s of frames make 1.95 s of game time, just short of the clip's 2 s; the next 0.2 s bring
    // it to 2.05 s.
    EXPECT_EQ(engine::GameObject::Find("Test"), go);
    engine.RunSeconds(0.2);
    EXPECT_EQ(engine::GameObject::Find("Test"), nullptr);
    EXPECT_TRUE(Channel(3)->isPlaying());  // still looping the new clip
}

TEST_F(AudioFixture, DestroyOnAudioFinishPlayingWaitsTheClipInGameTime) {
    engine::Time::timeScale = 0.25f;
    engine::GameObject* go = engine::GameObject::Create("Puff");
    // Kept inactive until the clip is assigned, so that the source already has it when activation
    // makes it play.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = ClipOf(1.5f);
    go->AddComponent<DestroyOnAudioFinishPlaying>();
    go->SetActive(true);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());  // played on awake by the source itself

    // At quarter speed 5.9 s of frames give 1.475 s, and 6.1 s give 1.525 s, on either side of the
    // 1.5 s clip.
    engine.RunSeconds(5.9);  // 1.5 s of game time is 6 s of frames
    EXPECT_EQ(engine::GameObject::Find("Puff"), go);
    engine.RunSeconds(0.2);
    EXPECT_EQ(engine::GameObject::Find("Puff"), nullptr);
}

TEST_F(AudioFixture, InstantiateDoesNothingWithoutATemplate) {
    engine::GameObject* go = engine::GameObject::Create("Spawner");
    auto* util = go->AddComponent<InstantiateUtil>();
    // Counted after the spawner exists, so only objects made by the two calls could change the
    // number. The empty log shows that they also return without a warning.
    size_t before = engine.Objects().size();
    util->InstantiateObject();
    util->InstantiateObjectRT();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.Objects().size(), before);
    EXPECT_TRUE(log.Lines().empty());
}

// The launcher's own effect player follows the stored effects switch like the effect channels.
TEST_F(AudioFixture, LauncherEffectsAreSilentWhileTheStoredEffectsSwitchIsOff) {
    engine::Prefs::SetInt("SfxEnabled", 0);
    LoadServices();
    engine::GameObject* go = engine::GameObject::Create("LauncherAudio");
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* effect = go->AddComponent<AudioEffect>();
    effect->clipLaunch = ClipOf(1);
    engine.Frame(1.0 / 60);
    effect->LaunchClip();
    // With the switch off the source is not started at all, whereas the effect channels do play,
    // at volume 0.
    EXPECT_FALSE(source->isPlaying());
    AudioManager::Instance->ToggleSFX();  // on again
    effect->LaunchClip();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace audio_testing
