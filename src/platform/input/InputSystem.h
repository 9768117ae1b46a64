#pragma once
// Gathers input at the start of every frame: polls SDL when a window is open, then applies the
// queued events to Input. Runs before the UI's event system. Also provides the script steps
// `press X Y`, `move DX DY [N]` and `release`, which inject into the same stream. Script points
// and moves are in screenshot axes: window pixels, x right, y down from the top-left corner.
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
    /// For `press X Y`: the UI layer sets this to say, for the script's log, what lies under a
    /// screen point (the element that takes the press, or else the scene objects there).
    static inline std::function<std::string(Vector2 screenPoint)> describePoint;

    /// A script point (x right, y down from the top-left, window pixels) as a screen point
    /// (bottom-left origin, y up), on the renderer's screen (or the command line's size).
    [[nodiscard]] static Vector2 FromScriptPoint(Vector2 scriptPoint);

    void BeginFrame() override;
    [[nodiscard]] int Order() const override { return -100; }
};

}  // namespace engine
