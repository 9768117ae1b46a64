// What the aim line shows against what a shot does: for every kind of ammunition fired at every
// kind of obstacle of the stages, a shot that stops or rebounds there makes its first contact
// where the line's first segment ends (the line is the path of the shot's centre, so it ends a
// shot's radius off the surface), a shot that flies through is not stopped by the line either,
// and a rebounding shot then follows the line's next segment with its sprite facing its flight.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "turret/Bullet.h"
#include "turret/BulletData.h"
#include "turret/Laser.h"
#include "turret/TankController.h"
#include "turret/Turret.h"
#include "turret/TurretData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace tankrank;

namespace turret_testing {
namespace {

using engine::Json;
using engine::Vector2;

/// The object `name` of a stage scene, as its file holds it.
Json StageObject(const std::string& stage, const std::string& name) {
    std::ifstream in(std::string(TANKRANK_SOURCE_ASSETS) + "/scenes/" + stage + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    const Json scene = Json::parse(ss.str());
    for (const Json& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    return Json();
}

/// Distance from p to the line through a and b, and how far along it (from a) its foot lies.
float LineDistance(Vector2 p, Vector2 a, Vector2 b, float* along = nullptr) {
    const Vector2 u = (b - a) / (b - a).magnitude();
    const float t = Vector2::Dot(p - a, u);
    if (along) *along = t;
    return (p - (a + u * t)).magnitude();
}

struct Flight {
    std::vector<Vector2> line;       ///< the aim line when the shot left
    float lineEndGap = -1;           ///< from its first segment's end to the target's surface
    std::optional<Vector2> contact;  ///< where the shot was at its first contact
    std::vector<Vector2> path;       ///< the shot's centre, every frame after the contact
    float worstHeading = 1;          ///< least cos(angle) between sprite up and velocity after it
    float radius = 0, speed = 0;
};

/// Fires `bullet` from the player's tank (as the stages place it) at the object `target` of
/// `stage`, alone on the field, aiming at `aimAt`.
Flight Fly(const std::string& stage, const std::string& target, Vector2 aimAt, const std::string& bullet) {
    engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
    engine::AssetDatabase::Clear();
    engine::ProjectSettings::Reload();
    engine::Random::InitState(7);
    engine::Log::Capture log;
    Flight f;
    engine::Engine engine;
    Json scene = Json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 12}]},
      {"template": "templates/player_tank.json", "position": [0, -7.5, 0]}]})");
    scene["objects"].push_back(StageObject(stage, target));
    std::vector<engine::GameObject*> roots;
    engine::LoadReport report;
    EXPECT_TRUE(engine::SceneLoader::BuildSceneFromJson(engine, scene, "aim.json", roots, &report))
        << (log.Lines().empty() ? std::string() : log.Lines()[0]);
    for (engine::GameObject* r : roots) engine.ActivateTree(*r);
    engine.Frame(1.0 / 60);

    auto* tank = engine::FindObjectOfType<TankController>();
    auto* turret = engine::FindObjectOfType<Turret>();
    auto* laser = engine::FindObjectOfType<Laser>();
    engine::GameObject* obstacle = roots.back();  // by its root: the tank has a "Barrel" of its own
    if (!tank || !turret || !laser || !obstacle) {
        ADD_FAILURE() << "scene incomplete";
        return f;
    }
    turret->turretData->bulletData = engine::AssetDatabase::Load<BulletData>("data/bullets/" + bullet + ".json");
    const engine::Vector3 head = laser->transform().position();
    tank->HandleTurretMovement(aimAt - Vector2{head.x, head.y});
    engine.Frame(1.0 / 60);  // the line follows in the next physics step

    for (const engine::Vector3& p : laser->lineRenderer->positions) f.line.push_back({p.x, p.y});
    if (f.line.size() >= 2)
        if (auto* col = obstacle->GetComponent<engine::Collider2D>())
            f.lineEndGap = (col->ClosestPoint(f.line[1]) - f.line[1]).magnitude();

    tank->HandleShoot();
    Bullet* shot = nullptr;
    for (Bullet* b : engine::FindObjectsOfType<Bullet>())
        if (!b->gameObject().isTemplate()) shot = b;
    if (!shot) {
        ADD_FAILURE() << "no shot";
        return f;
    }
    f.radius = shot->GetComponent<engine::CircleCollider2D>()->radius;
    f.speed = shot->bulletData->speed;
    engine::Ref<Bullet> live = shot;
    const engine::Connection hit = shot->OnHit.AddListener([&] {
        if (!f.contact && live) f.contact = Vector2{live->transform().position().x, live->transform().position().y};
    });
    for (int frame = 0; frame < 120 && live; ++frame) {
        engine.Frame(1.0 / 60);
        if (!live || !f.contact) continue;
        const engine::Vector3 p = live->transform().position();
        f.path.push_back({p.x, p.y});
        const Vector2 v = live->rb2d->velocity;
        if (v.magnitude() > 0.5f) {
            const engine::Vector3 up = live->transform().up();
            f.worstHeading = std::min(f.worstHeading, Vector2::Dot({up.x, up.y}, v / v.magnitude()));
        }
    }
    return f;
}

}  // namespace

TEST(AimLineFlight, EveryShotMeetsWhatTheAimLineShowsOnEveryObstacleOfTheStage) {
    struct Target {
        const char* stage;
        const char* name;
        Vector2 aimAt;
        bool rebounds;  // an "Obstacle": the line bends there
    };
    const Target targets[] = {
        {"stage_training", "WallRight", {5.25f, -3.0f}, true},
        {"stage_training", "WallLeft", {-5.25f, -2.0f}, true},
        {"stage_training", "BlockLeft", {-3.6f, -1.8f}, true},
        {"stage_training", "BlockRight", {3.4f, 2.7f}, true},
        {"stage_training", "RewardBox", {-3.9f, -5.2f}, false},
        {"stage_training", "Barrel", {4.2f, 6.2f}, false},
        {"stage_training", "Deer", {4.2f, -4.6f}, false},
        // A cover template: an offset box, turned and squeezed by the stage.
        {"stage_grass_01", "HedgeRight", {2.9f, -0.6f}, true},
    };
    const char* bullets[] = {"single_hit", "double_fire", "explosion", "penetrate",
                             "reflect",    "stop_tank",   "slow_tank", "tank_only"};
    constexpr float kStep = 0.02f;  // one physics step
    for (const Target& t : targets)
        for (const char* b : bullets) {
            SCOPED_TRACE(std::string(b) + " at " + t.name);
            const Flight f = Fly(t.stage, t.name, t.aimAt, b);
            if (f.line.size() < 2) {
                ADD_FAILURE() << "no aim line";
                continue;
            }
            const std::string kind = b;
            const bool rebounding = kind == "reflect";
            // What the shot does there: a penetrating shot flies through everything, a tank-only
            // shot through all but tanks; the others stop (or rebound) at their first contact.
            const bool passes = kind == "penetrate" || kind == "tank_only";
            if (passes) {
                EXPECT_GT(f.lineEndGap, f.radius + 0.05f) << "the line stops where the shot flies on";
                continue;
            }
            // A box touches at the radius plus Box2D's skin of 0.01, a circle at the radius.
            EXPECT_NEAR(f.lineEndGap, f.radius + 0.005f, 0.015f)
                << "the line's first segment ends at (" << f.line[1].x << ", " << f.line[1].y << ")";
            if (!f.contact) {
                ADD_FAILURE() << "the shot never touched it";
                continue;
            }
            // The shot touches where the line ends: the contact is found at the start of a step and
            // told after it, up to two steps on.
            EXPECT_LT((*f.contact - f.line[1]).magnitude(), 2 * f.speed * kStep + 0.05f);
            if (!rebounding) {
                float along = 0;
                EXPECT_LT(LineDistance(*f.contact, f.line[0], f.line[1], &along), 0.05f);
                EXPECT_GT(along, (f.line[1] - f.line[0]).magnitude() - f.speed * kStep - 0.05f)
                    << "touched before the line's end";
            }

            if (!t.rebounds || !rebounding) continue;
            // A rebounding shot's centre runs along the line's next segment, facing where it flies.
            if (f.line.size() < 3 || f.path.size() < 20) {
                ADD_FAILURE() << "the line does not bend (" << f.line.size()
                              << " points) or the shot ended at the rebound (" << f.path.size() << " frames after it)";
                continue;
            }
            const Vector2 bend = f.line[1];
            const Vector2 next = f.line[2];
            for (size_t i = 5; i < 20; ++i) EXPECT_LT(LineDistance(f.path[i], bend, next), 0.05f) << "frame " << i;
            EXPECT_GT(Vector2::Dot(f.path[19] - f.path[5], next - bend), 0) << "the shot went on through the obstacle";
            EXPECT_GT(f.worstHeading, 0.995f) << "the sprite does not face the flight";
        }
}

}  // namespace turret_testing
