// Enemy side of a stage, headless: 8 patrol tanks, 4 counter-attacking tanks kept bursting (each
// provoked again as soon as its burst ends), 6 animals and 4 barrels, with the game's own
// templates and definitions. Target: >= 300 simulated seconds per wall second.
#include "enemy/TankObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/Random.h"
#include "platform/physics/BoxCollider2D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace tankrank;

namespace {

// Builds the whole stage as scene text. The patrol and counter lists go inside SimpleGame's own
// fields, while animals and barrels become further entries of the top-level "objects" array.
std::string StageJson() {
    std::string patrols, counters, extras;
    const char* kinds[] = {"patrol_light", "patrol_scout", "patrol_heavy"};
    // Two rows of four: x runs over -3, -1, 1, 3 and y is 1 for the first four, 3 for the rest.
    // The kinds take turns, so eight tanks make three light, three scout and two heavy. For
    // example i = 5 is a heavy one at (-1, 3).
    for (int i = 0; i < 8; ++i) {
        patrols += (i ? "," : "") + std::string(R"({"_name": "p", "_enemySO": "data/enemies/)") + kinds[i % 3] +
                   R"(.json", "position": [)" + std::to_string(-3 + (i % 4) * 2) + ", " +
                   std::to_string(1 + (i / 4) * 2) + "]}";
    }
    // One row at y 6.5, above both patrol rows, with the same four x values.
    for (int i = 0; i < 4; ++i)
        counters += (i ? "," : "") +
                    std::string(R"({"_name": "c", "_enemyAdSO": "data/enemies/counter_basic.json", "position": [)") +
                    std::to_string(-3 + i * 2) + ", 6.5]}";
    // Each entry begins with its comma, even the first, because `extras` is appended after the
    // SimpleGame object; the two lists above sit in arrays of their own and need commas only
    // between entries.
    for (int i = 0; i < 6; ++i)
        extras += std::string(R"(, {"template": "templates/)") + (i % 2 ? "animal_rabbit" : "animal_deer") +
                  R"(.json", "name": "Animal", "position": [)" + std::to_string(-3 + i) + ", -2, 0]}";
    // The x values are -4.5, -1.5, 1.5 and 4.5.
    for (int i = 0; i < 4; ++i)
        extras += R"(, {"template": "templates/barrel.json", "name": "Barrel", "position": [)" +
                  std::to_string(-4.5 + i * 3) + ", -5, 0]}";
    return R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "State": 2}]},
      {"name": "WarningFlash", "components": [{"type": "PanelWarningFlash"}]},
      {"name": "Walls", "children": [
        {"name": "L", "tag": "Obstacle", "layer": "Obstacle", "position": [-5.3, 0, 0], "scale": [0.3, 20], "components": [{"type": "BoxCollider2D"}]},
        {"name": "R", "tag": "Obstacle", "layer": "Obstacle", "position": [5.3, 0, 0], "scale": [0.3, 20], "components": [{"type": "BoxCollider2D"}]}]},
      {"name": "PlayerHull", "tag": "Player", "position": [0, -7.5, 0]},
      {"name": "SimpleGame", "components": [{"type": "SimpleGame", "shootingCount": 5,
        "_tankPrefab": "templates/enemy_tank_patrol.json", "_tankCounterPrefab": "templates/enemy_tank_counter.json",
        "_enemyComp": [)" +
           patrols + R"(], "_enemyCounterComp": [)" + counters + "]}]}" + extras + "]}";
}

// The library may call this function several times while it looks for an iteration count, so all
// the setup, seed included, is done afresh here and stays outside the timed loop.
void BM_EnemyStage(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
    engine::AssetDatabase::Clear();
    engine::ProjectSettings::Reload();
    // A fixed seed gives each call the same random sequence, which keeps runs comparable.
    engine::Random::InitState(7);
    engine::Engine engine;
    std::vector<engine::GameObject*> roots;
    if (!engine::SceneLoader::BuildSceneFromJson(engine, engine::Json::parse(StageJson()), "bench.json", roots)) {
        state.SkipWithError("stage did not load");
        return;
    }
    // Building only fills `roots`; the trees are activated here, before the first frame.
    for (auto* r : roots) engine.ActivateTree(*r);
    engine.Frame(1.0 / 60.0);
    // Serves only as the collider handed to the tanks below: the provocation is a direct call, not
    // a contact found by physics.
    engine::GameObject* bullet = engine::GameObject::Create("PlayerBullet");
    auto* touch = bullet->AddComponent<engine::BoxCollider2D>();
    // Looked up once and used in every iteration, so these tanks must stay alive until the loop
    // ends.
    auto tanks = engine::FindObjectsOfType<TankObject>();

    const int framesPerIteration = 600;  // 10 simulated seconds
    double simulated = 0, wall = 0;
    long shots = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < framesPerIteration; ++f) {
            // At 60 frames a second, 240 frames are 4 s, so an iteration provokes at frames 0, 240
            // and 480.
            if (f % 240 == 0)  // a burst and its delay take 3.7 s: provoke again every 4 s
                for (TankObject* t : tanks) t->OnTriggerEnter2D(*touch);
            // Twice per simulated second is often enough to keep old shots from piling up and
            // slowing later frames. The rfind at position 0 is a "starts with" test on the name.
            if (f % 30 == 0) {
                // Shots that left the stage end, as leaving the camera ends them when drawn.
                for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Untagged"))
                    if (go->name.rfind("EnemyShot", 0) == 0 && go->transform.position().y < -10)
                        engine::Destroy(go), ++shots;
            }
            engine.Frame(1.0 / 60.0);
        }
        // Covers the provoking and the shot sweeps as well as the frames.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += framesPerIteration / 60.0;
    }
    // The figure to hold against the target: 10 simulated seconds done in 0.02 s of wall time
    // would give 500.
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["shots_ended"] = double(shots);
    engine::AssetDatabase::Clear();
}

}  // namespace

BENCHMARK(BM_EnemyStage)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
