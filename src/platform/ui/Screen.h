#pragma once
// The device screen as the UI sees it: size in pixels and the safe area (the part not covered by a
// notch or rounded corners). Screen space has its origin at the bottom-left, y up, like pointer
// positions; the renderer's top-left pixels are converted with FromWindow / ToWindow.
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

#include <optional>

namespace engine {

class Screen {
public:
    /// Pixels: the renderer's screen when there is one, otherwise the command line's --size.
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    /// The whole screen by default; `--safe-area x,y,w,h` (window pixels from the top-left) narrows it.
    [[nodiscard]] static Rect safeArea();
    /// Widest shape (width ÷ height) the interface spreads over: a tablet's 3:4.
    static constexpr float kWidestInterface = 3.f / 4.f;
    /// Where the interface lays out (screen space): the whole screen up to kWidestInterface; a
    /// wider screen (a desktop window, a phone turned sideways) keeps a centred column of that
    /// shape, scaled by the screen's height, with the world's field in its middle and the world
    /// beside it in the bands left and right.
    [[nodiscard]] static Rect interfaceArea();

    /// A window pixel (top-left origin, y down) as a screen point (bottom-left origin, y up), and back.
    [[nodiscard]] static Vector2 FromWindow(Vector2 windowPixel);
    [[nodiscard]] static Vector2 ToWindow(Vector2 screenPoint);

    /// Tests and tools: pretend the screen has this size / safe area (nullopt: back to normal).
    static void SetOverride(std::optional<Vector2> size);
    static void SetSafeAreaOverride(std::optional<Rect> area);
};

}  // namespace engine
