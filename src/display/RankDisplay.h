#pragma once
// The per-rank display tables shared by every screen that shows a rank: one picture and one name
// per rank number (0 = BronzeLow … 19 = GrandMaster), and the eight emblems of the rank groups
// that the leaderboard shows. One data asset ("data/ranks/rank_display.json") that the prepare
// panel, the rank-change window, the player card and the leaderboard all point at.
#include "platform/core/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace tankrank {

class RankDisplay : public engine::DataAsset {
    ENGINE_ASSET(RankDisplay, engine::DataAsset)
public:
    /// Number of ranks on the ladder and of emblem groups; the lists must be at least this long.
    static constexpr int kRankCount = 20;
    static constexpr int kEmblemCount = 8;

    std::vector<std::shared_ptr<engine::Sprite>> pictures;  ///< indexed by rank number
    std::vector<std::string> names;                         ///< indexed by rank number
    std::vector<std::shared_ptr<engine::Sprite>> emblems;   ///< indexed by emblem group 0–7

    /// The rank's picture, or null for a number outside the table.
    [[nodiscard]] std::shared_ptr<engine::Sprite> PictureOf(int rank) const;
    /// The rank's name, or the number as text for a number outside the table.
    [[nodiscard]] std::string NameOf(int rank) const;
    /// The group's emblem, or null for a group outside the table.
    [[nodiscard]] std::shared_ptr<engine::Sprite> EmblemOf(int group) const;

    void Reflect(engine::Reflector& r) override;
    /// Short tables (fewer than twenty pictures or names, fewer than eight emblems) and empty
    /// entries are content faults.
    void Validate(engine::ValidationContext& ctx) const override;
};

}  // namespace tankrank
