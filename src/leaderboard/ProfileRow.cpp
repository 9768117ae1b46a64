/*
 * Fills the single widgets of a leaderboard row or player panel: numbers become text, pictures are
 * looked up by index, and the rank goes through RankEmblem. A missing widget is left alone.
 */
#include "leaderboard/ProfileRow.h"

#include "leaderboard/RankEmblem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tankrank {

void ProfileRow::ShowNumber(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

void ProfileRow::ShowText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void ProfileRow::ShowPicture(const engine::Ref<engine::Image>& image, const PictureList::Sprites& pictures, int index) {
    if (image) image->sprite = PictureList::At(pictures, index);
}

// The enabled flag is set for zero and non-zero alike, so an image hidden by 0 reappears when a
// later call passes 2, which shows entry 1. For 0 the sprite is cleared too.
void ProfileRow::ShowGender(const engine::Ref<engine::Image>& image, const PictureList::Sprites& genders, int gender) {
    if (!image) return;
    image->SetEnabled(gender != 0);
    image->sprite = gender == 0 ? nullptr : PictureList::At(genders, gender - 1);
}

void ProfileRow::ShowRank(const engine::Ref<engine::Image>& emblem, const engine::Ref<engine::Text>& name,
                          const std::vector<std::shared_ptr<engine::Sprite>>& emblems,
                          const std::vector<std::string>& names, const RankDisplay* table, int rank) {
    if (emblem) emblem->sprite = RankEmblem::Picture(emblems, table, rank);
    if (name) name->text = RankEmblem::Name(names, table, rank);
}

}  // namespace tankrank
