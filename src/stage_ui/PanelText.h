#pragma once
// Small text helpers the stage panels share: the whole-second countdown texts and the lookup of
// the countdown label by its scene name.
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tankrank {

class PanelText {
public:
    /// The name of the countdown label other code and the autoplay bot rely on.
    static constexpr const char* kCountdownName = "text_cd";

    /// Whole seconds, rounded to the nearest (halves away from zero), with at least `digits`
    /// digits: "5", "05". A value that rounds to zero never shows a minus sign.
    [[nodiscard]] static std::string Seconds(float seconds, int digits);
    /// The Text of the object named "text_cd": first within `panel`, then anywhere in the running
    /// scene (active objects). Null when there is none.
    [[nodiscard]] static engine::Text* FindCountdown(const engine::GameObject& panel, bool includeInactive);
};

}  // namespace tankrank
