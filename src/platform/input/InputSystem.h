#pragma once
// Gathers input at the start of every frame: polls SDL when a window is open, then applies the
// queued events to Input. Runs before the UI's event system. The script's pointer steps (the
// app's) inject into the same stream. Script points and moves are in screenshot axes: window
// pixels, x right, y down from the top-left corner.
#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    /// Where the script's pointer is (screen pixels), so that `move` continues from `press`;
    /// back at the origin with every new engine.
    static inline Vector2 scriptPointer;

    /// A script point (x right, y down from the top-left, window pixels) as a screen point
    /// (bottom-left origin, y up), on the renderer's screen (or the command line's size).
    [[nodiscard]] static Vector2 FromScriptPoint(Vector2 scriptPoint);

    void BeginFrame() override;
    [[nodiscard]] int Order() const override { return -100; }
};

}  // namespace engine
