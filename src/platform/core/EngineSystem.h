#pragma once
// A subsystem that the engine drives once per frame or physics step (input, physics, rendering,
// audio). Systems register a factory once; every Engine creates one of each.
#include "platform/core/TypeList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any fixed step: gather input.
    virtual void BeginFrame() {}
    /// One physics step of `dt` game seconds, after every FixedUpdate; deliver contacts after it.
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate: draw.
    virtual void Render() {}
    /// After the frame's destructions and scene change.
    virtual void EndFrame() {}
    /// The running scene is about to be replaced (its objects are destroyed after this).
    virtual void SceneUnloading() {}
    virtual void SceneLoaded() {}
    /// Order among systems: lower runs first.
    [[nodiscard]] virtual int Order() const { return 0; }
};

class SystemRegistry {
public:
    using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
    static bool Register(std::string name, Factory f);
    [[nodiscard]] static const std::vector<std::pair<std::string, Factory>>& All();
};

}  // namespace engine

/// In a source file: ENGINE_REGISTER_SYSTEM(PhysicsSystem) — the type takes an Engine& in its
/// constructor. Every engine runs it once its layer's list (platform/core/TypeList.h) registers it.
#define ENGINE_REGISTER_SYSTEM(Type)                                                                          \
    extern "C" void ENGINE_SYSTEM_REGISTRAR_NAME(Type)() {                                                    \
        ::engine::SystemRegistry::Register(                                                                   \
            #Type, [](::engine::Engine& e) { return std::unique_ptr<::engine::EngineSystem>(new Type(e)); }); \
    }
