#pragma once
// A fresh engine over the game's own assets (templates, definitions, pictures), with the log
// captured and the shared random source seeded, plus small builders for the enemy-side tests.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/SceneSteps.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enemy_testing {

struct GameAssetsRoot : test_support::ShippedAssets {
    GameAssetsRoot() { engine::Random::InitState(20240611); }
};

class EnemyFixture : public ::testing::Test {
protected:
    /// Builds a scene from JSON text and activates it, as loading a scene does.
    std::vector<engine::GameObject*> Build(const std::string& json) { return test_support::BuildScene(engine, json); }

    /// An object with a trigger box, to hand to contact callbacks.
    static engine::Collider2D& Toucher(const std::string& name, const std::string& tag = "Untagged", int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->layer = layer;
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        return *box;
    }

    /// Frames of 1/60 s until `seconds` of game time have passed since the call.
    void Advance(double seconds) { test_support::Advance(engine, seconds); }

    GameAssetsRoot assets;
    engine::Log::Capture log;
    engine::Engine engine;
};

}  // namespace enemy_testing
