// The aim line keeps its promise: on a still tank, for every kind of round and every shape of
// obstacle, a shot whose line touches the tank takes health off it, and a shot whose line stops
// short or clears the tank (past an obstacle's corner, off the tank's own corner) leaves it whole
// (an explosion's splash aside).
// Each case sweeps the aim across the tank's and the obstacle's corners, where a thin ray and a
// round's body disagree.
#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/io/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "support/SceneSteps.h"
#include "turret/Bullet.h"
#include "turret/BulletData.h"
#include "turret/Laser.h"
#include "turret/TankController.h"
#include "turret/Turret.h"
#include "turret/TurretData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tankrank;

namespace turret_testing {
namespace {

using engine::Vector2;

/// The least distance from the polyline to the collider's surface, less the round's reach
/// (radius plus the polygon skin at which a contact begins): below 0 the line's round touches it.
float Clearance(const std::vector<Vector2>& line, const engine::Collider2D& c, float reach) {
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vector2 a = line[i - 1], b = line[i];
        const int steps = std::max(1, int((b - a).magnitude() / 0.005f));
        for (int k = 0; k <= steps; ++k) {
            const Vector2 p = a + (b - a) * (float(k) / float(steps));
            best = std::min(best, (c.ClosestPoint(p) - p).magnitude());
        }
    }
    return best - reach;
}

struct Outcome {
    float clearance = 0;  ///< of the line from the tank (see Clearance)
    bool tankHit = false;
    std::vector<Vector2> line;
};

/// The player's tank at the stages' place, a still patrol tank at `tankAt`, `obstacle` (scene
/// JSON of one object); fires `bullet` at the point `aimAt` and lets the shot run its course.
Outcome Shoot(const std::string& obstacle, Vector2 tankAt, Vector2 aimAt, const std::string& bullet) {
    engine::AssetDatabase::SetRoot(TANKRANK_SOURCE_ASSETS);
    engine::AssetDatabase::Clear();
    engine::ProjectSettings::Reload();
    engine::Random::InitState(7);
    engine::Log::Capture log;
    Outcome out;
    engine::Engine engine;
    const std::string scene = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 12}]},
      {"template": "templates/player_tank.json", "position": [0, -7.5, 0]},
      {"template": "templates/enemy_tank_patrol.json", "name": "Target", "position": [)" +
                              std::to_string(tankAt.x) + ", " + std::to_string(tankAt.y) + R"(, 0]},
      )" + obstacle + "]}";
    test_support::BuildScene(engine, scene);
    engine.Frame(1.0 / 60);
    auto* tank = engine::FindObjectOfType<TankController>();
    auto* turret = engine::FindObjectOfType<Turret>();
    auto* laser = engine::FindObjectOfType<Laser>();
    auto* target = engine::FindObjectOfType<Damagable>();
    if (!tank || !turret || !laser || !target) {
        ADD_FAILURE() << "scene incomplete";
        return out;
    }
    if (auto* patrol = target->GetComponent<Patrolling>()) patrol->speed = 0;
    turret->turretData->bulletData = engine::AssetDatabase::Load<BulletData>("data/bullets/" + bullet + ".json");
    const engine::Vector3 head = laser->transform().position();
    tank->HandleTurretMovement(aimAt - Vector2{head.x, head.y});
    engine.Frame(1.0 / 60);  // the line follows in the next physics step
    for (const engine::Vector3& p : laser->lineRenderer->positions) out.line.push_back({p.x, p.y});
    // The round's own reach, from the template the turret fires.
    const auto* round = turret->turretData->bulletPrefab->GetComponent<engine::CircleCollider2D>();
    out.clearance = Clearance(out.line, *target->GetComponent<engine::Collider2D>(), round->radius + 0.01f);

    const int health = target->health;
    tank->HandleShoot();
    engine::Ref<Damagable> live = target;
    for (int frame = 0; frame < 240 && live && live->health == health; ++frame) engine.Frame(1.0 / 60);
    out.tankHit = !live || live->health < health;
    return out;
}

}  // namespace

TEST(AimPromise, ALineThatTouchesAStillTankHitsItAndALineThatMissesItMisses) {
    struct Scene {
        const char* name;
        std::string obstacle;  // one object of scene JSON
        Vector2 tank;
        Vector2 aimFrom, aimTo;  // the aim sweeps between these points
        bool reboundsOnly;       // only the rebounding round can reach the tank
    };
    const Scene scenes[] = {
        {"a box's corner before the tank",
         R"({"template": "templates/cover/sandbags.json", "position": [-1.25, -1, 0]})",
         {0, 3},
         {-1.4f, 3},
         {1.4f, 3},
         false},
        {"a turned box",
         R"({"template": "templates/cover/sandbags.json", "position": [1.2, -1.5, 0], "rotation": 35})",
         {0, 3},
         {-1.4f, 3},
         {1.4f, 3},
         false},
        {"a round post",
         R"({"name": "Post", "tag": "Obstacle", "layer": "Obstacle", "position": [0.75, -0.5, 0],
             "components": [{"type": "CircleCollider2D", "radius": 0.4, "sharedMaterial": "data/physics/bouncy.json"}]})",
         {0, 3},
         {-1.4f, 3},
         {1.4f, 3},
         false},
        {"a triangle block",
         R"({"name": "Wedge", "tag": "Obstacle", "layer": "Obstacle", "position": [-0.7, -0.5, 0],
             "components": [{"type": "PolygonCollider2D", "points": [[-0.5, -0.4], [0.6, -0.4], [0.1, 0.5]],
                             "sharedMaterial": "data/physics/bouncy.json"}]})",
         {0, 3},
         {-1.4f, 3},
         {1.4f, 3},
         false},
        {"a rebound off a side wall",
         R"({"template": "templates/cover/wall_grass.json", "position": [3.7, 0, 0]})",
         {0.6f, 4.5f},
         {3.45f, -2.6f},
         {3.45f, -0.4f},
         true},
    };
    const char* bullets[] = {"single_hit", "double_fire", "explosion", "penetrate",
                             "reflect",    "stop_tank",   "slow_tank", "tank_only"};
    constexpr int kAims = 24;
    constexpr float kBorder = 0.02f;  // lines this close to touching promise neither way
    int touching = 0, missing = 0;
    for (const Scene& s : scenes)
        for (const char* b : bullets) {
            if (s.reboundsOnly && std::string(b) != "reflect" && std::string(b) != "single_hit") continue;
            for (int i = 0; i <= kAims; ++i) {
                const Vector2 aim = s.aimFrom + (s.aimTo - s.aimFrom) * (float(i) / kAims);
                const Outcome o = Shoot(s.obstacle, s.tank, aim, b);
                if (std::abs(o.clearance) < kBorder) continue;
                const bool promised = o.clearance < 0;
                (promised ? touching : missing)++;
                std::string line;
                for (const Vector2& p : o.line) line += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
                // An explosion may also reach a tank that its line passes: only its promise of a hit holds.
                if (!promised && std::string(b) == "explosion" && o.tankHit) continue;
                EXPECT_EQ(o.tankHit, promised)
                    << b << " past " << s.name << ", aimed at (" << aim.x << ", " << aim.y
                    << "): the line's clearance from the tank is " << o.clearance << "; line" << line;
            }
        }
    // The sweeps do reach both sides of every corner.
    EXPECT_GT(touching, 40);
    EXPECT_GT(missing, 60);
}

}  // namespace turret_testing
