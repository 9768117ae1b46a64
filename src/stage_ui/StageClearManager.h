#pragma once
// The clear panel, shown when every enemy tank is destroyed (StageClearUI): the three stars as the
// stage controller last judged them, and the badges the stage awards (badges won plus the shots
// left over). At the reveal it records a win in the streak, grows to full size, plays the victory
// sound and counts the badge total up, explaining it on the way: first the badges the tanks
// dropped, then, when there are any, the shots left over (or the one badge that a clear on the
// very last shot costs). Its buttons lead to the next stage or home.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "stage_ui/PanelExits.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tankrank {

class StageClearManager : public engine::Component {
    ENGINE_COMPONENT(StageClearManager, engine::Component)
public:
    engine::Ref<engine::Button> _nextStage;  ///< may be absent
    engine::Ref<engine::Button> _mainMenu;   ///< may be absent
    engine::Ref<engine::GameObject> _filledStars_I;
    engine::Ref<engine::GameObject> _filledStars_II;
    engine::Ref<engine::GameObject> _filledStars_III;
    engine::Ref<engine::Text> _badgeValue;      ///< may be absent
    engine::Ref<engine::Text> _badgeBreakdown;  ///< the total's parts, told during the count-up; may be absent
    /// Seconds the badge total takes to count up from zero after the reveal (0 = at once).
    float countUpSeconds = 0.8f;

    /// Shown in StageClearUI, hidden otherwise; always collapsed to scale zero, and on its own
    /// state the reveal starts after `delay` seconds.
    void OnSetActive(GameState state, float delay);
    /// The reveal: waits `delay` seconds of game time, then a win for the streak, full size and
    /// the victory sound. Ends unrun when the panel is hidden or its scene is left first.
    engine::Routine SetDealy(float delay);
    void ActiveStarOne(bool fullied);
    void ActiveStarTwo(bool fullied);
    void ActiveStarThree(bool fullied);
    /// Shows shoot + badge, the stage's award (and its parts in the breakdown).
    void SetBadgeValue(int tank, int shoot, int badge, int animal);
    /// The breakdown's text: the tanks' badges, then the shots' part when there is one
    /// ("坦克勋章 +3 · 剩余炮弹 +2", "坦克勋章 +2 · 炮弹用尽 -1"); `withShots` false leaves it out.
    [[nodiscard]] static std::string Breakdown(int badge, int shoot, bool withShots);
    /// Click, then the next stage; a second press (also in the same frame) does nothing.
    void GetNextLevel();
    /// Click, then home; a second press does nothing.
    void BackToMainMenu();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine CountUp();
    /// The filled stars pop in one after another (scale 0 → a little over 1 → 1).
    engine::Routine PopStars();
    engine::Connection stateChange_, starOne_, starTwo_, starThree_, counters_;
    int badgeTotal_ = 0;
    int badges_ = 0, shots_ = 0;  ///< the total's parts
    PanelExits exits_;
};

}  // namespace tankrank
