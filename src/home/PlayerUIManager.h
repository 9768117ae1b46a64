#pragma once
// The player card of the home screen: name (the uid when the name is empty), avatar, rank picture
// and name, badge count. Refreshed when the profile editor stores a name (OnUpdate) and when the
// avatar picker chooses a picture (OnAvatarUpdate). Its reset button asks first (window_resetConfirm);
// on yes the profile becomes a first start's, in memory and in the save file at once (the old file
// kept as a backup), and the card, the profile editor and the leaderboard show it.
//
// Rank pictures and names come from img_rankSprite / text_rankText when the scene fills them,
// otherwise from the shared rank display table. A rank or avatar number outside its list shows the
// fallback picture (and, for a rank, the number as its name).
#include "display/PictureList.h"
#include "display/RankDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace tankrank {

namespace Models {
class Player;
}

class PlayerUIManager : public engine::Component {
    ENGINE_COMPONENT(PlayerUIManager, engine::Component)
public:
    engine::Ref<engine::Text> name_player;
    engine::Ref<engine::Image> img_player;
    engine::Ref<engine::Image> img_playerRank;
    engine::Ref<engine::Text> text_rank;
    engine::Ref<engine::Text> text_diamond;  ///< written only by SetPlayerDiamond
    engine::Ref<engine::Text> text_badge;
    engine::Ref<engine::Button> btn_reset;  ///< may be absent; opens window_resetConfirm
    /// The question before a reset, hidden until btn_reset; without it nothing is reset.
    engine::Ref<engine::GameObject> window_resetConfirm;
    engine::Ref<engine::Button> btn_resetConfirm;  ///< "yes": resets the profile
    engine::Ref<engine::Button> btn_resetCancel;   ///< "no": closes the question
    /// Optional per-rank lists (index = rank number); empty means "take them from rankDisplay".
    std::vector<std::shared_ptr<engine::Sprite>> img_rankSprite;
    std::vector<std::string> text_rankText;
    std::shared_ptr<RankDisplay> rankDisplay;
    /// The avatar list, loaded when the card is first enabled.
    PictureList::Sprites sprite_avatars;

    /// The current player (null before the bootstrap has started).
    [[nodiscard]] static Models::Player* Player();

    /// Fills the whole card from the current player.
    void SetPlayer();
    void SetPlayerBadge(int value);
    void SetPlayerRank(int rank);
    void SetPlayerDiamond(int value);
    void SetName(const std::string& name);
    void SetAvatar(std::shared_ptr<engine::Sprite> icon);
    /// The reset button's handler: asks for confirmation (shows window_resetConfirm).
    void ResetSave();
    /// The confirmation's "yes": resets the profile (Game::ResetProfile) and shows the fresh one.
    void ConfirmReset();
    /// The confirmation's "no": closes the question; nothing changes.
    void CancelReset();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Connection onUpdate_;
    engine::Connection onAvatarUpdate_;
    engine::Connection reset_, resetConfirm_, resetCancel_;
    bool firstEnableDone_ = false;
    bool fillAtStart_ = false;
};

}  // namespace tankrank
