/*
 * Answers lookups into three tables that Reflect binds to the asset's data and Validate checks for
 * content. The lookups test against the length actually loaded, not the expected count, so a short
 * table gives the out-of-range answer rather than an overrun.
 */
#include "display/RankDisplay.h"

#include "platform/core/LoadReport.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"

#include <fmt/format.h>

namespace tankrank {

ENGINE_REGISTER_ASSET(RankDisplay)

std::shared_ptr<engine::Sprite> RankDisplay::PictureOf(int rank) const {
    if (rank < 0 || rank >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[static_cast<size_t>(rank)];
}

std::string RankDisplay::NameOf(int rank) const {
    // With twenty names, 19 is the last to give a name and 20 comes back as "20".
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

void RankDisplay::Validate(engine::ValidationContext& ctx) const {
    auto count = [&ctx](const char* field, size_t have, int need) {
        // Only a table that is too short is reported; surplus entries pass here but still go
        // through the checks for empty ones below.
        if (static_cast<int>(have) < need)
            ctx.Problem(field, fmt::format("{} entries, one per {} needed ({})", have,
                                           need == kRankCount ? "rank" : "emblem group", need));
    };
    count("pictures", pictures.size(), kRankCount);
    count("names", names.size(), kRankCount);
    count("emblems", emblems.size(), kEmblemCount);
    // These loops run over the entries present, so 18 pictures with one null give two problems:
    // the length and that entry's index.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!pictures[i]) ctx.Problem(fmt::format("pictures/{}", i), "no picture");
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].empty()) ctx.Problem(fmt::format("names/{}", i), "empty name");
    for (size_t i = 0; i < emblems.size(); ++i)
        if (!emblems[i]) ctx.Problem(fmt::format("emblems/{}", i), "no picture");
}

}  // namespace tankrank
