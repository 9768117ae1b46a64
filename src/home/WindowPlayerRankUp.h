#pragma once
// The rank-change window: shows the rank before and after a step of the player's rank, each as a
// picture and a name from the shared rank tables. The player record opens it through the static
// RankChange whenever a step actually moves the rank; a scene binding of Display(false) closes it.
// It registers itself the first time it is enabled and hides at once, so every scene where the
// rank can move holds it enabled at load.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tankrank {

class RankDisplay;

class WindowPlayerRankUp : public engine::Component {
    ENGINE_COMPONENT(WindowPlayerRankUp, engine::Component)
public:
    engine::Ref<engine::Image> img_beforeRank;
    engine::Ref<engine::Image> img_afterRank;
    engine::Ref<engine::Text> text_beforeRank;
    engine::Ref<engine::Text> text_afterRank;
    /// Rank pictures and names by rank number (the shared table asset).
    std::shared_ptr<RankDisplay> rankDisplay;
    /// Optional: the heading, which tells a promotion from a demotion.
    engine::Ref<engine::Text> text_title;
    /// Optional: decoration shown for a promotion only (hidden for a demotion).
    engine::Ref<engine::GameObject> obj_promotion;

    /// The window of the current scene; set the first time a window is enabled.
    static inline engine::Ref<WindowPlayerRankUp> instance;
    static inline engine::Ref<engine::Image> Img_beforeRank;
    static inline engine::Ref<engine::Image> Img_afterRank;
    static inline engine::Ref<engine::Text> Text_beforeRank;
    static inline engine::Ref<engine::Text> Text_afterRank;
    static inline std::shared_ptr<RankDisplay> RankTable;

    /// Opens the window of the current scene for a step from `previousRank` to `afterRank`
    /// (rank numbers, already within the ladder). Without a registered window it does nothing.
    static void RankChange(int previousRank, int afterRank);
    /// Shows or hides the window.
    void Display(bool display);

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::ValidationContext& ctx) const override;

private:
    bool registered_ = false;
};

}  // namespace tankrank
