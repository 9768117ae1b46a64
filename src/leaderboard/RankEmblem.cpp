/*
 * Turns a rank number into an emblem and a name, taking the caller's list when it has entries and
 * the table only when that list is empty.
 */
#include "leaderboard/RankEmblem.h"

#include "display/PictureList.h"
#include "platform/render/Sprite.h"

namespace tankrank {

int RankEmblem::Group(int rank) {
    if (rank < 3) return 0;
    // Integer division puts 3 to 5 in group 1 and 15 to 17 in group 5. Rank 19 needs its own line
    // because 19 / 3 would give 6.
    if (rank <= 17) return rank / 3;
    if (rank == 18) return 6;
    if (rank == 19) return 7;
    return 0;
}

std::shared_ptr<engine::Sprite> RankEmblem::Picture(const std::vector<std::shared_ptr<engine::Sprite>>& emblems,
                                                    const RankDisplay* table, int rank) {
    const int group = Group(rank);
    std::shared_ptr<engine::Sprite> picture;
    // A short list is not topped up from the table: with five emblems, group 6 gives null and so
    // the fallback.
    if (!emblems.empty())
        picture = group < static_cast<int>(emblems.size()) ? emblems[static_cast<size_t>(group)] : nullptr;
    else if (table) picture = table->EmblemOf(group);
    return picture ? picture : PictureList::Fallback();
}

std::string RankEmblem::Name(const std::vector<std::string>& names, const RankDisplay* table, int rank) {
    if (!names.empty())
        return rank >= 0 && rank < static_cast<int>(names.size()) ? names[static_cast<size_t>(rank)]
                                                                  : std::to_string(rank);
    return table ? table->NameOf(rank) : std::to_string(rank);
}

}  // namespace tankrank
