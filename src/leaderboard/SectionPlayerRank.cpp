#include "leaderboard/SectionPlayerRank.h"

#include "leaderboard/RankEmblem.h"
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

void SectionPlayerRank::Awake() {
    SPRankInstance = this;
    sprites_avatar = PictureList::Avatars();
    sprites_gender = PictureList::Genders();
}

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

void SectionPlayerRank::SetRankPos(int rankPos) {
    if (text_rankPos) text_rankPos->text = std::to_string(rankPos);
}

void SectionPlayerRank::SetName(const std::string& name) {
    if (text_name) text_name->text = name;
}

void SectionPlayerRank::SetAvatar(int avatar) {
    if (img_icon) img_icon->sprite = PictureList::At(sprites_avatar, avatar);
}

void SectionPlayerRank::SetGender(int gender) {
    if (!img_gender) return;
    img_gender->SetEnabled(gender != 0);
    img_gender->sprite = gender == 0 ? nullptr : PictureList::At(sprites_gender, gender - 1);
}

void SectionPlayerRank::SetNationality(const std::string& nationality) {
    if (text_nationality) text_nationality->text = nationality;
}

void SectionPlayerRank::SetRank(int rank) {
    if (img_rank) img_rank->sprite = RankEmblem::Picture(sprite_rank, rankDisplay.get(), rank);
    if (text_rankName) text_rankName->text = RankEmblem::Name(rank_name, rankDisplay.get(), rank);
}

void SectionPlayerRank::SetBadge(int badge) {
    if (text_badge) text_badge->text = std::to_string(badge);
}
