#pragma once
// The running engine: owns the objects of the running scenes and their lifecycle, its clock (what
// Time reads while it is current) and the Scheduler of its components' routines and delayed
// calls, and drives the frame (input, fixed steps, Update, routines, invocations, LateUpdate,
// render, destruction, scene change). One Engine is current at a time, the latest made; tests
// make a fresh one each, and an engine made inside another's lifetime leaves the outer one's
// objects and time alone.
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Vector3.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Engine::Current() was called with no engine running.
class NoEngineError : public std::logic_error {
public:
    NoEngineError() : std::logic_error("no engine is running") {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Without one it is a programmer error: logged, then NoEngineError.
    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static Engine* TryCurrent() { return current_; }

    // ---- frames ----
    /// One frame of `realDelta` real seconds.
    void Frame(double realDelta);
    /// `n` frames of exactly 1/60 s (the headless frame).
    void RunFrames(int n, double realDelta = 1.0 / 60.0);
    /// Frames of 1/60 s until `seconds` of real time have passed.
    void RunSeconds(double seconds);
    /// The app is ending: OnApplicationQuit on every live component, the quitting handlers, then
    /// every object is destroyed. Runs once.
    void Shutdown();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    /// True while Frame runs (from its first system to its last).
    [[nodiscard]] bool inFrame() const { return inFrame_; }
    void RequestQuit() { quitRequested_ = true; }
    Event<> quitting;

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Takes a built tree (root and all descendants) into the running scene and activates it.
    GameObject* Adopt(std::vector<std::unique_ptr<GameObject>> tree, bool activate = true);
    /// Runs Awake/OnEnable for an adopted tree built dormant (scene loading activates last).
    void ActivateTree(GameObject& root);
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DontDestroyOnLoad(GameObject* go);
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    /// Root objects of the running scenes, in creation order (survivors included).
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    [[nodiscard]] const std::vector<Component*>& Components() const { return components_; }
    /// A path from a root ("Canvas/Panel/btn"); active objects only unless asked.
    [[nodiscard]] GameObject* FindByPath(std::string_view path, bool includeInactive = false) const;

    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = As<T>(c); t && Live(*c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = As<T>(c); t && Live(*c, includeInactive)) out.push_back(t);
        return out;
    }

    // ---- scenes ----
    /// Takes effect after the current frame.
    void RequestScene(std::string name) { requestedScene_ = std::move(name); }
    /// A scene has been requested in this frame: the running scene is being left.
    [[nodiscard]] bool sceneChangePending() const { return requestedScene_.has_value(); }
    [[nodiscard]] const std::string& activeSceneName() const { return activeScene_; }
    /// Replaces the running scene now (used by the loader and at start-up). False, with the
    /// current scene left in place, when the scene cannot be loaded.
    bool LoadSceneNow(const std::string& name);
    /// Builds a scene by name into the engine, dormant, giving its root objects; false (and
    /// nothing of it left in the engine) when it cannot be loaded, logged by the source. The
    /// data layer installs the scene files' loader at start (RegisterPlatformTypes).
    using SceneSource = std::function<bool(Engine& engine, const std::string& name, std::vector<GameObject*>& roots)>;
    static void SetSceneSource(SceneSource source);
    Event<const std::string&> sceneLoaded;
    /// A scene requested for after the frame (RequestScene) could not be loaded; the running
    /// scene stays. Raised with the scene's name, after the cause is logged.
    Event<const std::string&> sceneLoadFailed;

    // ---- time and scheduled work ----
    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] const Clock& clock() const { return clock_; }
    /// Routines, delayed calls and delayed destructions (Component's StartCoroutine, Invoke ...).
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }

    // ---- systems ----
    /// The system of type T (or derived from it), nullptr when there is none. Screen and layout
    /// code asks many times a frame, so each type's answer is kept until the systems change.
    template <class T>
    [[nodiscard]] T* GetSystem() const {
        static const size_t slot = NextSystemSlot();
        if (slot < systemLookups_.size() && systemLookups_[slot].known)
            return static_cast<T*>(systemLookups_[slot].system);
        T* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        KeepSystemLookup(slot, found);
        return found;
    }
    void AddSystem(std::unique_ptr<EngineSystem> s);

    // ---- lifecycle plumbing used by GameObject ----
    void ComponentBecameActive(Component& c);
    void ComponentBecameInactive(Component& c, bool objectDeactivated);
    void RegisterComponent(Component& c);
    /// Runs a callback, logging instead of propagating any exception.
    template <class F>
    static void Guard(const Component& c, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& ex) { ReportFailure(c, what, ex.what()); } catch (...) {
            ReportFailure(c, what, "unknown error");
        }
    }
    static void ReportFailure(const Component& c, const char* what, const char* why);

private:
    /// c as a T, or nullptr. Scans of every component run each frame, so registered component
    /// types are first told apart through the registry's type chain (pointer compares), and only
    /// candidates pay for the exact dynamic_cast.
    template <class T>
    [[nodiscard]] static T* As(Component* c) {
        if constexpr (requires {
                          { T::StaticType() } -> std::same_as<const TypeInfo&>;
                      }) {
            if (!c->GetTypeInfo().IsA(T::StaticType())) return nullptr;
        }
        return dynamic_cast<T*>(c);
    }
    [[nodiscard]] static bool Live(const Component& c, bool includeInactive) {
        if (c.destroyPending() || c.gameObject().destroyPending() || c.gameObject().isTemplate()) return false;
        return includeInactive || c.gameObject().activeInHierarchy();
    }
    void RunStarts();
    /// Calls a per-frame callback on the started, enabled and live components of `list`.
    template <class F>
    void RunPass(const std::vector<Component*>& list, const char* what, F callback);
    template <class Pred>
    void Untrack(Pred dead);
    void AdvanceClock(double realDelta);
    void RunDelayedDestroys();
    void ProcessDestroys();
    void ProcessSceneChange();
    void TeardownObject(GameObject& go);
    void DestroyEverything(bool keepPersistent);

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;
    Clock clock_;
    Scheduler scheduler_{clock_};

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components whose type has the callback, in the order of components_.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct SystemLookup {
        EngineSystem* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemLookup> systemLookups_;  // by slot of the asked type; cleared when systems change
    static size_t NextSystemSlot();
    void KeepSystemLookup(size_t slot, EngineSystem* system) const;
    std::string activeScene_;
    std::optional<std::string> requestedScene_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
};

// ---- free functions in the style of component code ----
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation);
GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent);
/// Under `parent`: placed relative to it (local values of the original), or keeping the
/// original's world placement when instantiateInWorldSpace.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace = false);
template <class T>
T* Instantiate(const T& component) {
    GameObject* go = Instantiate(component.gameObject());
    return go ? go->template GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const T& component, Vector3 position, float rotation, Transform* parent = nullptr) {
    GameObject* go = parent ? Instantiate(component.gameObject(), position, rotation, parent)
                            : Instantiate(component.gameObject(), position, rotation);
    return go ? go->template GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const T& component, Transform* parent, bool instantiateInWorldSpace = false) {
    GameObject* go = Instantiate(component.gameObject(), parent, instantiateInWorldSpace);
    return go ? go->template GetComponent<T>() : nullptr;
}

void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DontDestroyOnLoad(GameObject* go);

template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
