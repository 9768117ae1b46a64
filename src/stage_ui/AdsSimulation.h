#pragma once
// A stand-in for a rewarded advert: a window with a success and a failure button; SimAds shows it
// and reports the outcome to its caller. The failure path also shows a toast.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

#include <functional>

namespace engine {
class Button;
}

namespace tankrank {

class AdsSimulation : public engine::Component {
    ENGINE_COMPONENT(AdsSimulation, engine::Component)
public:
    engine::Ref<engine::Button> btn_success;
    engine::Ref<engine::Button> btn_failure;

    static inline engine::Ref<AdsSimulation> instance;
    static inline engine::Ref<engine::Button> Btn_success;
    static inline engine::Ref<engine::Button> Btn_failure;

    /// Shows the window; the answer comes later through the callback (true = advert watched).
    static void SimAds(const std::function<void(bool)>& callbackAction);
    void Display(bool display);

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection success_, failure_;  ///< the pending caller's answers
    bool registered_ = false;
};

}  // namespace tankrank
