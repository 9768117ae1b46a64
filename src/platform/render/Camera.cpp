/*
 * Maps between world units and screen pixels for an orthographic view, and keeps the renderer's
 * list of enabled cameras up to date. Size, scale and corners all derive from the pixel size and
 * viewHalfHeight, and the point conversions build on those. Between BeginView and EndView the same
 * queries answer from one stored view, so a whole pass sees the same numbers.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"

#include <algorithm>

namespace engine {
namespace {

/// The enabled cameras of the current engine, in the order they were enabled (a handful at most).
const std::vector<Camera*>& Enabled() {
    // Returned by reference when no renderer runs, so it has to outlive the call.
    static const std::vector<Camera*> none;
    Renderer* r = Renderer::Current();
    return r ? r->enabledCameras() : none;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Camera)

Camera::Camera(const Camera& o)
    : Component(o),
      orthographicSize(o.orthographicSize),
      fitWidth(o.fitWidth),
      backgroundColor(o.backgroundColor),
      depth(o.depth) {}

// A camera destroyed while still listed must take its pointer out of the renderer's list.
Camera::~Camera() {
    if (listedIn_) std::erase(listedIn_->enabledCameras(), this);
}

void Camera::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("orthographicSize", orthographicSize);
    r.Field("fitWidth", fitWidth);
    r.Field("backgroundColor", backgroundColor);
    r.Field("depth", depth);
}

void Camera::OnEnable() {
    // Already listed: a second entry would make allCameras return this camera twice.
    if (listedIn_) return;
    listedIn_ = Renderer::Of(*this);
    if (listedIn_) listedIn_->enabledCameras().push_back(this);
}

void Camera::OnDisable() {
    if (listedIn_) std::erase(listedIn_->enabledCameras(), this);
    listedIn_ = nullptr;
}

// With several matching cameras the one enabled first wins; depth plays no part.
Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject().CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    // The list is filtered again here because it can hold cameras that are not active and enabled
    // at this moment. Cameras of equal depth keep the order in which they were enabled.
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable, in place, and there are a handful at most.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

// The taken view comes first, then the renderer's screen, then the screen settings. The floor of 1
// keeps aspect and the viewport division from dividing by zero.
int Camera::pixelWidth() const {
    if (view_.taken) return view_.width;
    if (Renderer* r = Renderer::Current()) return std::max(1, r->ScreenWidth());
    return std::max(1, ScreenSettings::Current().width);
}

int Camera::pixelHeight() const {
    if (view_.taken) return view_.height;
    if (Renderer* r = Renderer::Current()) return std::max(1, r->ScreenHeight());
    return std::max(1, ScreenSettings::Current().height);
}

float Camera::viewHalfHeight() const {
    if (view_.taken) return view_.halfHeight;
    if (fitWidth <= 0) return orthographicSize;
    // Half of fitWidth over the aspect is the half height at which that width just fits. With size
    // 5 and fitWidth 9, an aspect of 0.5 gives 4.5 / 0.5 = 9, so the view grows; an aspect of 2
    // gives 2.25, so 5 stands.
    return std::max(orthographicSize, fitWidth * 0.5f / aspect());
}

float Camera::pixelsPerUnit() const {
    if (view_.taken) return view_.pixelsPerUnit;
    // 1000 pixels over a half height of 5 give 100 pixels per unit. The same scale serves x, since
    // the width follows from the aspect.
    return float(pixelHeight()) / (2 * viewHalfHeight());
}

void Camera::BeginView() {
    // Must come first: with the flag still set, the queries below would return the previous view.
    // The new view is filled in a local and stored last, so they never read a half-filled one.
    view_.taken = false;  // worked out afresh below
    View v;
    v.position = transform().position();
    v.width = pixelWidth();
    v.height = pixelHeight();
    v.halfHeight = viewHalfHeight();
    v.pixelsPerUnit = pixelsPerUnit();
    v.taken = true;
    view_ = v;
}

Vector2 Camera::viewMin() const {
    const Vector3 p = view_.taken ? view_.position : transform().position();
    const float halfH = viewHalfHeight();
    return {p.x - halfH * aspect(), p.y - halfH};
}

Vector2 Camera::viewMax() const {
    const Vector3 p = view_.taken ? view_.position : transform().position();
    const float halfH = viewHalfHeight();
    return {p.x + halfH * aspect(), p.y + halfH};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 p = view_.taken ? view_.position : transform().position();
    // With the camera at x = 2, 100 pixels per unit and a width of 800, world x = 3 lands at 100 +
    // 400 = 500.
    const float k = pixelsPerUnit();
    return {(world.x - p.x) * k + float(pixelWidth()) * 0.5f, (world.y - p.y) * k + float(pixelHeight()) * 0.5f,
            world.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 p = view_.taken ? view_.position : transform().position();
    const float k = pixelsPerUnit();
    // Undoes WorldToScreenPoint step by step: take off half the screen, divide by the scale, add
    // the camera's position.
    return {(screen.x - float(pixelWidth()) * 0.5f) / k + p.x, (screen.y - float(pixelHeight()) * 0.5f) / k + p.y,
            p.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

}  // namespace engine
