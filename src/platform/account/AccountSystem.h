#pragma once
// Brings the login platform's results to the game thread: at the start of every frame it
// completes the account calls that are due, so routines waiting on them resume in that frame.
#include "platform/core/EngineSystem.h"

namespace engine {

class AccountSystem : public EngineSystem {
public:
    explicit AccountSystem(Engine&) {}
    void BeginFrame() override;
    /// After input and the user interface have routed this frame's events.
    [[nodiscard]] int Order() const override { return 60; }
};

}  // namespace engine
