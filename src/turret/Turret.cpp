/*
 * Turns a fire request into bullets and a reload. Shoot checks for a definition and a finished
 * reload, starts the countdown, then fires every barrel at once or hands a double-fire volley to a
 * coroutine. Both ways create bullets through FireBullet, which relies on the colliders Awake
 * gathered. Update runs the countdown and sets canShoot again, reporting to the game manager and
 * the stage.
 */
#include "turret/Turret.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "stage/SimpleGame.h"
#include "turret/Bullet.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Turret)

namespace {
constexpr int kPlayerBulletLayer = 6;
constexpr int kTankOnlyBulletLayer = 14;
}  // namespace

void Turret::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("turretBarrels", turretBarrels);
    r.Field("turretData", turretData);
    r.Field("canShoot", canShoot);
    r.Field("currentDelay", currentDelay);
    r.Field("OnShoot", OnShoot);
    r.Field("OnCantShoot", OnCantShoot);
    r.Operation("Shoot", &Turret::Shoot);
    r.Operation("SetBulletData", &Turret::SetBulletData);
}

void Turret::Awake() {
    tankColliders.clear();
    for (engine::Transform* t = &transform(); t; t = t->parent())
        for (engine::Collider2D* c : t->gameObject().GetComponents<engine::Collider2D>()) tankColliders.push_back(c);
}

int Turret::BulletLayer(const BulletData& data, const engine::GameObject& bulletPrefab) {
    // Double fire is tested first, so a tank-only round with doubleFire set still gets the
    // template's layer.
    if (data.doubleFire) return bulletPrefab.layer;
    return data.bulletType == BulletType::TankOnly ? kTankOnlyBulletLayer : kPlayerBulletLayer;
}

void Turret::SetBulletData(std::shared_ptr<BulletData> bulletdata) {
    if (turretData) turretData->bulletData = std::move(bulletdata);
}

engine::GameObject* Turret::FireBullet(engine::GameObject& barrel, const std::shared_ptr<BulletData>& data) {
    if (!turretData || !turretData->bulletPrefab) {
        engine::Log::Warning("Turret '{}' has no bullet template", gameObject().name);
        return nullptr;
    }
    engine::GameObject* go =
        engine::Instantiate(*turretData->bulletPrefab, barrel.transform.position(), barrel.transform.rotation());
    if (!go) return nullptr;
    if (auto* bullet = go->GetComponent<Bullet>()) bullet->Initialize(data);
    // Collision exemptions hold per pair of colliders, so each new bullet needs its own against
    // every tank collider.
    if (auto* own = go->GetComponent<engine::Collider2D>())
        for (auto& c : tankColliders)
            if (c) engine::Physics2D::IgnoreCollision(*own, *c);
    return go;
}

void Turret::Shoot() {
    // Comes before the reload check: with no definition, OnCantShoot is not raised and canShoot
    // keeps its value.
    if (!turretData || !turretData->bulletData) {
        engine::Log::Info("炮弹库存为0");
        return;
    }
    if (!canShoot) {
        OnCantShoot.Invoke();
        return;
    }
    // The reload begins before any handler or bullet runs, so a Shoot called from one of them is
    // refused instead of firing again.
    canShoot = false;
    currentDelay = turretData->reloadDelay;
    if (!OnCountDown.Empty()) OnCountDown.Invoke(false);

    // Holding a pointer of its own keeps this definition alive and the same for the whole shot,
    // even if SetBulletData replaces it meanwhile.
    const std::shared_ptr<BulletData> data = turretData->bulletData;
    if (data->doubleFire) {
        StartCoroutine(ShootDoubleBulletsWithDelay(data));
    } else {
        // The fallback layer is never applied: without a template FireBullet returns null for each
        // barrel.
        const int layer = turretData->bulletPrefab ? BulletLayer(*data, *turretData->bulletPrefab) : kPlayerBulletLayer;
        for (auto& barrel : turretBarrels) {
            if (!barrel) continue;
            if (engine::GameObject* b = FireBullet(*barrel, data)) b->layer = layer;
        }
    }
    OnShoot.Invoke();
}

// Fires each barrel twice before moving to the next. With two barrels and a delay of 0.1 s the
// bullets leave at about 0, 0.1, 0.2 and 0.3 s. The volley is taken by value because the coroutine
// outlives the call that started it.
engine::Routine Turret::ShootDoubleBulletsWithDelay(std::shared_ptr<BulletData> volley) {
    // Copy: the list may change while the volley runs; a destroyed barrel is skipped.
    const std::vector<engine::Ref<engine::GameObject>> barrels = turretBarrels;
    const float delay = volley->doubleFireDelay;
    for (const auto& barrel : barrels) {
        if (barrel) FireBullet(*barrel, volley);
        co_await engine::WaitForSeconds{delay};
        if (barrel) FireBullet(*barrel, volley);
        co_await engine::WaitForSeconds{delay};
    }
}

void Turret::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->State != GameState::StageInProgress || canShoot) return;
    // Sent on every reloading frame, including the last, where the true below follows it. With a 1
    // s reload and frames of 0.25 s the delay runs 0.75, 0.5, 0.25, 0, so the fourth Update ends
    // it.
    gm->HandleStageClear(false);
    currentDelay -= engine::Time::deltaTime;
    if (currentDelay <= 0) {
        canShoot = true;
        gm->HandleStageClear(true);
        if (SimpleGame* game = SimpleGame::Instance.get()) game->UpdateShootingCount();
    }
}

}  // namespace tankrank
