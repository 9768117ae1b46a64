#pragma once
// Shared by the leaderboard and home tests: a fresh engine over the game's own assets, a fresh
// data directory and preference store, the log captured, the shared random source seeded, and
// the clock unfrozen again at the end.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/DateTime.h"
#include "platform/io/FileIO.h"
#include "platform/io/Prefs.h"
#include "platform/io/Random.h"
#include "support/PhoneScreen.h"
#include "support/ProfileTestKit.h"
#include "support/SceneSteps.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace leaderboard_testing {

struct GameAssets : test_support::ShippedAssets {
    GameAssets() { engine::Random::InitState(20241223); }
    ~GameAssets() { engine::DateTime::FreezeNow(std::nullopt); }
    test_support::PhoneScreen screen;
};

/// A data directory and a preference store of its own for the life of the object.
struct FreshPrefs {
    FreshPrefs() { engine::Prefs::Reset(); }
    ~FreshPrefs() { engine::Prefs::Reset(); }
};

class LeaderboardFixture : public ::testing::Test {
protected:
    /// Builds a scene from JSON text and activates it, as loading a scene does.
    std::vector<engine::GameObject*> Build(const std::string& json) { return test_support::BuildScene(engine, json); }
    /// Frames of 1/60 s until `seconds` of game time have passed since the call.
    void Advance(double seconds) { test_support::Advance(engine, seconds); }
    /// Log lines that hold `text` anywhere.
    [[nodiscard]] int LinesWith(std::string_view text) const {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    [[nodiscard]] std::string DataFile(const char* name) const { return dir.Path() + "/" + name; }
    [[nodiscard]] std::string ReadData(const char* name) const {
        return engine::FileIO::ReadAll(DataFile(name)).value_or("<missing>");
    }
    void WriteData(const char* name, const std::string& bytes) const {
        engine::FileIO::WriteAtomic(DataFile(name), bytes);
    }

    GameAssets assets;
    profile_test::DataDir dir;
    FreshPrefs prefs;
    engine::Log::Capture log;
    engine::Engine engine;
};

}  // namespace leaderboard_testing
