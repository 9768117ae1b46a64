#pragma once
// A fresh engine over the fixture assets (tests/fixtures/core/assets), with the log captured.
// Journal() is the callbacks that CoreProbe components wrote, in order.
#include "platform/core/CoreProbe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

inline std::string FixtureAssets() { return std::string(TANKRANK_FIXTURES) + "/core/assets"; }

struct FixtureAssetsRoot {
    FixtureAssetsRoot() {
        AssetDatabase::SetRoot(FixtureAssets());
        AssetDatabase::Clear();
        ProjectSettings::Reload();
    }
    ~FixtureAssetsRoot() { AssetDatabase::Clear(); }
};

class EngineFixture : public ::testing::Test {
protected:
    /// The callback lines of CoreProbe components since the last ClearJournal().
    [[nodiscard]] std::vector<std::string> Journal() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.find(' ') == std::string::npos) out.push_back(l);
        return out;
    }
    void ClearJournal() { log.Clear(); }

    /// Builds a scene from JSON text and activates it, as LoadSceneNow does.
    std::vector<GameObject*> Build(const std::string& json) {
        std::vector<GameObject*> roots;
        Json j = Json::parse(json);
        EXPECT_TRUE(SceneLoader::BuildSceneFromJson(engine, j, "test.json", roots));
        for (GameObject* r : roots) engine.ActivateTree(*r);
        return roots;
    }

    static CoreProbe* ProbeOf(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<CoreProbe>() : nullptr;
    }

    FixtureAssetsRoot assets;
    Log::Capture log;  // outlives the engine, so teardown callbacks are captured too
    Engine engine;
};

}  // namespace engine::testing
