#pragma once
// What a player sees and how a player touches, for the autoplay player: shown interface elements
// by name and their texts, the sprites and lines drawn in the world, and pointer presses through
// the same input injection that script steps use. Nothing here reads or writes component state
// beyond what is drawn.
#include "platform/core/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A sprite drawn in the world: the object's name and tag (what kind of thing it looks like) and
/// its drawn box, in world units of the camera plane.
struct SeenSprite {
    std::string name;
    std::string tag;
    Vector2 min;
    Vector2 max;
    [[nodiscard]] Vector2 center() const { return (min + max) * 0.5f; }
};

class ScreenView {
public:
    /// The name of the running scene (as a window title would show it).
    [[nodiscard]] static std::string SceneName();

    // ---- the interface ----
    /// The first shown object with this name (active, drawn at a non-zero scale, not behind an
    /// ancestor of scale zero), searched under `under` when given; nullptr when none is shown.
    [[nodiscard]] static GameObject* Shown(std::string_view name, const GameObject* under = nullptr);
    /// Shown direct children, in drawing order.
    [[nodiscard]] static std::vector<GameObject*> ShownChildren(const GameObject& parent);
    /// The screen point (pixels, origin bottom-left) at the centre of a shown element when a tap
    /// there reaches it (nothing drawn above takes the tap).
    [[nodiscard]] static std::optional<Vector2> TapPoint(const GameObject& element);
    /// The text of the element's own text widget, else of the first shown one below it; "" when none.
    [[nodiscard]] static std::string TextOf(const GameObject& element);
    /// The toast message on screen now, or "".
    [[nodiscard]] static std::string ToastText();

    // ---- the world ----
    /// Every sprite drawn in the world (outside the interface), in creation order.
    [[nodiscard]] static std::vector<SeenSprite> Sprites();
    /// The drawn world object with this tag whose sprite covers `world` (for a tap), or nullptr.
    [[nodiscard]] static GameObject* ShownAt(std::string_view tag, Vector2 world);
    /// Every line drawn in the world: its points in world units of the camera plane.
    [[nodiscard]] static std::vector<std::vector<Vector2>> Lines();
    /// World plane point ↔ screen pixel, through the main camera; nullopt without one.
    [[nodiscard]] static std::optional<Vector2> WorldToScreen(Vector2 world);

    // ---- the fingers (0: the first, 1: a second one while the first is held) ----
    static void Press(Vector2 screen, int finger = 0);
    static void Move(Vector2 screen, int finger = 0);
    static void Release(Vector2 screen, int finger = 0);
};

}  // namespace engine
