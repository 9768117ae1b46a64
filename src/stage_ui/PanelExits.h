#pragma once
// The two ways out of an end-of-stage panel (clear, fail): the next stage, or home. Each plays the
// click sound and asks the game manager once: only the first press counts, so a double tap (also
// two presses in one frame) cannot start two scene loads.
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

#include <functional>

namespace engine {
class Button;
}

class PanelExits {
public:
    /// The first time only: `onNext` and `onHome` become the buttons' click listeners, for as
    /// long as this object lives. Either button may be absent.
    void Bind(const engine::Ref<engine::Button>& next, const engine::Ref<engine::Button>& home,
              const std::function<void()>& onNext, const std::function<void()>& onHome);
    /// Click, then the next stage; nothing once a way out was taken.
    void NextStage();
    /// Click, then home; nothing once a way out was taken.
    void Home();

private:
    /// True for the first way out taken (and plays its click), false for every later one.
    bool Leave();
    engine::Connection next_, home_;
    bool bound_ = false;
    bool leaving_ = false;
};
