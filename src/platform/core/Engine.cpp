/*
 * Runs the life of objects and components: adopts trees, wakes and starts components, drives the
 * frame and frees what was destroyed. Destroy only marks and queues; ProcessDestroys later sends
 * the last callbacks and frees the memory, so an object destroyed in an Update pass normally
 * outlives that pass. The flags awoken_, enabledInHierarchy_ and started_ change before the
 * matching callback runs, so a callback that re-enters the engine gets no second delivery.
 * Component callbacks go through Guard, so one that throws is logged and the frame goes on.
 */
#include "platform/core/Engine.h"

#include "platform/core/Cloner.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <typeinfo>

namespace engine {

Engine::Engine() : previous_(current_) {
    // Set before the factories run, so a system can already reach this engine and its clock
    // through the statics while it is being made.
    current_ = this;
    Time::current_ = &clock_;
    std::vector<std::pair<int, std::unique_ptr<EngineSystem>>> made;
    for (auto& [name, factory] : SystemRegistry::All()) {
        auto s = factory(*this);
        int order = s->Order();
        made.emplace_back(order, std::move(s));
    }
    // The sort is stable: systems of equal Order keep their order in the registry.
    std::stable_sort(made.begin(), made.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& m : made) systems_.push_back(std::move(m.second));
    systemLookups_.clear();  // a system that looked for another while being made saw none yet
}

Engine::~Engine() {
    // Objects go first, while this engine is still current and its systems exist, because
    // OnDisable and OnDestroy may use both.
    DestroyEverything(false);
    systemLookups_.clear();
    systems_.clear();
    current_ = previous_;
    Time::current_ = previous_ ? &previous_->clock_ : &Time::idle_;
}

Engine& Engine::Current() {
    if (!current_) {
        // Objects made, found or loaded outside an engine would belong to none: make one first.
        Log::Error("Engine::Current(): no engine is running");
        throw NoEngineError();
    }
    return *current_;
}

// Appended without regard to Order, so a system added here runs after those already present.
// Clearing the lookups drops a remembered "none" for its type.
void Engine::AddSystem(std::unique_ptr<EngineSystem> s) {
    systems_.push_back(std::move(s));
    systemLookups_.clear();
}

// Gives each type asked of GetSystem one index, shared by all engines in the process; each engine
// keeps its own answers under it.
size_t Engine::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::KeepSystemLookup(size_t slot, EngineSystem* system) const {
    // Growing may leave gaps for types this engine was not asked about; their known flag stays
    // false. A null system with known set means the search found none.
    if (systemLookups_.size() <= slot) systemLookups_.resize(slot + 1);
    systemLookups_[slot] = {system, true};
}

void Engine::ReportFailure(const Component& c, const char* what, const char* why) {
    Log::Error("{} of {} on '{}' failed: {}", what, c.GetTypeInfo().name, c.gameObject().name, why);
}

// ---------------------------------------------------------------------------------------------
// Frame

template <class F>
void Engine::RunPass(const std::vector<Component*>& list, const char* what, F callback) {
    // Components added during a pass wait for the next one; a scene replaced during a pass
    // (LoadSceneNow from a callback) shrinks the list, hence the second bound.
    for (size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started_ && c->enabledInHierarchy_ && !c->destroyPending_ && !c->gameObject_->destroyPending_)
            Guard(*c, what, [c, &callback] { callback(c); });
    }
}

void Engine::RegisterComponent(Component& c) {
    components_.push_back(&c);
    const TypeInfo& type = c.GetTypeInfo();
    // A class without its own registration reports its base's TypeInfo, whose override flags may
    // miss callbacks it adds. On such a mismatch it joins all three lists, at the cost of some
    // empty calls.
    bool known = type.cppType && *type.cppType == typeid(c);
    if (!known || type.overridesFixedUpdate) fixedUpdaters_.push_back(&c);
    if (!known || type.overridesUpdate) updaters_.push_back(&c);
    if (!known || type.overridesLateUpdate) lateUpdaters_.push_back(&c);
}

// Drops the matching raw pointers from all four lists. Must run before the components are freed,
// since the predicate may read them.
template <class Pred>
void Engine::Untrack(Pred dead) {
    std::erase_if(components_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
}

void Engine::AdvanceClock(double realDelta) {
    Clock& t = clock_;
    // Clamped to 0..maximumDeltaTime. With a maximum of 0.1 and timeScale 0.5, a 2 s hitch counts
    // as 0.1 unscaled and 0.05 scaled.
    const double unscaled = std::min<double>(std::max(realDelta, 0.0), t.maximumDeltaTime);
    t.unscaledDeltaTime = float(unscaled);
    const double scaled = unscaled * t.timeScale;
    t.deltaTime = float(scaled);
    t.timeAsDouble += scaled;
    t.unscaledTimeAsDouble += unscaled;
    // Taken from the double total rather than summed in float, so rounding errors do not build up
    // over a long run.
    t.time = float(t.timeAsDouble);
    t.unscaledTime = float(t.unscaledTimeAsDouble);
    ++t.frameCount;
    // Fixed steps are paid for in scaled time: at timeScale 0 nothing is added.
    fixedAccumulator_ += scaled;
}

void Engine::Frame(double realDelta) {
    inFrame_ = true;
    AdvanceClock(realDelta);

    for (auto& s : systems_) s->BeginFrame();
    RunStarts();

    Clock& t = clock_;
    const double fdt = t.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The epsilon
    // lets a step run when rounding leaves the sum just short. At most 64 steps run per frame;
    // time beyond that stays in the accumulator.
    while (fixedAccumulator_ + kTimeEpsilon >= fdt && steps < 64) {
        fixedAccumulator_ -= fdt;
        ++steps;
        t.fixedTime += float(fdt);
        t.inFixedTimeStep = true;
        const float savedDelta = t.deltaTime;
        // Code in the fixed step reads the step length as deltaTime; the frame's own value is put
        // back before Update.
        t.deltaTime = float(fdt);
        RunPass(fixedUpdaters_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(float(fdt));
        t.deltaTime = savedDelta;
        t.inFixedTimeStep = false;
        // RunPass skips components that have not started, so those made in this step are started
        // before the next one.
        RunStarts();
    }
    // A step taken within the epsilon can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    RunStarts();
    RunPass(updaters_, "Update", [](Component* c) { c->Update(); });
    scheduler_.RunRoutines(false);
    scheduler_.RunInvokes();
    // Marks objects whose delay has run out before LateUpdate, so they miss that pass; they are
    // freed in ProcessDestroys below.
    RunDelayedDestroys();
    RunPass(lateUpdaters_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    for (auto& s : systems_) s->Render();
    scheduler_.RunRoutines(true);
    ProcessDestroys();
    ProcessSceneChange();
    for (auto& s : systems_) s->EndFrame();
    inFrame_ = false;
}

void Engine::RunFrames(int n, double realDelta) {
    // The quit flag is checked between frames, so the frame that requests quitting still runs to
    // its end.
    for (int i = 0; i < n && !quitRequested_; ++i) Frame(realDelta);
}

// Rounds to whole frames: 0.51 s is 30.6 frames, so 31 run.
void Engine::RunSeconds(double seconds) { RunFrames(int(std::lround(seconds * 60.0))); }

void Engine::RunStarts() {
    // Start may queue more components (objects made in Start); run until the queue is empty.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out so that a Start which queues more components does not change the list being
        // walked.
        batch.swap(startQueue_);
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared even when Start is skipped below, so that enabling the component again can
            // queue it anew.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledInHierarchy_ || c->destroyPending_ || c->gameObject_->destroyPending_)
                continue;
            c->started_ = true;
            Guard(*c, "Start", [c] { c->Start(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::ComponentBecameActive(Component& c) {
    GameObject& go = *c.gameObject_;
    // Dormant trees and objects without an engine get no callbacks yet; ActivateTree comes back
    // for the dormant ones.
    if (go.dormant_ || !go.engine_ || go.destroyPending_ || c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&c] { c.Awake(); });
        if (!go.activeInHierarchy_ || c.destroyPending_) return;  // Awake may switch its object off
    }
    if (c.enabled_ && !c.enabledInHierarchy_) {
        c.enabledInHierarchy_ = true;
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
        // Queued even if OnEnable has just switched the component off; RunStarts checks the state
        // again before calling Start.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    }
}

void Engine::ComponentBecameInactive(Component& c, bool objectDeactivated) {
    if (c.enabledInHierarchy_) {
        c.enabledInHierarchy_ = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    // Disabling only the component leaves its routines running; deactivating its object stops
    // them.
    if (objectDeactivated) scheduler_.StopRoutines(c);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->engine_ = this;
    objects_.push_back(std::move(go));
    if (parent) raw->transform.SetParent(parent, false);
    // Activity is worked out last, once the engine and parent are set. A root counts as having an
    // active parent.
    raw->RefreshActivity(parent ? parent->gameObject().activeInHierarchy() : true);
    return raw;
}

GameObject* Engine::Adopt(std::vector<std::unique_ptr<GameObject>> tree, bool activate) {
    if (tree.empty()) return nullptr;
    // The root must come first in the tree. Its address is taken before the loop moves the
    // pointers into objects_.
    GameObject* root = tree.front().get();
    root->transform.StructureChanged();
    for (auto& go : tree) {
        go->engine_ = this;
        go->isTemplate_ = false;
        // Dormant until every component is registered, so an Awake in this tree can find
        // components anywhere in it.
        go->dormant_ = true;
        for (auto& c : go->components_) RegisterComponent(*c);
        objects_.push_back(std::move(go));
    }
    if (activate) ActivateTree(*root);
    return root;
}

void Engine::ActivateTree(GameObject& root) {
    // Clear the dormant flags first so that objects awoken early can find the rest of the tree.
    root.transform.StructureChanged();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->dormant_ = false;
        g->activeInHierarchy_ = false;  // recomputed below, with callbacks
        for (Transform* c : g->transform.children()) stack.push_back(&c->gameObject());
    }
    // A tree placed under an inactive parent stays inactive, and its Awake calls wait until it
    // becomes active.
    Transform* p = root.transform.parent();
    root.RefreshActivity(p ? p->gameObject().activeInHierarchy() : true);
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->isTemplate_) return;
    if (delay > 0) {
        // The scheduler gets a Ref, so if the object dies before the delay ends,
        // RunDelayedDestroys finds null and skips it.
        scheduler_.DestroyLater(Ref<Object>(go), delay, false);
        return;
    }
    if (go->destroyPending_) return;
    go->transform.StructureChanged();
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending_ = true;
        for (Transform* c : g->transform.children()) stack.push_back(&c->gameObject());
    }
    // The whole subtree is marked but only its top is queued, because TeardownObject walks down to
    // the children itself.
    destroyQueue_.push_back(go);
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || c->destroyPending_) return;
    if (delay > 0) {
        scheduler_.DestroyLater(Ref<Object>(c), delay, true);
        return;
    }
    c->destroyPending_ = true;
    c->gameObject().transform.StructureChanged();
    componentDestroyQueue_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The mark goes on the root, since LoadSceneNow looks only at roots: the whole tree survives,
    // not just this object.
    go->transform.root().gameObject().persistent_ = true;
}

void Engine::TeardownObject(GameObject& go) {
    // Children first in reverse order, so that a parent sees its children go before it does.
    auto children = go.transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) TeardownObject((*it)->gameObject());
    // Every component of the object is disabled before the first OnDestroy, so OnDestroy code
    // meets no enabled sibling.
    for (auto& c : go.components_) {
        if (c->enabledInHierarchy_) {
            c->enabledInHierarchy_ = false;
            Guard(*c, "OnDisable", [&c] { c->OnDisable(); });
        }
    }
    for (auto& c : go.components_) {
        scheduler_.Forget(*c);
        if (c->awoken_) Guard(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
}

void Engine::ProcessDestroys() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    bool any = false;
    // Final callbacks may destroy more, so this repeats until both queues are empty. Each batch is
    // moved out first, leaving the member queue free to take new entries.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject& go = *c->gameObject_;
            if (go.destroyPending_) continue;  // goes with its object
            if (c->enabledInHierarchy_) {
                c->enabledInHierarchy_ = false;
                Guard(*c, "OnDisable", [c] { c->OnDisable(); });
            }
            scheduler_.Forget(*c);
            if (c->awoken_) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
            // Untracked before the next line frees it, or the lists would keep a dangling pointer.
            Untrack([c](Component* x) { return x == c; });
            std::erase_if(go.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* go : objs) {
            // A nested run, from a callback that loads a scene, may already have freed the object,
            // so the pointer is only compared here.
            bool stillHere = std::any_of(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
            if (!stillHere) continue;
            TeardownObject(*go);
            // A parent that survives must not keep a pointer to the freed child.
            go->transform.DetachFromParent();
            any = true;
        }
    }
    if (any) {
        // Reads gameObject_, so it must come before the objects are erased.
        Untrack([](Component* c) { return c->gameObject_->destroyPending_; });
        // Free children before parents is not needed: each object only holds raw child pointers.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroyPending_; });
    }
}

void Engine::DestroyEverything(bool keepPersistent) {
    for (auto& g : objects_) {
        if (keepPersistent && g->transform.root().gameObject().persistent_) continue;
        // Only marks and queues, so objects_ can be walked here; children follow their root.
        if (!g->transform.parent()) Destroy(g.get());
    }
    ProcessDestroys();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Walked by index with the size read anew each time, since a callback may add components and
    // reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyPending_) Guard(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    // Handlers run while the objects still exist.
    quitting.Invoke();
    DestroyEverything(false);
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->transform.parent() && !g->dormant_) out.push_back(g.get());
    return out;
}

// "/Canvas/Panel" gives first "Canvas" and rest "Panel"; "Canvas/" gives the root itself. If
// several roots share the name, the search goes on until one holds a match. includeInactive
// applies to the object found, not to the root.
GameObject* Engine::FindByPath(std::string_view path, bool includeInactive) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& g : objects_) {
        if (g->transform.parent() || g->dormant_ || g->destroyPending_ || g->name != first) continue;
        Transform* t = rest.empty() ? &g->transform : g->transform.Find(rest);
        if (t && (includeInactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Delayed destruction

void Engine::RunDelayedDestroys() {
    for (auto& d : scheduler_.TakeDueDestroys()) {
        Object* o = d.target.get();
        if (!o) continue;
        // The flag recorded with the entry tells which derived type the Object pointer has, making
        // the cast valid.
        if (d.isComponent) Destroy(static_cast<Component*>(o));
        else Destroy(static_cast<GameObject*>(o));
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::ProcessSceneChange() {
    if (!requestedScene_) return;
    std::string name = std::move(*requestedScene_);
    // Cleared before loading, so a scene requested by an Awake or a sceneLoaded handler is kept
    // for the next frame.
    requestedScene_.reset();
    if (!LoadSceneNow(name)) sceneLoadFailed.Invoke(name);
}

namespace {
Engine::SceneSource& InstalledSceneSource() {
    // One source serves all engines. Being local to the function, it is constructed on first use,
    // whichever static initialiser gets here first.
    static Engine::SceneSource source;
    return source;
}
}  // namespace

void Engine::SetSceneSource(SceneSource source) { InstalledSceneSource() = std::move(source); }

bool Engine::LoadSceneNow(const std::string& name) {
    std::vector<GameObject*> roots;
    if (!InstalledSceneSource()) {
        Log::Error("cannot load scene '{}': no scene source is installed", name);
        return false;
    }
    // The new scene is built dormant beside the old one, so a failure returns before anything
    // running is touched.
    if (!InstalledSceneSource()(*this, name, roots)) return false;  // logged by the source
    for (auto& s : systems_) s->SceneUnloading();
    // Old scene out (survivors stay), new one in.
    for (auto& g : objects_) {
        // Dormant objects belong to the incoming scene and must not be destroyed with the old one.
        if (g->dormant_) continue;
        if (!g->transform.parent() && !g->persistent_) Destroy(g.get());
    }
    // The old scene's OnDestroy calls finish before the new scene's first Awake, which already
    // sees the new scene name.
    ProcessDestroys();
    activeScene_ = name;
    for (GameObject* r : roots) ActivateTree(*r);
    for (auto& s : systems_) s->SceneLoaded();
    // Handlers run after Awake and OnEnable of the new active objects; Start waits for the next
    // RunStarts.
    sceneLoaded.Invoke(name);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Free functions

GameObject* Instantiate(const GameObject& original) {
    return Cloner::Instantiate(original, nullptr, false, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation) {
    return Cloner::Instantiate(original, nullptr, true, &position, &rotation);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent) {
    return Cloner::Instantiate(original, parent, true, &position, &rotation);
}
GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
    return Cloner::Instantiate(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

void Destroy(GameObject* go, float delay) {
    // Without an engine this does nothing, where Engine::Current() would throw.
    if (auto* e = Engine::TryCurrent()) e->Destroy(go, delay);
}
void Destroy(Component* c, float delay) {
    if (auto* e = Engine::TryCurrent()) e->Destroy(c, delay);
}
void DontDestroyOnLoad(GameObject* go) {
    if (auto* e = Engine::TryCurrent()) e->DontDestroyOnLoad(go);
}

}  // namespace engine
