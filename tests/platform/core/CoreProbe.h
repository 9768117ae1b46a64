#pragma once
// A component that writes each callback it receives to the log as "<object>.<Callback>" (no
// spaces, so tests can tell its lines from the engine's own messages), with a few fields,
// references, a handler list and bindable operations for the loading and cloning tests.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

class CoreProbe : public engine::Component {
    ENGINE_COMPONENT(CoreProbe, engine::Component)
public:
    int value = 0;
    bool quiet = false;  ///< no per-frame lines
    engine::Ref<engine::GameObject> other;
    engine::Ref<CoreProbe> peer;
    engine::HandlerList<int> OnPoke;

    /// Test hooks, run after the callback has been logged.
    std::function<void(CoreProbe&)> onStart;
    std::function<void(CoreProbe&)> onUpdate;
    /// Run by the bindable operation "Hook": lets a binding do what a test needs.
    std::function<void(CoreProbe&)> onHook;

    void Reflect(engine::Reflector& r) override;

    void Note(const std::string& what) const;
    void Poke() { Note("Poke"); }
    void PokeWith(int n) { Note("PokeWith:" + std::to_string(n)); }
    void Say(std::string text) { Note("Say:" + text); }
    void Hook() {
        Note("Hook");
        if (onHook) onHook(*this);
    }
    void Point(engine::GameObject* go) { Note("Point:" + (go ? go->name : std::string("null"))); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override;
    void Update() override;
    void LateUpdate() override {
        if (!quiet) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};
