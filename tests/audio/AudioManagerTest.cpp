/*
 * Checks how the stored switches and the toggles reach the volumes of the music source and the
 * three effect channels, and that the services outlive a second scene load. Stored values are
 * written before LoadServices, so they are in place when the services start. The temporary
 * preference store keeps one test's keys from reaching the next.
 */
#include "audio/AudioFixture.h"

#include "platform/core/GameObject.h"

#include <optional>

using namespace tankrank;

namespace audio_testing {
namespace {

struct SwitchCase {
    const char* name;
    std::optional<int> bgmStored;  ///< nullopt: key missing
    std::optional<int> sfxStored;
    float musicVolume;
    float effectVolume;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class AudioManagerSwitches : public AudioFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AudioManagerSwitches, StoredSwitchesSetTheChannelVolumes) {
    const SwitchCase& c = GetParam();
    if (c.bgmStored) engine::Prefs::SetInt("BgmEnabled", *c.bgmStored);
    if (c.sfxStored) engine::Prefs::SetInt("SfxEnabled", *c.sfxStored);
    LoadServices();

    auto& m = *AudioManager::Instance;
    // The expected switch is derived from the expected volume: a row with volume 0 expects it off.
    EXPECT_EQ(m.isBgmEnabled, c.musicVolume > 0);
    EXPECT_EQ(m.isSfxEnabled, c.effectVolume > 0);
    EXPECT_FLOAT_EQ(Music()->volume, c.musicVolume);
    ASSERT_EQ(m.sfxAudioSource.size(), 3u);  // channels 1 to 3
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(Channel(n)->volume, c.effectVolume) << "channel " << n;
}

// A missing key counts as on, and among the stored values only 1 does: 0, 2 and -1 all expect
// volume 0. Music and effects are judged separately, so one can be off while the other keeps its
// 0.25 or 0.5.
INSTANTIATE_TEST_SUITE_P(AudioManager, AudioManagerSwitches,
                         ::testing::Values(SwitchCase{"FirstStart", std::nullopt, std::nullopt, 0.25f, 0.5f},
                                           SwitchCase{"BothOn", 1, 1, 0.25f, 0.5f},
                                           SwitchCase{"EffectsStoredOff", std::nullopt, 0, 0.25f, 0.f},
                                           SwitchCase{"MusicStoredTwo", 2, 1, 0.f, 0.5f},
                                           SwitchCase{"EffectsStoredMinusOne", 1, -1, 0.25f, 0.f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AudioFixture, EffectsStoredOffMakeClicksSilent) {
    engine::Prefs::SetInt("SfxEnabled", 0);
    LoadServices();
    SoundEffectManager::Instance->OnClickSound();
    SoundEffectManager::Instance->OnVictorySound();
    // They play (and time out) as usual, at the channel's volume of 0.
    EXPECT_TRUE(Channel(1)->isPlaying());
    EXPECT_FLOAT_EQ(Channel(1)->volume, 0.f);
}

// The store starts without either key, so finding none at the end shows that toggling changes only
// the running state, even with the music left off.
TEST_F(AudioFixture, ToggleSfxTwiceRestoresVolumesAndLeavesPrefsAlone) {
    LoadServices();
    auto& m = *AudioManager::Instance;
    m.ToggleSFX();
    EXPECT_FALSE(m.isSfxEnabled);
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(Channel(n)->volume, 0.f);
    m.ToggleSFX();
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(Channel(n)->volume, 0.5f);
    m.ToggleBGM();
    EXPECT_FLOAT_EQ(Music()->volume, 0.f);
    EXPECT_FALSE(engine::Prefs::HasKey("SfxEnabled"));
    EXPECT_FALSE(engine::Prefs::HasKey("BgmEnabled"));
}

TEST_F(AudioFixture, ServicesSurviveASecondLoadAndHomeMusicRestarts) {
    LoadServices();
    engine::AudioSource* music = Music();
    ASSERT_TRUE(music->isPlaying());
    // Moves the music to about 0.5 s, so that a position under 0.05 s after the second load can
    // only come from a restart.
    engine.RunSeconds(0.5);
    EXPECT_NEAR(music->time(), 0.5f, 0.05f);
    auto* manager = AudioManager::Instance.get();
    auto* effects = SoundEffectManager::Instance.get();
    // Music off differs from what a fresh start with no stored keys gives, so a replaced manager
    // would show up as music on at 0.25.
    manager->ToggleBGM();  // the first services keep their state

    LoadServices();
    EXPECT_EQ(engine::FindObjectsOfType<BackgroundMusicManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<SoundEffectManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("BGM").size(), 1u);
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    EXPECT_EQ(SoundEffectManager::Instance.get(), effects);
    // Same pointer as before the load: the music source itself was kept, and the restart happened
    // on it while its volume stayed 0.
    EXPECT_EQ(Music(), music);
    EXPECT_FALSE(manager->isBgmEnabled);
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    // The new scene's HomeBGM started the home clip from the beginning.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 0.05f);
}

}  // namespace
}  // namespace audio_testing
