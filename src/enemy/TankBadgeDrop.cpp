/*
 * Turns the badge count of the tank's definition into a row of markers, and on request credits
 * that count to SimpleGame. The definition has to be set before Start, since setting it later does
 * not redraw the row. DrawRankIcon clears the row first, so repeated calls replace the markers
 * instead of adding to them. The drop methods read the definition again rather than the markers,
 * so the credit does not depend on what was drawn.
 */
#include "enemy/TankBadgeDrop.h"

#include "enemy/TankRankBadge.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflector.h"
#include "stage/EnemyAdvanceSO.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/SimpleGame.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(TankBadgeDrop)

void TankBadgeDrop::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_enemySO", _enemySO);
    r.Field("_enemyAdvanceSO", _enemyAdvanceSO);
    r.Field("rankIcon", rankIcon);
    r.Field("_starHolder", _starHolder);
    r.Field("_badges", _badges);
    r.Field("redConvertValue", redConvertValue);
    r.Operation("DrawRankIcon", &TankBadgeDrop::DrawRankIcon);
    r.Operation("ClearHeart", &TankBadgeDrop::ClearHeart);
    r.Operation("CreateredBadge", &TankBadgeDrop::CreateredBadge);
    r.Operation("SetTankData", &TankBadgeDrop::SetTankData);
    r.Operation("SetAdTankData", &TankBadgeDrop::SetAdTankData);
    r.Operation("SetBadgeDrop", &TankBadgeDrop::SetBadgeDrop);
    r.Operation("SetBadgeDropAd", &TankBadgeDrop::SetBadgeDropAd);
}

void TankBadgeDrop::Start() {
    // The spawner has set the definition by now; a counter-attack row replaces a patrol row.
    if (_enemySO) DrawRankIcon(_enemySO->badgeDrop);
    if (_enemyAdvanceSO) DrawRankIcon(_enemyAdvanceSO->tank_badge);
}

void TankBadgeDrop::DrawRankIcon(int arg) {
    ClearHeart();
    // With redConvertValue 4, 11 badges give 2 reds and 11 - 8 = 3 yellows. A redConvertValue of 0
    // avoids the division and draws yellows only.
    const int reds = redConvertValue != 0 ? arg / redConvertValue : 0;
    const int yellows = arg - reds * redConvertValue;
    for (int i = 0; i < reds; ++i) CreateredBadge();
    for (int i = 0; i < yellows; ++i) CreateYellowBadge();
}

void TankBadgeDrop::ClearHeart() {
    // The loop walks a copy of the child list, so removals cannot disturb it. Old markers wait for
    // the end of the frame, and StarRowLayout skips them meanwhile, so a new row is centred
    // without them.
    if (_starHolder)
        for (engine::Transform* child : std::vector<engine::Transform*>(_starHolder->transform.children()))
            engine::Destroy(&child->gameObject());
    _badges = {};
}

void TankBadgeDrop::CreateredBadge() {
    if (!rankIcon || !_starHolder) return;
    engine::GameObject* marker = engine::Instantiate(*rankIcon, &_starHolder->transform);
    auto* badge = marker ? marker->GetComponent<TankRankBadge>() : nullptr;
    if (!badge) return;
    badge->SetRedStar();
    _badges.emplace_back(badge);
}

void TankBadgeDrop::CreateYellowBadge() {
    if (!rankIcon || !_starHolder) return;
    engine::GameObject* marker = engine::Instantiate(*rankIcon, &_starHolder->transform);
    if (auto* badge = marker ? marker->GetComponent<TankRankBadge>() : nullptr) badge->SetYellowStar();
}

void TankBadgeDrop::SetTankData(std::shared_ptr<EnemyScriptableObject> data) { _enemySO = std::move(data); }

void TankBadgeDrop::SetAdTankData(std::shared_ptr<EnemyAdvanceSO> data) { _enemyAdvanceSO = std::move(data); }

void TankBadgeDrop::SetBadgeDrop() {
    // Nothing is credited when the stage controller or the definition is absent.
    if (SimpleGame::Instance && _enemySO) SimpleGame::Instance->UpdateBadgeCount(_enemySO->badgeDrop);
}

void TankBadgeDrop::SetBadgeDropAd() {
    if (SimpleGame::Instance && _enemyAdvanceSO) SimpleGame::Instance->UpdateBadgeCount(_enemyAdvanceSO->tank_badge);
}

}  // namespace tankrank
