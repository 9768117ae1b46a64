#pragma once
// The rank-change window: shows the rank before and after a step of the player's rank. The player
// record opens it through the static RankChange whenever a step actually moves the rank.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class WindowPlayerRankUp : public engine::Component {
    ENGINE_COMPONENT(WindowPlayerRankUp, engine::Component)
public:
    /// The window of the current scene; set the first time a window is enabled.
    static inline engine::Ref<WindowPlayerRankUp> instance;

    /// Opens the window of the current scene for a step from `previousRank` to `afterRank`
    /// (rank numbers, already within the ladder). Without a registered window it does nothing.
    static void RankChange(int previousRank, int afterRank);
    /// Shows or hides the window.
    void Display(bool display);

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    bool registered_ = false;
};
