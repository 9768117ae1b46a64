#pragma once
// The prepare panel, shown while a stage is being entered (StagePrepareUI): the player's rank
// (picture and name from the shared rank tables), the stage's name and a countdown of the stage's
// countDown seconds that starts play when it runs out. Its advert button starts play at once and
// drops one loot item of the LootBag on the panel's own object.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "profile/Player.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class RankDisplay;

class StagePrepareManager : public engine::Component {
    ENGINE_COMPONENT(StagePrepareManager, engine::Component)
public:
    engine::Ref<engine::Image> img_rank;
    engine::Ref<engine::Text> text_rank;
    engine::Ref<engine::Text> _stageName;
    /// The countdown; the first time the panel shows it becomes the scene's "text_cd" text.
    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Button> _adsButton;
    engine::Ref<engine::Button> _diamondButton;  ///< no action of its own
    /// Rank pictures and names by rank number (the shared table asset).
    std::shared_ptr<RankDisplay> rankDisplay;
    float _time = 3;  ///< seconds left; the stage's countDown once shown
    /// Where in the stage (world units) the advert's loot item lands: beside the player's tank,
    /// out of the line of fire. The panel itself sits on the canvas, whose positions are screen
    /// pixels far outside the stage.
    engine::Vector3 lootDropPoint{-2.4f, -6.4f, 0};

    /// The current player, or null without the bootstrap.
    [[nodiscard]] static Models::Player* Player();

    /// Shown in StagePrepareUI, hidden otherwise; `delay` is ignored.
    void OnSetActive(GameState state, float delay);
    /// Click, play starts, one loot item drops, both buttons off for the rest of the stage.
    void OnAdsClickAction();
    void SetInteraction(bool interactable);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::ValidationContext& ctx) const override;

private:
    void ShowTime();
    engine::Connection stateChange_;
    engine::Connection ads_;
    bool adsUsed_ = false;
};
