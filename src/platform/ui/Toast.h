#pragma once
// A short message shown for 2 seconds (real time) at the bottom centre of the screen, over every
// canvas; a new toast replaces the one on screen. Code calls Toast::Show(text); as a component it
// lets a scene bind a button to ShowMessage, which shows `message`.
#include "platform/core/Component.h"

#include <string>

namespace engine {

class Toast : public Component {
    ENGINE_COMPONENT(Toast, Component)
public:
    static constexpr float kSeconds = 2;
    static void Show(const std::string& text);
    /// The text on screen now, or empty.
    [[nodiscard]] static std::string Current();

    std::string message;
    void Reflect(Reflector& r) override;
    void ShowMessage() { Show(message); }
};

}  // namespace engine
