/*
 * Formats the record as one table row, choosing singular or plural endings and adding the advert
 * and second-chance columns only when set.
 */
#include "autoplay/StageRecord.h"

#include <fmt/format.h>

namespace tankrank {

std::string StageRecord::ToLine() const {
    return fmt::format("stage {}: {} | {} → {} | {} | {} star{} | {} shot{} | {:.1f} s{}{}", number, scene, rankBefore,
                       rankAfter, result, stars, stars == 1 ? "" : "s", shots, shots == 1 ? "" : "s", seconds,
                       usedAdvert ? " | advert" : "", usedChance ? " | second chance" : "");
}

}  // namespace tankrank
