#pragma once
// The quick-time event a plain hit on an enemy opens: game time slows to a tenth, a ring is placed
// at a random spot of the spawn area and empties as the countdown runs. A tap on the ring in time
// reports success to the pending caller; letting it run out reports a miss.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tankrank {

class WindowQTE : public engine::Component {
    ENGINE_COMPONENT(WindowQTE, engine::Component)
public:
    engine::Ref<engine::Text> text_cd;
    engine::Ref<engine::Button> btn_qte;
    float value_cd = 0;     ///< seconds of game time of one event
    float currentTime = 0;  ///< drives the ring's fill
    engine::Ref<engine::Image> img_circle;
    engine::Ref<engine::RectTransform> rt_spawnArea;
    std::shared_ptr<engine::AudioClip> clip;  ///< looped while open
    engine::HandlerList<> OnSuccess;

    /// The window of the current scene.
    static inline engine::Ref<WindowQTE> instance;
    static inline engine::Ref<engine::Text> Text_cd;
    static inline engine::Ref<engine::Button> Btn_qte;
    static inline engine::Ref<engine::Image> Img_Circle;
    static inline engine::Ref<engine::RectTransform> Rt_spawnArea;
    static inline std::shared_ptr<engine::AudioClip> Clip;
    static inline float Value_cd = 0;  ///< countdown of the open event
    /// The one pending caller: true = tapped in time.
    static inline std::function<void(bool)> CallbackAction;

    /// Opens the event; replaces any pending caller. Returns at once.
    static void TriggerQTE(std::function<void(bool)> callbackAction);
    void Display(bool display);
    /// A point within the spawn area around its pivot, (x, y, 0) in screen pixels.
    [[nodiscard]] engine::Vector3 GetRandomPosition() const;

    void OnEnable() override;
    /// The window's scene is gone: a pending caller (and the tank it keeps) goes with it.
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Success();
    engine::Connection ringTap_;
    bool registered_ = false;
};

}  // namespace tankrank
