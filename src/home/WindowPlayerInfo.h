#pragma once
// The profile editor: the player's uid, a name field (Chinese through the IME) with a store
// button, two gender toggles in a group that may be switched off (first child Female, second
// Male), and the avatar button that opens the picker through OnClickAction.
//
// Storing the name saves the profile, raises OnUpdate (the card refreshes) and rebuilds the
// leaderboard of the scene. Gender and avatar changes stay in memory until the next save.
#include "display/PictureList.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class Sprite;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace tankrank {

namespace Models {
class Player;
}

class WindowPlayerInfo : public engine::Component {
    ENGINE_COMPONENT(WindowPlayerInfo, engine::Component)
public:
    engine::Ref<engine::Button> btn_close;    ///< may be absent
    engine::Ref<engine::Button> btn_profile;  ///< may be absent; its image shows the avatar
    engine::Ref<engine::Text> text_uid;
    engine::Ref<engine::Button> btn_edit;  ///< may be absent
    engine::Ref<engine::InputField> field_input;
    engine::Ref<engine::ToggleGroup> toggle_gender;
    /// Raised after a name has been stored.
    static inline engine::Event<> OnUpdate;
    /// Raised by the avatar button; the scene binds it to showing the avatar picker.
    engine::HandlerList<> OnClickAction;
    /// The avatar list, loaded when the window is first enabled.
    PictureList::Sprites sprite_avatars;

    [[nodiscard]] static Models::Player* Player();

    /// Fills the window from the player.
    void InitUI();
    void SetUid(const std::string& text);
    void SetName(const std::string& name);
    void SetAvatar(std::shared_ptr<engine::Sprite> sprite);
    /// Turns on the toggle of `gender` (1 = first toggle); 0 or a number beyond the toggles turns none on.
    void SetGender(int gender);
    /// 1-based position of `toggle` among the gender toggles, 0 when it is not one of them.
    [[nodiscard]] int GetToggleIndex(const engine::Toggle* toggle) const;
    /// The gender toggles: the Toggles among toggle_gender's children, in child order.
    [[nodiscard]] std::vector<engine::Toggle*> GenderToggles() const;
    void OnToggleValueChanged(bool isOn);
    void EditName();
    void ProfilePicSelector();
    void SetWindowActive();
    void CloseWindow();

    void Awake() override;
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection onAvatarUpdate_;
    std::vector<engine::Connection> controls_;  ///< its buttons and gender toggles
    bool firstEnableDone_ = false;
};

}  // namespace tankrank
