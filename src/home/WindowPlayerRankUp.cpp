/*
 * Announces a change of rank in a window that stays hidden until one happens. The first OnEnable
 * registers the window in static fields, subscribes to the player's rank event and hides the
 * window; RankChange, a static handler, then fills and shows it through those fields. The object
 * must therefore start enabled in its scene, or nothing is registered.
 */
#include "home/WindowPlayerRankUp.h"

#include "display/RankDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Player.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(WindowPlayerRankUp)

void WindowPlayerRankUp::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("img_beforeRank", img_beforeRank);
    r.Field("img_afterRank", img_afterRank);
    r.Field("text_beforeRank", text_beforeRank);
    r.Field("text_afterRank", text_afterRank);
    r.Field("rankDisplay", rankDisplay);
    r.Field("text_title", text_title);
    r.Field("obj_promotion", obj_promotion);
    r.Operation("Display", &WindowPlayerRankUp::Display);
}

void WindowPlayerRankUp::Validate(engine::ValidationContext& ctx) const {
    if (!img_beforeRank) ctx.Problem("img_beforeRank", "missing");
    if (!img_afterRank) ctx.Problem("img_afterRank", "missing");
    if (!text_beforeRank) ctx.Problem("text_beforeRank", "missing");
    if (!text_afterRank) ctx.Problem("text_afterRank", "missing");
    if (!rankDisplay) ctx.Problem("rankDisplay", "missing");
}

void WindowPlayerRankUp::OnEnable() {
    // RankChange shows the window by activating it, which enables it again. Without this guard
    // that second pass would hide the window at once.
    if (registered_) return;
    registered_ = true;
    // Heard for the rest of the run: RankChange itself does nothing while no window is registered.
    static const engine::Connection hearing = Models::Player::RankChanged.Subscribe(&WindowPlayerRankUp::RankChange);
    instance = this;
    Display(false);
    // Copied to statics because RankChange has no object of its own; the last window registered
    // receives the changes.
    Img_beforeRank = img_beforeRank;
    Img_afterRank = img_afterRank;
    Text_beforeRank = text_beforeRank;
    Text_afterRank = text_afterRank;
    RankTable = rankDisplay;
}

void WindowPlayerRankUp::RankChange(int previousRank, int afterRank) {
    if (!instance) return;
    instance->Display(true);
    // Without a table the window still appears, with the texts and pictures it already had.
    if (!RankTable) return;
    // A rank outside the table sets a null sprite here, while its name becomes the number.
    if (Img_beforeRank) Img_beforeRank->sprite = RankTable->PictureOf(previousRank);
    if (Text_beforeRank) Text_beforeRank->text = RankTable->NameOf(previousRank);
    if (Img_afterRank) Img_afterRank->sprite = RankTable->PictureOf(afterRank);
    if (Text_afterRank) Text_afterRank->text = RankTable->NameOf(afterRank);
    // Going from 4 to 5 shows the promotion object and the rise title; from 5 to 4 the object is
    // hidden and the title tells of a drop.
    const bool up = afterRank > previousRank;
    if (instance->text_title) instance->text_title->text = up ? "段位提升" : "段位下降";
    if (instance->obj_promotion) instance->obj_promotion->SetActive(up);
}

void WindowPlayerRankUp::Display(bool display) { gameObject().SetActive(display); }

}  // namespace tankrank
