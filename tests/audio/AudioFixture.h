#pragma once
// A fresh engine over the audio fixture assets (the three sound services and a home-music
// starter in scenes/services.json, one 1-second tone), with the preference store in a temporary
// data directory and the log captured.
#include "audio/AudioManager.h"
#include "audio/BackgroundMusicManager.h"
#include "audio/SoundEffectManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Prefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace audio_testing {

struct AudioAssets {
    AudioAssets() {
        engine::AssetDatabase::SetRoot(std::string(TANKRANK_FIXTURES) + "/audio/assets");
        engine::AssetDatabase::Clear();
        engine::ProjectSettings::Reload();
    }
    ~AudioAssets() { engine::AssetDatabase::Clear(); }
};

/// The preference store lives in a fresh directory for the test's duration.
struct PrefsInTemp {
    explicit PrefsInTemp(const engine::testing::TempDir& dir) {
        engine::DataDirectory::Set(dir.Path().string());
        engine::Prefs::Reset();
    }
    ~PrefsInTemp() {
        engine::Prefs::Reset();
        engine::DataDirectory::Set("");
    }
};

class AudioFixture : public ::testing::Test {
protected:
    /// Loads the service scene (its services start on the first frame).
    void LoadServices() {
        ASSERT_TRUE(engine.LoadSceneNow("services"));
        engine.Frame(1.0 / 60);
    }
    static engine::AudioSource* Music() { return BackgroundMusicManager::Instance->bgmAudioSource.get(); }
    static engine::AudioSource* Channel(int n) {
        auto& m = *SoundEffectManager::Instance;
        return n == 1 ? m._soundeffect.get() : n == 2 ? m._soundeffect2.get() : m._soundeffect3.get();
    }
    /// A silent clip of exactly `seconds`.
    static std::shared_ptr<engine::AudioClip> ClipOf(float seconds) {
        return engine::AudioClip::Create("clip", int(seconds * 1000), 1, 1000);
    }

    AudioAssets assets;
    engine::testing::TempDir temp;
    PrefsInTemp prefs{temp};
    engine::Log::Capture log;
    engine::Engine engine;
};

}  // namespace audio_testing
