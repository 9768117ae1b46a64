#pragma once
// Gathers input at the start of every frame: polls SDL when a window is open, then applies the
// queued events to Input. Runs before the UI's event system. Also provides the script steps
// `press X Y`, `move DX DY [N]` and `release`, which inject into the same stream.
#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    /// For `press PATH` (a word that is not a number): the UI layer sets this to find the screen
    /// point of a UI element or scene object by path. False with `error` when it cannot.
    static inline std::function<bool(std::string_view path, Vector2& screenPoint, std::string& error)> resolveTarget;

    void BeginFrame() override;
    [[nodiscard]] int Order() const override { return -100; }
};

}  // namespace engine
