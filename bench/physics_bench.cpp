// Physics step of a typical stage through the engine's physics layer, against the same world
// driven directly with Box2D in the same run, and a 32-cast reflecting aim line.
//
// Stage: a closed 10 x 18 arena of 30 walls, 8 tanks (trigger boxes moved by code, left and
// right), 40 bouncing bullets (dynamic circles that never touch each other), and per step one
// aim line of 8 reflecting casts plus one circle overlap.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kTanks = 8, kBullets = 40;
// These numbers serve both as layers and as bit positions in the cast masks, so each must stay
// below 32.
constexpr int kLayerBullet = 6, kLayerEnemy = 7, kLayerObstacle = 8;

// Centre and full size. BareStage halves the sizes, because Box2D boxes take half extents.
struct WallSpec {
    float x, y, w, h;
};

std::vector<WallSpec> Walls() {
    // The outer walls are 1 thick and centred at 5.5 and 9.5, so their inner faces lie at x = ±5
    // and y = ±9: the 10 x 18 arena. They overlap at the corners, which leaves no gap for a
    // bullet.
    std::vector<WallSpec> w{{0, 9.5f, 11, 1}, {0, -9.5f, 11, 1}, {5.5f, 0, 1, 20}, {-5.5f, 0, 1, 20}};
    // Small blocks in rows of five, 2 apart across and 2.6 apart upwards, with the odd ones raised
    // by 0.5. The last one, i = 25, stands alone in the sixth row at (-4, 6.5).
    for (int i = 0; i < 26; ++i)
        w.push_back({-4.f + float(i % 5) * 2.f, -7.f + float(i / 5) * 2.6f + (i % 2) * 0.5f, 0.6f, 0.3f});
    return w;
}

struct BulletSpec {
    float x, y, vx, vy;
};

std::vector<BulletSpec> Bullets() {
    // Both stages call this function, and the fixed seed gives them the same bullets; otherwise
    // their times could not be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<BulletSpec> b;
    for (int i = 0; i < kBullets; ++i) {
        // An angle between about -π and π. The velocity is its cosine and sine times 8, so every
        // bullet has speed 8 and moves 0.16 per step.
        float a = u(rng) * 3.14159f;
        b.push_back({u(rng) * 4.f, u(rng) * 8.f, std::cos(a) * 8.f, std::sin(a) * 8.f});
    }
    return b;
}

// Depends on the step number alone, so the two stages place their tanks alike and no error builds
// up. The swing is 3.5 to each side, and a full period takes about 314 steps, or 6.3 s; adding i
// shifts the tanks against each other.
float TankX(int i, int step) { return std::sin(float(step) * 0.02f + float(i)) * 3.5f; }
float TankY(int i) { return -6.f + float(i) * 1.7f; }

/// Counts the trigger contacts its tank receives, as a game component would react to them.
class TankCounter : public Component {
    ENGINE_COMPONENT(TankCounter, engine::Component)
public:
    int hits = 0;
    // Adds 1 for a bullet and 0 for anything else, so overlaps with walls do not count.
    void OnTriggerEnter2D(Collider2D& other) override { hits += other.gameObject().layer == kLayerBullet; }
};
ENGINE_REGISTER_TEST_COMPONENT(TankCounter)

// ---- the stage through our layer ----
struct EngineStage {
    Engine engine;
    PhysicsSystem* physics = nullptr;
    std::vector<GameObject*> tanks;
    int step = 0;
    int mask = 0;

    EngineStage() {
        physics = engine.GetSystem<PhysicsSystem>();
        physics->SetGravity({0, 0});
        // Keeps bullets from touching each other; BareStage gets the same result with its filter
        // bits.
        physics->SetLayerCollision(kLayerBullet, kLayerBullet, false);
        // One material shared by all the bullets: no friction and full bounce, so that they keep
        // moving for as long as the benchmark runs.
        auto bouncy = std::make_shared<PhysicsMaterial2D>();
        bouncy->friction = 0;
        bouncy->bounciness = 1;
        for (auto& w : Walls()) {
            GameObject* go = GameObject::Create("Wall");
            go->tag = "Obstacle";
            go->layer = kLayerObstacle;
            go->transform.localPosition = {w.x, w.y, 0};
            go->AddComponent<BoxCollider2D>()->size = {w.w, w.h};
        }
        for (int i = 0; i < kTanks; ++i) {
            GameObject* go = GameObject::Create("Tank");
            go->tag = "Enemy";
            go->layer = kLayerEnemy;
            go->transform.localPosition = {TankX(i, 0), TankY(i), 0};
            auto* c = go->AddComponent<BoxCollider2D>();
            c->size = {0.8f, 0.5f};
            c->isTrigger = true;
            go->AddComponent<TankCounter>();
            tanks.push_back(go);
        }
        for (auto& b : Bullets()) {
            GameObject* go = GameObject::Create("Bullet");
            go->layer = kLayerBullet;
            go->transform.localPosition = {b.x, b.y, 0};
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->gravityScale = 0;
            rb->fixedRotation = true;
            rb->velocity = {b.vx, b.vy};
            auto* c = go->AddComponent<CircleCollider2D>();
            c->radius = 0.1f;
            c->sharedMaterial = bouncy;
        }
        // Walls and tanks only: bits 8 and 7, which is 384. Bullets never stop the aim line.
        mask = (1 << kLayerObstacle) | (1 << kLayerEnemy);
    }

    // One unit of measured work: move the tanks, step the physics, then query the new state.
    // BareStage::Step must do the same things in the same order for the ratio to mean anything.
    float Step() {
        ++step;
        // Only x changes; y keeps the value the constructor gave it.
        for (int i = 0; i < kTanks; ++i) tanks[size_t(i)]->transform.localPosition.x = TankX(i, step);
        physics->FixedStep(kDt);
        // Aim line: 8 reflecting casts from the bottom.
        Vector2 o{0, -8.5f}, d = Vector2{std::sin(float(step) * 0.01f), 1}.normalized();
        // Returned so that the caller can pass it to DoNotOptimize, which keeps the casts from
        // being dropped as unused.
        float sum = 0;
        for (int k = 0; k < 8; ++k) {
            RaycastHit2D h = Physics2D::Raycast(o, d, 30, mask);
            if (!h) break;
            sum += h.distance;
            d = Vector2::Reflect(d, h.normal);
            // Starts a little way along the new direction, so the next cast does not begin on the
            // surface it has just hit.
            o = h.point + d * 0.01f;
        }
        sum += float(Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers).size());
        return sum;
    }
};

// ---- the same stage on bare Box2D ----
struct BareStage {
    // Only records the pairs. The world is locked while it steps, so Step looks at them
    // afterwards.
    struct Listener : b2ContactListener {
        std::vector<std::pair<b2Fixture*, b2Fixture*>> begun;
        void BeginContact(b2Contact* c) override { begun.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
    };
    b2World world{b2Vec2(0, 0)};
    Listener listener;
    std::vector<b2Body*> tanks;
    int step = 0;
    int hits = 0;

    // Box2D's user data field is an integer wide enough for a pointer; here it carries the layer
    // number itself and is never dereferenced.
    static uintptr_t Layer(int l) { return uintptr_t(l); }

    BareStage() {
        world.SetContactListener(&listener);
        for (auto& w : Walls()) {
            b2BodyDef bd;
            bd.position.Set(w.x, w.y);
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape s;
            s.SetAsBox(w.w / 2, w.h / 2);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.userData.pointer = Layer(kLayerObstacle);
            // CreateFixture copies the shape, so the local `s` may go out of scope.
            b->CreateFixture(&fd);
        }
        for (int i = 0; i < kTanks; ++i) {
            b2BodyDef bd;
            // Dynamic sensors also begin contacts with the static walls, which is why Step checks
            // the layers before it counts a hit.
            bd.type = b2_dynamicBody;
            bd.position.Set(TankX(i, 0), TankY(i));
            bd.gravityScale = 0;
            // Step resets the velocity to zero each time, so Box2D would take the tank to be at
            // rest and put it to sleep.
            bd.allowSleep = false;
            bd.fixedRotation = true;
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape s;
            // Half extents of the 0.8 x 0.5 box that EngineStage uses.
            s.SetAsBox(0.4f, 0.25f);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.isSensor = true;
            fd.density = 1;
            fd.userData.pointer = Layer(kLayerEnemy);
            b->CreateFixture(&fd);
            tanks.push_back(b);
        }
        for (auto& bs : Bullets()) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(bs.x, bs.y);
            bd.gravityScale = 0;
            bd.fixedRotation = true;
            bd.linearVelocity.Set(bs.vx, bs.vy);
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape s;
            s.m_radius = 0.1f;
            b2FixtureDef fd;
            fd.shape = &s;
            // Box2D takes the geometric mean of two frictions and the larger of two restitutions,
            // so these values on the bullet alone give a frictionless, full bounce off walls left
            // at their defaults.
            fd.friction = 0;
            fd.restitution = 1;
            fd.density = 1;  // a zero-density dynamic fixture passes through walls
            // Category 2 with bit 2 taken out of the mask: two bullets reject each other, while
            // walls and tanks, in the default category 1, still collide with them.
            fd.filter.categoryBits = 2;
            fd.filter.maskBits = 0xffff & ~2;
            fd.userData.pointer = Layer(kLayerBullet);
            b->CreateFixture(&fd);
        }
    }

    // Finds the nearest hit. Box2D reports fixtures in no fixed order; returning the fraction cuts
    // the ray at that point, so a later report can only be nearer and the last one stored is the
    // closest. The caller must set `mask` first.
    struct Closest : b2RayCastCallback {
        uint32_t mask;
        b2Fixture* best = nullptr;
        b2Vec2 p, n;
        float f = 1;
        float ReportFixture(b2Fixture* fx, const b2Vec2& pt, const b2Vec2& nm, float fr) override {
            // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unchanged.
            if (!((mask >> fx->GetUserData().pointer) & 1u)) return -1;
            best = fx;
            p = pt;
            n = nm;
            f = fr;
            return fr;
        }
    };
    // The box query only yields candidates whose bounding boxes overlap, so each gets an exact
    // shape test here. The identity transform puts the circle at the origin.
    struct Overlap : b2QueryCallback {
        b2CircleShape circle;
        int found = 0;
        bool ReportFixture(b2Fixture* fx) override {
            b2Transform id;
            id.SetIdentity();
            found += b2TestOverlap(&circle, 0, fx->GetShape(), 0, id, fx->GetBody()->GetTransform());
            // Returning true continues the query; false would end it at the first candidate.
            return true;
        }
    };

    float Step() {
        ++step;
        for (int i = 0; i < kTanks; ++i) {
            tanks[size_t(i)]->SetTransform({TankX(i, step), TankY(i)}, 0);
            tanks[size_t(i)]->SetLinearVelocity({0, 0});
        }
        // Leaves only the contacts begun in the coming step, so none is counted twice.
        listener.begun.clear();
        // 8 velocity and 3 position iterations.
        world.Step(kDt, 8, 3);
        // Box2D does not promise which fixture of a pair comes first, so both orders are tested.
        for (auto& [a, b] : listener.begun)
            hits += (a->GetUserData().pointer == uintptr_t(kLayerEnemy) &&
                     b->GetUserData().pointer == uintptr_t(kLayerBullet)) ||
                    (b->GetUserData().pointer == uintptr_t(kLayerEnemy) &&
                     a->GetUserData().pointer == uintptr_t(kLayerBullet));
        b2Vec2 o(0, -8.5f), d(std::sin(float(step) * 0.01f), 1);
        d.Normalize();
        float sum = 0;
        for (int k = 0; k < 8; ++k) {
            Closest c;
            c.mask = (1u << kLayerObstacle) | (1u << kLayerEnemy);
            world.RayCast(&c, o, o + 30 * d);
            if (!c.best) break;
            // The fraction is relative to the 30-unit ray, and `d` has length 1, so a fraction of
            // 0.2 means a distance of 6.
            sum += c.f * 30;
            // Mirrors the direction at the surface: (0.6, 0.8) on a ceiling with normal (0, -1)
            // has dot product -0.8 and becomes (0.6, -0.8). The length stays 1.
            d = d - 2 * b2Dot(d, c.n) * c.n;
            o = c.p + 0.01f * d;
        }
        Overlap q;
        q.circle.m_radius = 2;
        // The square that encloses the circle of radius 2.
        b2AABB box;
        box.lowerBound.Set(-2, -2);
        box.upperBound.Set(2, 2);
        world.QueryAABB(&q, box);
        return sum + float(q.found);
    }
};

void BM_StageStep_Engine(benchmark::State& state) {
    Log::SetStderr(false);
    EngineStage s;
    // Untimed steps that let the stage settle into its usual run of contacts before the measuring
    // starts.
    for (int i = 0; i < 100; ++i) s.Step();
    for (auto _ : state) benchmark::DoNotOptimize(s.Step());
}
BENCHMARK(BM_StageStep_Engine)->Unit(benchmark::kMicrosecond);

void BM_StageStep_Box2D(benchmark::State& state) {
    BareStage s;
    for (int i = 0; i < 100; ++i) s.Step();
    for (auto _ : state) benchmark::DoNotOptimize(s.Step());
}
BENCHMARK(BM_StageStep_Box2D)->Unit(benchmark::kMicrosecond);

/// Both stages stepped in turn; "ratio" = engine time / Box2D time (target <= 1.3).
void BM_StageStep_Ratio(benchmark::State& state) {
    Log::SetStderr(false);
    EngineStage e;
    BareStage b;
    // Both stages warm up by the same number of steps, so their tanks and aim lines stay matched
    // in the loop.
    for (int i = 0; i < 100; ++i) {
        e.Step();
        b.Step();
    }
    using Clock = std::chrono::steady_clock;
    double te = 0, tb = 0;
    // Taking turns step by step exposes both to the same changes in machine load and clock speed,
    // which separate runs would not.
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(e.Step());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(b.Step());
        auto t2 = Clock::now();
        te += std::chrono::duration<double>(t1 - t0).count();
        tb += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_us"] = te / double(state.iterations()) * 1e6;
    state.counters["box2d_us"] = tb / double(state.iterations()) * 1e6;
    // Both sums cover the same number of steps, so no division by the count is needed: 13 us
    // against 10 us gives 1.3.
    state.counters["ratio"] = te / tb;
}
BENCHMARK(BM_StageStep_Ratio)->Unit(benchmark::kMicrosecond);

/// The aim line's worst case: 32 casts reflecting between the walls of the stage.
void BM_ReflectingRay32(benchmark::State& state) {
    Log::SetStderr(false);
    EngineStage s;
    // After this the stage stands still; the loop only casts, from the same start each time, so
    // every iteration follows the same path.
    s.Step();
    int mask = LayerMask::GetMask("Obstacle");
    int casts = 0;
    for (auto _ : state) {
        Vector2 o{0.3f, -8.5f}, d = Vector2{0.37f, 1}.normalized();
        // A budget that does not cut the line short: no straight path in the arena is longer than
        // its diagonal, about 20.6, so 32 casts use less than 660.
        float remaining = 1000;
        for (int k = 0; k < 32; ++k) {
            RaycastHit2D h = Physics2D::Raycast(o, d, remaining, mask);
            // Counted before the hit test, so a cast that misses is included. The reported average
            // is 32 when no line ends early.
            ++casts;
            if (!h) break;
            remaining -= Vector2::Distance(o, h.point);
            d = Vector2::Reflect(d, h.normal);
            o = h.point + d * 0.01f;
        }
        benchmark::DoNotOptimize(o);
    }
    state.counters["casts"] = double(casts) / double(state.iterations());
}
BENCHMARK(BM_ReflectingRay32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
