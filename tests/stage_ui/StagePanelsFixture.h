#pragma once
// A fresh engine over the game's own assets, with a 1080 x 1920 screen, the data directory and
// the preference store in a temporary directory, and the log captured. Loads the stage scenes and
// the panel templates as the game ships them.
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "stage/SimpleGame.h"
#include "support/PhoneScreen.h"
#include "support/ShippedAssets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace stage_ui_testing {

struct GameAssets : test_support::ShippedAssets {
    test_support::PhoneScreen screen;
};

struct DataInTemp {
    DataInTemp() {
        engine::DataDirectory::Set(dir.Path().string());
        engine::Prefs::Reset();
    }
    ~DataInTemp() {
        engine::Prefs::Reset();
        engine::DataDirectory::Set("");
    }
    engine::testing::TempDir dir;
};

class StagePanelsFixture : public ::testing::Test {
protected:
    StagePanelsFixture() { SimpleGame::winStreak = SimpleGame::loseStreak = 0; }

    /// Loads a scene and runs its first frame (every component started).
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        engine.Frame(1.0 / 60);
    }
    void Seconds(double s) { engine.RunSeconds(s); }
    /// An object of the running scene by path, inactive ones included.
    engine::GameObject* At(const std::string& path) const { return engine.FindByPath(path, true); }
    [[nodiscard]] bool Shown(const std::string& path) const {
        engine::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* go = At(path);
        auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
    /// A press and release on the centre of a UI element, as the player's finger does.
    void Click(const std::string& path) {
        engine::GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        engine::CanvasSystem::Current()->Layout();
        auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        const engine::Vector2 c = rt->ScreenCenter();
        engine::EventSystem::current()->PointerDown(c);
        engine::EventSystem::current()->PointerUp(c);
        engine.Frame(1.0 / 60);
    }
    static GameManager& Flow() { return *GameManager::Instance; }
    static void Broadcast(GameState s, float delay) { GameManager::Instance->UpdateGameState(s, delay); }

    GameAssets assets;
    DataInTemp data;
    engine::Log::Capture log;
    engine::Engine engine;
};

}  // namespace stage_ui_testing
