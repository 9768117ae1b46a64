#pragma once
// A fresh engine holding what the player's turret talks to: the game-state service (stage in
// progress), a stage controller with tanks left, and helpers that build a bullet template, bullet
// definitions and a turret with barrels in code.
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "stage/SimpleGame.h"
#include "turret/Bullet.h"
#include "turret/BulletData.h"
#include "turret/Turret.h"
#include "turret/TurretData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tankrank;

namespace turret_testing {

class TurretFixture : public ::testing::Test {
protected:
    TurretFixture() {
        engine::AssetDatabase::Clear();
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->State = GameState::StageInProgress;
        game = engine::GameObject::Create("SimpleGame")->AddComponent<SimpleGame>();
        game->shootingCount = 10;
        engine.Frame(1.0 / 60);
        game->tankCount = 5;  // Start counted the (empty) entries; keep the stage running
    }

    /// A bullet template parked far away: trigger circle on a dynamic body without gravity.
    engine::GameObject* MakeBulletTemplate(int layer = 0) {
        engine::GameObject* t = engine::GameObject::Create("PlayerBullet");
        t->transform.SetPosition({1000, 1000, 0});
        t->layer = layer;
        auto* rb = t->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        t->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        t->AddComponent<Bullet>();
        return t;
    }
    static std::shared_ptr<BulletData> Definition(BulletType type, int damage = 10, bool doubleFire = false,
                                                  float doubleFireDelay = 1) {
        auto d = std::make_shared<BulletData>();
        d->bulletType = type;
        d->damage = damage;
        d->doubleFire = doubleFire;
        d->doubleFireDelay = doubleFireDelay;
        d->speed = 0;  // bullets stay at their barrel unless a test moves them
        d->maxDistance = 100;
        return d;
    }
    /// A tank (box collider) carrying a turret with `barrels` barrels.
    Turret* MakeTurret(std::shared_ptr<TurretData> data, int barrels = 1, const char* name = "Tank") {
        engine::GameObject* tank = engine::GameObject::Create(name);
        tank->AddComponent<engine::BoxCollider2D>();
        engine::GameObject* head = engine::GameObject::Create("Turret", &tank->transform);
        head->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        auto* t = head->AddComponent<Turret>();
        t->turretData = std::move(data);
        for (int i = 0; i < barrels; ++i) {
            engine::GameObject* b = engine::GameObject::Create("Barrel", &head->transform);
            b->transform.localPosition = {float(i) * 0.5f, 0.8f, 0};
            t->turretBarrels.emplace_back(b);
        }
        return t;
    }
    std::shared_ptr<TurretData> MakeTurretData(std::shared_ptr<BulletData> def, float reload = 1) {
        auto d = std::make_shared<TurretData>();
        d->bulletPrefab = MakeBulletTemplate();
        d->reloadDelay = reload;
        d->bulletData = std::move(def);
        return d;
    }
    /// Live bullets made by turrets (the parked template excluded).
    std::vector<Bullet*> FiredBullets() {
        std::vector<Bullet*> out;
        for (Bullet* b : engine.FindObjectsOfType<Bullet>())
            if (b->transform().position().x < 500) out.push_back(b);
        return out;
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SimpleGame* game = nullptr;
};

}  // namespace turret_testing
