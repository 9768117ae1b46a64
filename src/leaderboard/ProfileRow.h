#pragma once
// How a leaderboard row (Prefab_NPC) and the player's own panel (SectionPlayerRank) show a
// profile: numbers and texts as they are, pictures by number from their lists, the rank as its
// group's emblem and its name. Every widget may be absent: then nothing is shown.
#include "display/PictureList.h"
#include "display/RankDisplay.h"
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

class ProfileRow {
public:
    /// A whole number (position, badge total) as text.
    static void ShowNumber(const engine::Ref<engine::Text>& text, int value);
    static void ShowText(const engine::Ref<engine::Text>& text, const std::string& value);
    /// Picture `index` of `pictures`; the fallback picture outside the list.
    static void ShowPicture(const engine::Ref<engine::Image>& image, const PictureList::Sprites& pictures, int index);
    /// 0 hides the picture; g shows picture g − 1 of `genders` (the fallback outside the list).
    static void ShowGender(const engine::Ref<engine::Image>& image, const PictureList::Sprites& genders, int gender);
    /// The emblem of `rank`'s group and the rank's name, from the row's own lists or else `table`.
    static void ShowRank(const engine::Ref<engine::Image>& emblem, const engine::Ref<engine::Text>& name,
                         const std::vector<std::shared_ptr<engine::Sprite>>& emblems,
                         const std::vector<std::string>& names, const RankDisplay* table, int rank);
};

}  // namespace tankrank
