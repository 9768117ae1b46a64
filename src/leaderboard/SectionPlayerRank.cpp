/*
 * Shows the player's standing in a fixed panel, using the same ProfileRow helpers as the rows.
 * SectionLeaderboard reaches it through the static SPRankInstance and passes all values in one
 * SetPlayerRankComp call during a rebuild. Before a panel has run Awake, that reference is unset
 * and the leaderboard skips this step.
 */
#include "leaderboard/SectionPlayerRank.h"

#include "leaderboard/ProfileRow.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(SectionPlayerRank)

void SectionPlayerRank::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text_rankPos", text_rankPos);
    r.Field("text_name", text_name);
    r.Field("img_icon", img_icon);
    r.Field("img_gender", img_gender);
    r.Field("text_nationality", text_nationality);
    r.Field("img_rank", img_rank);
    r.Field("text_rankName", text_rankName);
    r.Field("text_badge", text_badge);
    r.Field("sprite_rank", sprite_rank);
    r.Field("rank_name", rank_name);
    r.Field("rankDisplay", rankDisplay);
}

// The instance is published in the same call that loads the picture lists, so whoever finds a
// panel through SPRankInstance also finds its pictures loaded. A later panel replaces the
// reference.
void SectionPlayerRank::Awake() {
    SPRankInstance = this;
    sprites_avatar = PictureList::Avatars();
    sprites_gender = PictureList::Genders();
}

// Each setter touches its own widgets, so none depends on another having run. The name arrives
// ready to show: the caller has already replaced an empty one with the Uid.
void SectionPlayerRank::SetPlayerRankComp(int rankPos, const std::string& name, int avatar, int gender,
                                          const std::string& nationality, int rank, int badge) {
    SetRankPos(rankPos);
    SetName(name);
    SetAvatar(avatar);
    SetGender(gender);
    SetNationality(nationality);
    SetRank(rank);
    SetBadge(badge);
}

void SectionPlayerRank::SetRankPos(int rankPos) { ProfileRow::ShowNumber(text_rankPos, rankPos); }
void SectionPlayerRank::SetName(const std::string& name) { ProfileRow::ShowText(text_name, name); }
void SectionPlayerRank::SetAvatar(int avatar) { ProfileRow::ShowPicture(img_icon, sprites_avatar, avatar); }
void SectionPlayerRank::SetGender(int gender) { ProfileRow::ShowGender(img_gender, sprites_gender, gender); }
void SectionPlayerRank::SetBadge(int badge) { ProfileRow::ShowNumber(text_badge, badge); }

void SectionPlayerRank::SetNationality(const std::string& nationality) {
    ProfileRow::ShowText(text_nationality, nationality);
}

void SectionPlayerRank::SetRank(int rank) {
    ProfileRow::ShowRank(img_rank, text_rankName, sprite_rank, rank_name, rankDisplay.get(), rank);
}
