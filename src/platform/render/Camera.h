#pragma once
// An orthographic view of the world, centred on the object's position (x, y). The view is
// 2 x orthographicSize world units high and as wide as the screen's aspect ratio gives; with
// fitWidth set it is also at least fitWidth wide, so the rectangle fitWidth x 2 orthographicSize
// (a stage's field) is always whole on screen: on a narrower screen (a tall phone) the view grows
// in height, and the extra lies evenly above and below.
// Screen points here are pixels with the origin at the bottom-left and y up (the same as
// Input::mousePosition); the Renderer's drawing calls use top-left, y down.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace engine {

class Renderer;

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    /// Half the view's height in world units (at least; see fitWidth).
    float orthographicSize = 5;
    /// World width the view always shows whole (0: off, the height alone decides).
    float fitWidth = 0;
    Color backgroundColor = Color::Hex(0x2B3A4A);
    /// Cameras draw in ascending depth; the lowest clears the screen with its background colour.
    float depth = 0;

    /// The enabled camera on an active object tagged "MainCamera" (nullptr when there is none).
    [[nodiscard]] static Camera* main();
    /// Enabled cameras on active objects, in ascending depth.
    [[nodiscard]] static std::vector<Camera*> allCameras();
    /// The same into `out` (cleared first), for per-frame use without allocating.
    static void AllCameras(std::vector<Camera*>& out);

    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
    /// Half the height of the view actually shown: orthographicSize, or more where fitWidth needs it.
    [[nodiscard]] float viewHalfHeight() const;
    /// Screen pixels per world unit.
    [[nodiscard]] float pixelsPerUnit() const;

    /// Takes the view (position, size, screen) once, for a frame's drawing: until EndView every
    /// query above and below answers from it instead of working it out again for each thing drawn.
    /// The renderer brackets its world pass with these; nothing may move the camera in between.
    void BeginView();
    void EndView() { view_.taken = false; }
    /// World rectangle seen: min (bottom-left) and max (top-right) corners.
    [[nodiscard]] Vector2 viewMin() const;
    [[nodiscard]] Vector2 viewMax() const;

    /// z of the result: world z minus the camera's z.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    /// z of `screen`: distance in front of the camera (world z = camera z + screen.z).
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Viewport: (0,0) bottom-left, (1,1) top-right.
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    Renderer* listedIn_ = nullptr;  ///< the renderer whose camera list holds this one while enabled
    struct View {
        bool taken = false;
        Vector3 position;
        int width = 1, height = 1;  ///< pixels
        float halfHeight = 1;       ///< world units
        float pixelsPerUnit = 1;
    };
    View view_;  ///< the view taken by BeginView, while `taken`
};

}  // namespace engine
