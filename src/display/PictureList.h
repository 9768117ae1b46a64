#pragma once
// The picture lists that profiles index: the avatars (every picture of the resource folder
// "profile_pictures", by file name) and the two gender pictures ("gender": Female, then Male).
// A number outside its list shows one neutral fallback picture instead of reading past the list.
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace tankrank {

class PictureList {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    static constexpr const char* kAvatarFolder = "profile_pictures";
    static constexpr const char* kGenderFolder = "gender";
    /// Shown for an avatar, gender or rank number that its list does not hold.
    static constexpr const char* kFallbackPicture = "sprites/ui/picture_missing.svg";

    /// The avatar list; `Avatar` of a profile is an index into it.
    [[nodiscard]] static Sprites Avatars();
    /// The gender pictures: entry 0 for Female (1), entry 1 for Male (2).
    [[nodiscard]] static Sprites Genders();
    /// The neutral picture (null only when the asset itself is missing).
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Fallback();
    /// `list[index]`, or the fallback picture for an index outside the list.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> At(const Sprites& list, int index);
};

}  // namespace tankrank
