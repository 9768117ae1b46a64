#pragma once
// Lays out, draws and hit-tests every canvas. The layout pass walks each active root canvas depth
// first: it applies content-size fitters and layout groups, places every RectTransform, and
// records the visible elements in draw order with their map to screen pixels and their clip.
// Elements at scale 0 and inactive ones are left out with everything below them. Drawing is an
// overlay pass of the renderer (after the world); the toast is drawn over every canvas.
//
// The pass runs once a frame. A drawn frame is laid out at its end (Render, after every update and
// before drawing): what is drawn, what the next frame's input hits and where the next frame's
// updates find the elements are that one layout. It is redone before input only when, since, the
// structure of a canvas's tree changed (Transform::structureStamp: objects made, destroyed,
// switched on or off, re-parented, components added or enabled), or the canvases, or the screen
// (size, safe area); and before drawing outside a frame (a screenshot) or when a structure changed
// after it. A bullet made or destroyed in the world leaves the layout standing. A frame that is
// not drawn (headless) is laid out once, at its start, before input.
#include "platform/core/EngineSystem.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

#include <string>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class GameObject;
class Graphic;
class InputField;
class Transform;
class RectTransform;
class TypeInfo;

class CanvasSystem : public EngineSystem {
public:
    explicit CanvasSystem(Engine& engine);
    ~CanvasSystem() override;

    [[nodiscard]] static CanvasSystem* Current();

    /// Enabled canvases, in the order they were enabled (Canvas does this itself).
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    /// Runs the layout pass now (also done every frame).
    void Layout();
    /// The topmost active raycast target under a screen point, or nullptr. Uses the last layout.
    [[nodiscard]] GameObject* Raycast(Vector2 screenPoint) const;
    /// Draws every canvas and the toast into the renderer's current frame.
    void Draw();

    // Toast (see Toast.h).
    void ShowToast(std::string text, float seconds);
    [[nodiscard]] const std::string& toastText() const;

    // EngineSystem
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void SceneUnloading() override;
    [[nodiscard]] int Order() const override { return 40; }

    /// An element recorded by the layout pass.
    struct Node {
        GameObject* go;
        Affine2 toScreen;
        Rect rect;
        Rect bounds;  ///< screen-space box of the rectangle
        Rect clip;    ///< screen-space clip (the whole screen when none)
        int end;      ///< index after the last node below this one
        int firstGraphic, graphicCount;
        InputField* inputField;
        bool masks;
    };
    [[nodiscard]] const std::vector<Node>& nodes() const { return nodes_; }

private:
    struct CanvasEntry {
        Canvas* canvas;
        int order;
        int first, end;  ///< node range
    };
    void Visit(Transform& t, const Affine2& parentMap, const Rect& parentRect, const Rect& clip);
    /// What the last layout was made for; it stands while these are unchanged.
    struct LaidOutFor {
        uint64_t structure = 0;
        int width = 0, height = 0;
        Rect safeArea;
        bool operator==(const LaidOutFor&) const = default;
    };
    [[nodiscard]] LaidOutFor Now() const;
    [[nodiscard]] bool UpToDate() const { return laidOut_ && laidOutFor_ == Now(); }
    void DrawNode(int index);
    void DrawToast();

    Engine& engine_;
    std::vector<Node> nodes_;
    std::vector<Graphic*> graphics_;
    std::vector<CanvasEntry> canvases_;
    std::vector<Canvas*> registered_;
    std::vector<RectTransform*> scratch_;
    int overlayId_ = 0;
    class Renderer* overlayOwner_ = nullptr;
    float screenH_ = 0;
    bool laidOut_ = false;    ///< nodes_ hold a layout (cleared when objects may have gone)
    bool laidAtEnd_ = false;  ///< the last frame was laid out at its end (it was drawn)
    LaidOutFor laidOutFor_;
    std::string toast_;
    float toastUntil_ = 0;
    float toastLength_ = 0;
};

}  // namespace engine
