#pragma once
// The avatar picker: a scrolling grid with one cell per picture of the avatar list (cell i at
// child index i of scroll_content). Choosing a cell marks it (its "img_selected" child), makes it
// the player's Avatar and raises OnAvatarUpdate, which the card and the profile editor follow.
#include "display/PictureList.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace engine {
class Button;
}

namespace tankrank {

class Window_AvatarLoader : public engine::Component {
    ENGINE_COMPONENT(Window_AvatarLoader, engine::Component)
public:
    /// Name of the selection mark inside a cell.
    static constexpr const char* kSelectedMark = "img_selected";
    /// Name of a cell's picture; without such a child the cell's own image shows the avatar.
    static constexpr const char* kCellPicture = "img_icon";

    engine::Ref<engine::Button> btn_close;  ///< may be absent
    /// One cell: an image, a button and the selection mark.
    engine::Ref<engine::GameObject> cellTemplate;
    /// The scroll view's content; holds the cells and nothing else.
    engine::Ref<engine::GameObject> scroll_content;
    /// The avatar list, loaded when the window is first enabled.
    PictureList::Sprites sprite_avatars;
    /// Raised after an avatar has been chosen.
    static inline engine::Event<> OnAvatarUpdate;

    /// Builds one cell per avatar, in list order.
    void Spawn();
    /// Marks cell `index` only, makes it the player's avatar and raises OnAvatarUpdate.
    void OnAvatarSelect(int index);
    void CloseWindow();

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection close_;
    std::vector<engine::Connection> cellClicks_;  ///< one per picture cell
    bool firstEnableDone_ = false;
};

}  // namespace tankrank
