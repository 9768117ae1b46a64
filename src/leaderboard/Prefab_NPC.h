#pragma once
// One leaderboard row: position, avatar, name, gender picture, nationality, rank emblem and rank
// name, badge total. Numbers outside their picture list show the fallback picture.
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

class Prefab_NPC : public engine::Component {
    ENGINE_COMPONENT(Prefab_NPC, engine::Component)
public:
    engine::Ref<engine::Text> text_rankPos;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Image> img_gender;
    engine::Ref<engine::Text> text_nationality;
    engine::Ref<engine::Image> img_rank;
    engine::Ref<engine::Text> text_level;
    engine::Ref<engine::Text> text_badge;
    /// Loaded when the row is created: "profile_pictures" and "gender".
    PictureList::Sprites sprite_avatars;
    PictureList::Sprites sprite_gender;
    /// Optional: eight emblems (by group) and twenty names (by rank); empty = from rankDisplay.
    std::vector<std::shared_ptr<engine::Sprite>> sprite_rank;
    std::vector<std::string> rank_name;
    std::shared_ptr<RankDisplay> rankDisplay;

    void SetRankPos(int rankPos);
    void SetName(const std::string& name);
    void SetIcon(int avatar);
    /// 0 hides the picture; g shows gender picture g − 1.
    void SetGender(int gender);
    void SetNation(const std::string& nation);
    void SetRank(int rank);
    void SetBadge(int badge);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
