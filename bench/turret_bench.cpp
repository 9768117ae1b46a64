// Speed of the player's side of a stage: the training stage simulated headless under continuous
// fire, the aim line at 32 reflections, and a stress field of 1,000 bullets and 100 tanks.
// The game saves the profile as it changes: run it with XDG_DATA_HOME pointing at a scratch
// directory (scripts/bench does) so that the player's own save is never touched.
#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "stage/SimpleGame.h"
#include "stage_ui/WindowQTE.h"
#include "turret/Bullet.h"
#include "turret/Laser.h"
#include "turret/TankController.h"
#include "turret/Turret.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

using namespace tankrank;

namespace {

/// Simulated seconds per wall second of the training stage while the player fires at every
/// ready moment, sweeping the aim, and taps every quick-time ring at once.
void BM_TrainingStageContinuousFire(benchmark::State& state) {
    engine::Log::SetStderr(false);
    double simulated = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        engine::AssetDatabase::Clear();
        engine::Engine engine;
        engine.LoadSceneNow("stage_training");
        engine.RunFrames(2);
        TankController* tank = engine.FindObjectOfType<TankController>();
        if (!tank) {
            state.SkipWithError("no player tank in stage_training");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const int frames = 60 * 60;  // one simulated minute
        for (int f = 0; f < frames; ++f) {
            if (GameManager::Instance) GameManager::Instance->State = GameState::StageInProgress;
            if (SimpleGame::Instance) SimpleGame::Instance->shootingCount = 99;  // never run out
            const float a = float(f) * 0.02f;
            tank->HandleTurretMovement({std::sin(a) * 0.6f, 1});
            if (f % 10 == 0) tank->HandleShoot();
            if (WindowQTE::instance && WindowQTE::instance->gameObject().activeSelf() && WindowQTE::Btn_qte)
                WindowQTE::Btn_qte->onClick.Invoke();
            engine.Frame(1.0 / 60);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        simulated += frames / 60.0;
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    // Processor time of the run: steadier than wall time on a machine that other work loads.
    state.counters["sim_s_per_cpu_s"] = simulated / cpu;
}
BENCHMARK(BM_TrainingStageContinuousFire)->Unit(benchmark::kMillisecond)->Iterations(3);

/// One recomputation of the aim line bouncing 32 times between two facing walls: a thin ray
/// (argument 0), or the path of a rebounding round of radius 0.12, cast as a circle (argument 1).
void BM_AimLine32Reflections(benchmark::State& state) {
    engine::Engine engine;
    for (float y : {-6.f, 6.f}) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->tag = "Obstacle";
        wall->transform.SetPosition({0, y, 0});
        wall->AddComponent<engine::BoxCollider2D>()->size = {400, 1};
    }
    // Scenery beyond the walls: 200 boxes fill the broad phase without ending the line.
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* box = engine::GameObject::Create("Box");
        box->transform.SetPosition({float(i % 20) * 3 - 30, 8.f + float(i / 20), 0});
        box->AddComponent<engine::BoxCollider2D>();
    }
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->transform.SetRotation(-10);
    head->AddComponent<engine::LineRenderer>();
    auto* laser = head->AddComponent<Laser>();
    laser->reflections = 32;
    laser->maxLength = 10000;
    laser->layerMask = engine::Physics2D::AllLayers;
    if (state.range(0) == 1) {
        auto data = std::make_shared<TurretData>();
        engine::GameObject* round = engine::GameObject::Create("Round");
        round->transform.SetPosition({5000, 5000, 0});
        round->AddComponent<engine::CircleCollider2D>()->radius = 0.12f;
        data->bulletPrefab = round;
        data->bulletData = std::make_shared<BulletData>();
        data->bulletData->bulletType = BulletType::ReflectBullet;
        laser->turretData = data;
    }
    engine.RunFrames(2);
    for (auto _ : state) {
        laser->Recompute();
        benchmark::DoNotOptimize(laser->lineRenderer->positions.data());
    }
    state.counters["points"] = double(laser->lineRenderer->positionCount());
}
BENCHMARK(BM_AimLine32Reflections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// One frame (update + physics) with 1,000 flying bullets and 100 patrolling tanks; with argument
/// 1 the bullets sweep their circles between steps (continuous triggers, as the player's rounds do).
void BM_ThousandBulletsHundredTanks(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::AssetDatabase::Clear();
    engine::Engine engine;
    auto def = std::make_shared<BulletData>();
    def->bulletType = BulletType::Penetrate;
    def->speed = 4;
    def->maxDistance = 1e6f;
    engine::GameObject* proto = engine::GameObject::Create("PlayerBullet");
    proto->transform.SetPosition({5000, 5000, 0});
    auto* body = proto->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    body->continuousTriggers = state.range(0) == 1;
    proto->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    proto->AddComponent<Bullet>();
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* t = engine::GameObject::Create("EnemyTank");
        t->tag = "Enemy";
        t->transform.SetPosition({float(i % 10) * 4 - 18, float(i / 10) * 4 - 18, 0});
        t->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        t->AddComponent<Patrolling>()->speed = 1;
        t->AddComponent<Damagable>()->health = 1 << 30;
    }
    for (int i = 0; i < 1000; ++i) {
        const float x = float(i % 40) - 20, y = float(i / 40) * 1.6f - 20;
        engine::GameObject* b = engine::Instantiate(*proto, {x, y, 0}, float(i * 37 % 360));
        b->GetComponent<Bullet>()->Initialize(def);
    }
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["bullets"] = double(engine.FindObjectsOfType<Bullet>().size());
}
BENCHMARK(BM_ThousandBulletsHundredTanks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
