#pragma once
// What a leaderboard row or the player's panel shows for a rank: the emblem of the rank's group
// and the rank's own name. The scene may give the lists directly (sprite_rank, rank_name); when it
// leaves them empty the shared rank display table supplies them.
#include "display/RankDisplay.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace tankrank {

class RankEmblem {
public:
    /// Emblem group of a rank number: 0 below 3, then one group per three ranks up to 5 (15-17),
    /// 6 for Challenger (18), 7 for GrandMaster (19), and 0 above 19.
    [[nodiscard]] static int Group(int rank);
    /// The emblem of `rank`'s group from `emblems`, else from `table`; the fallback picture when neither holds it.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Picture(
        const std::vector<std::shared_ptr<engine::Sprite>>& emblems, const RankDisplay* table, int rank);
    /// `names[rank]`, else the table's name; the number as text when neither holds it.
    [[nodiscard]] static std::string Name(const std::vector<std::string>& names, const RankDisplay* table, int rank);
};

}  // namespace tankrank
