/*
 * Keeps no state: a caller holds on to the list it fetched and passes it to At with an index.
 */
#include "display/PictureList.h"

#include "platform/data/Resources.h"
#include "platform/render/Sprite.h"

namespace tankrank {

PictureList::Sprites PictureList::Avatars() { return engine::Resources::LoadAll<engine::Sprite>(kAvatarFolder); }

PictureList::Sprites PictureList::Genders() { return engine::Resources::LoadAll<engine::Sprite>(kGenderFolder); }

std::shared_ptr<engine::Sprite> PictureList::Fallback() {
    return engine::Resources::Load<engine::Sprite>(kFallbackPicture);
}

std::shared_ptr<engine::Sprite> PictureList::At(const Sprites& list, int index) {
    // An empty entry falls back too; with 5 entries, -1 and 5 both do.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return Fallback();
    return list[static_cast<size_t>(index)];
}

}  // namespace tankrank
