#include "leaderboard/Prefab_NPC.h"

#include "leaderboard/RankEmblem.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Prefab_NPC)

void Prefab_NPC::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text_rankPos", text_rankPos);
    r.Field("text_name", text_name);
    r.Field("img_icon", img_icon);
    r.Field("img_gender", img_gender);
    r.Field("text_nationality", text_nationality);
    r.Field("img_rank", img_rank);
    r.Field("text_level", text_level);
    r.Field("text_badge", text_badge);
    r.Field("sprite_rank", sprite_rank);
    r.Field("rank_name", rank_name);
    r.Field("rankDisplay", rankDisplay);
}

void Prefab_NPC::Awake() {
    sprite_avatars = PictureList::Avatars();
    sprite_gender = PictureList::Genders();
}

void Prefab_NPC::SetRankPos(int rankPos) {
    if (text_rankPos) text_rankPos->text = std::to_string(rankPos);
}

void Prefab_NPC::SetName(const std::string& name) {
    if (text_name) text_name->text = name;
}

void Prefab_NPC::SetIcon(int avatar) {
    if (img_icon) img_icon->sprite = PictureList::At(sprite_avatars, avatar);
}

void Prefab_NPC::SetGender(int gender) {
    if (!img_gender) return;
    img_gender->SetEnabled(gender != 0);
    img_gender->sprite = gender == 0 ? nullptr : PictureList::At(sprite_gender, gender - 1);
}

void Prefab_NPC::SetNation(const std::string& nation) {
    if (text_nationality) text_nationality->text = nation;
}

void Prefab_NPC::SetRank(int rank) {
    if (img_rank) img_rank->sprite = RankEmblem::Picture(sprite_rank, rankDisplay.get(), rank);
    if (text_level) text_level->text = RankEmblem::Name(rank_name, rankDisplay.get(), rank);
}

void Prefab_NPC::SetBadge(int badge) {
    if (text_badge) text_badge->text = std::to_string(badge);
}
