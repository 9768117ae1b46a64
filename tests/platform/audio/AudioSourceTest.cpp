/*
 * Checks when a source counts as playing and how far into its clip it is, by letting time pass
 * through an engine's frames and then reading the source. Each test makes its own Engine before
 * any object, and builds clips of exact lengths in code so that the expected times can be worked
 * out by hand.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500.
std::shared_ptr<AudioClip> ClipOf(float seconds) { return AudioClip::Create("clip", int(seconds * 1000), 1, 1000); }

AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
}

// Sounds run in real time, like the mixer: a slowed game does not stretch them.
TEST(AudioSource, APassLastsTheClipsLengthInRealTime) {
    Engine engine;
    // At this scale half a second of real time is only 0.05 s of game time, so a source on the
    // game clock would fail the checks below.
    Time::timeScale = 0.1f;
    AudioSource* s = MakeSource(ClipOf(1));
    s->Play();
    engine.RunSeconds(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    // Now 0.99 s in, just short of the end; the next 0.02 s carries it to 1.01 s.
    engine.RunSeconds(0.49);
    EXPECT_TRUE(s->isPlaying());
    engine.RunSeconds(0.02);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST(AudioSource, PlayRestartsPauseHoldsAndANewClipStopsTheOld) {
    Engine engine;
    AudioSource* s = MakeSource(ClipOf(1), true);
    s->Play();
    engine.RunSeconds(1.25);
    EXPECT_NEAR(s->time(), 0.25f, 0.02f);  // looped once
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    engine.RunSeconds(0.5);
    s->Pause();
    engine.RunSeconds(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    s->clip = ClipOf(3);
    // The swap is checked after a frame has run, not straight after the assignment.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndEndOnTheirOwn) {
    Engine engine;
    AudioSource* s = MakeSource(nullptr);
    s->PlayOneShot(ClipOf(0.5f), 0.5f);
    engine.RunSeconds(0.25);
    s->PlayOneShot(ClipOf(0.5f));
    EXPECT_EQ(s->clip, nullptr);
    // Now at 0.65 s: the first shot ended at 0.5 s, the second runs from 0.25 s to 0.75 s. The
    // 0.15 s that follows passes that end too.
    engine.RunSeconds(0.4);
    EXPECT_TRUE(s->isPlaying());  // the second is still sounding
    engine.RunSeconds(0.15);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(ClipOf(1));
    s->Stop();  // stops one-shots too
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PlaysOnAwakeStopsWhenDisabledAndCopiesPlayNothing) {
    Engine engine;
    GameObject* go = GameObject::Create("Speaker");
    // Inactive while the component is added, so that it does not wake before its clip is set.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = ClipOf(1);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    GameObject* copy = Instantiate(*go);
    copy->SetActive(false);
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, s->clip);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace engine
