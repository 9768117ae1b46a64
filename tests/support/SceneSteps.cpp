/*
 * Loads and activates scenes and steps the engine in fixed frames.
 */
#include "support/SceneSteps.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/SceneLoader.h"

#include <gtest/gtest.h>

namespace test_support {

std::vector<engine::GameObject*> BuildScene(engine::Engine& engine, const std::string& json) {
    std::vector<engine::GameObject*> roots;
    engine::Json j = engine::Json::parse(json);
    // A failed build marks the test as failed but does not stop it.
    EXPECT_TRUE(engine::SceneLoader::BuildSceneFromJson(engine, j, "test.json", roots));
    for (engine::GameObject* r : roots) engine.ActivateTree(*r);
    return roots;
}

void Advance(engine::Engine& engine, double seconds) {
    // The small slack absorbs rounding in the summed frame times, so 0.5 s takes 30 frames and not
    // 31.
    const double until = engine::Time::timeAsDouble + seconds - 1e-6;
    while (engine::Time::timeAsDouble < until) engine.Frame(1.0 / 60.0);
}

}  // namespace test_support
