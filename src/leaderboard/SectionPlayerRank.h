#pragma once
// The player's own panel pinned below the leaderboard: the player's position and profile, laid
// out like a row. The panel created last is SPRankInstance, which the leaderboard fills.
#include "display/PictureList.h"
#include "display/RankDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace tankrank {

class SectionPlayerRank : public engine::Component {
    ENGINE_COMPONENT(SectionPlayerRank, engine::Component)
public:
    /// The panel created last.
    static inline engine::Ref<SectionPlayerRank> SPRankInstance;

    engine::Ref<engine::Text> text_rankPos;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Image> img_gender;
    engine::Ref<engine::Text> text_nationality;
    engine::Ref<engine::Image> img_rank;
    engine::Ref<engine::Text> text_rankName;
    engine::Ref<engine::Text> text_badge;
    /// Loaded when the panel is created: "profile_pictures" and "gender".
    PictureList::Sprites sprites_avatar;
    PictureList::Sprites sprites_gender;
    /// Optional: eight emblems (by group) and twenty names (by rank); empty = from rankDisplay.
    std::vector<std::shared_ptr<engine::Sprite>> sprite_rank;
    std::vector<std::string> rank_name;
    std::shared_ptr<RankDisplay> rankDisplay;

    /// Position, name, avatar, gender, nationality, rank, badge, in this order.
    void SetPlayerRankComp(int rankPos, const std::string& name, int avatar, int gender, const std::string& nationality,
                           int rank, int badge);
    void SetRankPos(int rankPos);
    void SetName(const std::string& name);
    void SetAvatar(int avatar);
    void SetGender(int gender);
    void SetNationality(const std::string& nationality);
    void SetRank(int rank);
    void SetBadge(int badge);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
