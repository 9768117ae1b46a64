// Engine core speed: a frame of 1,000 objects with two components each, Instantiate of a
// 20-object template with references and handler lists, and loading a 500-object scene.
// Targets: frame <= 40 us, Instantiate <= 30 us, scene load <= 10 ms.
#include "platform/core/Engine.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

/// Empty per-frame work: what the frame loop itself costs per component.
class BenchIdle : public engine::Component {
    ENGINE_COMPONENT(BenchIdle, engine::Component)
public:
    void Update() override {}
};

// A second type, so that each object carries two different components and a frame of 1,000 objects
// makes 2,000 Update calls.
class BenchIdleToo : public engine::Component {
    ENGINE_COMPONENT(BenchIdleToo, engine::Component)
public:
    void Update() override {}
};

/// Fields of the kinds that cloning and loading must handle: values, references, a handler list.
class BenchLinked : public engine::Component {
    ENGINE_COMPONENT(BenchLinked, engine::Component)
public:
    int hits = 0;
    float speed = 1;
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<BenchLinked> peer;
    engine::HandlerList<int> OnHit;
    void Hit(int n) { hits += n; }
    // The names given here are the keys that LinkedComponent writes, so a renamed field must
    // change in both places. `hits` is not in that JSON and starts from its initial 0.
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("hits", hits);
        r.Field("speed", speed);
        r.Field("label", label);
        r.Field("target", target);
        r.Field("peer", peer);
        r.Field("OnHit", OnHit);
        // Makes Hit reachable by name: the handler entries in the JSON choose it with "operation":
        // "Hit".
        r.Operation("Hit", &BenchLinked::Hit);
    }
};

}  // namespace

// The JSON below asks for BenchLinked by its type name, so the type must be registered before a
// template or scene is built.
ENGINE_REGISTER_TEST_COMPONENT(BenchIdle)
ENGINE_REGISTER_TEST_COMPONENT(BenchIdleToo)
ENGINE_REGISTER_TEST_COMPONENT(BenchLinked)

namespace {

using engine::Json;

void QuietLog() { engine::Log::SetStderr(false); }

void BM_FrameWith1000Objects(benchmark::State& state) {
    QuietLog();
    engine::Engine eng;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Obj" + std::to_string(i));
        go->AddComponent<BenchIdle>();
        go->AddComponent<BenchIdleToo>();
    }
    // Run before the loop so that first-frame work does not count in the measured frames.
    eng.Frame(1.0 / 60);  // the Starts
    for (auto _ : state) eng.Frame(1.0 / 60);
    // 1,000 objects with two components each, so the reported rate is component updates per
    // second. At the 40 us target one update costs 20 ns.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

/// One linked component per object: target and peer point at other objects of the tree, and
/// a binding of OnHit calls Hit on another one.
Json LinkedComponent(const std::string& target, const std::string& peer, const std::string& label) {
    // `peer` is used twice, as a plain reference and as the target of the OnHit binding, so the
    // object it names must itself carry a BenchLinked.
    return Json{{"type", "BenchLinked"},
                {"speed", 2.5},
                {"label", label},
                {"target", target},
                {"peer", peer},
                {"OnHit", Json::array({Json{{"target", peer}, {"component", "BenchLinked"}, {"operation", "Hit"}}})}};
}

/// Root and 19 descendants: three branches of six objects, and a muzzle.
Json TwentyObjectTemplate() {
    Json root{{"name", "Tank"}, {"components", Json::array({LinkedComponent("Tank", "Branch0", "root")})}};
    Json branches = Json::array();
    // A branch is itself, three kids, a leaf and the leaf's tip: 6 objects. Three branches make
    // 18, and root and muzzle bring the tree to the 20 that the benchmark checks for.
    for (int b = 0; b < 3; ++b) {
        std::string bn = "Branch" + std::to_string(b);
        Json kids = Json::array();
        for (int k = 0; k < 3; ++k) {
            std::string kn = "Kid" + std::to_string(k);
            kids.push_back(Json{{"name", kn},
                                {"position", Json::array({k, b, 0})},
                                {"components", Json::array({LinkedComponent("Tank", "Tank/" + bn, kn)})}});
        }
        // Leaf points down at its own child Tip, and Tip points back up to the branch and across
        // to Kid0, so references run in both directions through the tree.
        kids.push_back(Json{
            {"name", "Leaf"},
            {"children",
             Json::array(
                 {Json{{"name", "Tip"},
                       {"components", Json::array({LinkedComponent("Tank/" + bn, "Tank/" + bn + "/Kid0", "tip")})}}})},
            {"components", Json::array({LinkedComponent("Tank", "Tank/" + bn + "/Leaf/Tip", "leaf")})}});
        branches.push_back(
            Json{{"name", bn}, {"components", Json::array({LinkedComponent("Tank", "Tank", bn)})}, {"children", kids}});
    }
    // Refers to the deepest object of another branch. The path depends on the loop above making a
    // Branch2 with a Leaf and a Tip.
    branches.push_back(Json{{"name", "Muzzle"},
                            {"components", Json::array({LinkedComponent("Tank/Branch2/Leaf/Tip", "Tank", "muzzle")})}});
    root["children"] = branches;
    return root;
}

// Destroy only marks the objects; the frame that follows is what removes them. The vector is
// emptied first, so no pointer to a dead object is left in it, and clear() keeps its capacity for
// the next batch.
void FlushDestroyed(engine::Engine& eng, std::vector<engine::GameObject*>& made) {
    for (auto* g : made) engine::Destroy(g);
    made.clear();
    eng.Frame(1.0 / 60);
}

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    QuietLog();
    engine::Engine eng;
    auto tree = engine::SceneLoader::BuildTemplate(TwentyObjectTemplate(), "templates/bench.json");
    // `tree` lists every object, root first, so its size shows whether the whole template was
    // built.
    if (tree.size() != 20) {
        state.SkipWithError("template did not build");
        return;
    }
    const engine::GameObject& tpl = *tree.front();
    std::vector<engine::GameObject*> made;
    // Room for a full batch up front, so the timed push_back never reallocates.
    made.reserve(256);
    for (auto _ : state) {
        made.push_back(engine::Instantiate(tpl, engine::Vector3(1, 2, 0), 30.f));
        // At most 256 copies, 5,120 objects, are alive at once. Pausing the timer has a cost of
        // its own, and doing it once per batch instead of once per copy keeps that cost out of the
        // result.
        if (made.size() == 256) {
            state.PauseTiming();
            FlushDestroyed(eng, made);
            state.ResumeTiming();
        }
    }
    // Removes the last, partly filled batch: after 1,000 iterations three batches of 256 are gone
    // and 232 copies remain.
    FlushDestroyed(eng, made);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

/// 100 roots with 4 children each; each object carries a linked component.
std::string FiveHundredObjectScene() {
    Json objects = Json::array();
    for (int r = 0; r < 100; ++r) {
        std::string rn = "Root" + std::to_string(r);
        // Each root refers to the one before it, so references cross between trees. The first has
        // none before it and refers to itself, which avoids a path to a missing "Root-1".
        std::string prev = "Root" + std::to_string(r == 0 ? 0 : r - 1);
        Json kids = Json::array();
        for (int k = 0; k < 4; ++k)
            kids.push_back(
                Json{{"name", "Kid" + std::to_string(k)},
                     {"position", Json::array({k, r, 0})},
                     {"rotation", 15 * k},
                     {"components", Json::array({LinkedComponent(rn, prev + "/Kid" + std::to_string(k), "kid")})}});
        objects.push_back(Json{{"name", rn},
                               {"tag", "Untagged"},
                               {"layer", 0},
                               {"position", Json::array({r, 0, 0})},
                               {"components", Json::array({LinkedComponent(rn + "/Kid0", prev, "root")})},
                               {"children", kids}});
    }
    // Indented by two spaces, so the parser also has whitespace to skip.
    return Json{{"objects", objects}}.dump(2);
}

// Times parsing, building and activation together. The text is made once beforehand and held in
// memory, so no file access is measured.
void BM_Load500ObjectScene(benchmark::State& state) {
    QuietLog();
    engine::Engine eng;
    const std::string text = FiveHundredObjectScene();
    std::vector<engine::GameObject*> roots;
    for (auto _ : state) {
        roots.clear();
        Json j = Json::parse(text);
        if (!engine::SceneLoader::BuildSceneFromJson(eng, j, "scenes/bench.json", roots)) {
            state.SkipWithError("scene did not load");
            return;
        }
        for (auto* r : roots) eng.ActivateTree(*r);
        // Each load must start without the 500 objects of the one before, or they would pile up
        // from iteration to iteration. Removing them, and the frame this takes, is not timed.
        state.PauseTiming();
        FlushDestroyed(eng, roots);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
