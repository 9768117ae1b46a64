#pragma once
// Shakes a camera: a shake moves it by smooth noise of `amount` world units per axis, `speed`
// noise cycles per second, faded by `curve` over `duration` seconds of game time; then the camera
// is back where it would be without the shake. A shake that comes while one of the same kind
// (relative or not) runs joins it instead of adding up: the running shake goes on from its
// present strength or the new amount, whichever is larger per axis, for the longer of what it has
// left and the new duration, at the faster speed, under the new curve. So many contacts in one
// frame shake the camera once, and a stream of hits keeps one shake going.
// deltaMovement (relative movement): the shake adds its change of offset each frame, so the
// camera can move meanwhile (followed by other code); otherwise it holds the camera at the
// position it had when the shake began plus the offset, and puts it back there at the end.
// The component is added to the camera's object on the first shake.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <vector>

namespace engine {

class Camera;

class CameraShake : public Component {
    ENGINE_COMPONENT(CameraShake, Component)
public:
    CameraShake() = default;
    CameraShake(const CameraShake& o) : Component(o) {}

    /// Strength over the shake's life: t 0..1 → multiplier (usually 1 → 0).
    using Curve = std::function<float(float t)>;
    /// The default: full at the start, easing to nothing at the end.
    static float DefaultCurve(float t);

    /// One shake of `camera` (nullptr: the main camera). Nothing happens without a camera.
    static void Shake(float duration, float speed, Vector3 amount, Camera* camera = nullptr, bool deltaMovement = true,
                      Curve curve = {});

    [[nodiscard]] bool isShaking() const { return !shakes_.empty(); }
    /// Shakes running now: at most one relative and one absolute.
    [[nodiscard]] int runningShakes() const { return int(shakes_.size()); }
    /// Ends every shake now; the camera goes back to rest.
    void StopAll();

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Active {
        float duration, speed, elapsed;
        Vector3 amount;
        bool delta;
        Curve curve;
        Vector3 rest;        ///< position at the start (absolute shakes)
        Vector3 lastOffset;  ///< offset applied so far
        float phase;         ///< keeps a relative and an absolute shake from moving in step
        float cycles = 0;    ///< noise position; runs on smoothly when another shake joins
    };
    /// The strength multiplier of `a` now.
    static float Strength(const Active& a);
    void Begin(Active a);
    std::vector<Active> shakes_;
};

}  // namespace engine
