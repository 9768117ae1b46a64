/*
 * Looks up rank pictures, rank names and group emblems by number in lists stored with the asset. A
 * number outside its list yields null for a picture or emblem.
 */
#include "home/RankDisplay.h"

#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"

ENGINE_REGISTER_ASSET(RankDisplay)

std::shared_ptr<engine::Sprite> RankDisplay::PictureOf(int rank) const {
    if (rank < 0 || rank >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[static_cast<size_t>(rank)];
}

// The number itself stands in for a missing name: with 20 names, rank 19 gives the last one and
// rank 20 gives "20".
std::string RankDisplay::NameOf(int rank) const {
    if (rank < 0 || rank >= static_cast<int>(names.size())) return std::to_string(rank);
    return names[static_cast<size_t>(rank)];
}

std::shared_ptr<engine::Sprite> RankDisplay::EmblemOf(int group) const {
    if (group < 0 || group >= static_cast<int>(emblems.size())) return nullptr;
    return emblems[static_cast<size_t>(group)];
}

void RankDisplay::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("pictures", pictures);
    r.Field("names", names);
    r.Field("emblems", emblems);
}
