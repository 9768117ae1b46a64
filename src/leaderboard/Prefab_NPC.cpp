/*
 * Fills the widgets of one leaderboard row. The setters pass a widget and a value to ProfileRow,
 * which the player's own panel uses too, so both show a profile by the same rules. Awake has to
 * run before SetIcon and SetGender, because those two pick from the picture lists it loads.
 */
#include "leaderboard/Prefab_NPC.h"

#include "leaderboard/ProfileRow.h"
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

void Prefab_NPC::SetRankPos(int rankPos) { ProfileRow::ShowNumber(text_rankPos, rankPos); }
void Prefab_NPC::SetName(const std::string& name) { ProfileRow::ShowText(text_name, name); }
void Prefab_NPC::SetIcon(int avatar) { ProfileRow::ShowPicture(img_icon, sprite_avatars, avatar); }
void Prefab_NPC::SetGender(int gender) { ProfileRow::ShowGender(img_gender, sprite_gender, gender); }
void Prefab_NPC::SetNation(const std::string& nation) { ProfileRow::ShowText(text_nationality, nation); }
void Prefab_NPC::SetBadge(int badge) { ProfileRow::ShowNumber(text_badge, badge); }

// The row's own lists win over rankDisplay as soon as they hold an entry. The table is lent as a
// raw pointer for this call and may be null.
void Prefab_NPC::SetRank(int rank) {
    ProfileRow::ShowRank(img_rank, text_level, sprite_rank, rank_name, rankDisplay.get(), rank);
}
