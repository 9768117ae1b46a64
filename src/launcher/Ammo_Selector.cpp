/*
 * Keeps the launcher's current ammunition values and changes them as a set. Start connects each
 * usable mode button to ChangeLauncherMode and then selects mode 0 by the same route.
 * ChangeLauncherMode copies the chosen asset's values into this component, where Ammo reads radius
 * and damage, and passes template and speed to the PlayerInputController.
 */
#include "launcher/Ammo_Selector.h"

#include "launcher/AmmoScriptableObject.h"
#include "launcher/PlayerInputController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Ammo_Selector)

void Ammo_Selector::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("launcherMode", launcherMode);
    r.Field("ammo", ammo);
    r.Field("bullet", bullet);
    r.Field("ammoSpeed", ammoSpeed);
    r.Field("ammoDamage", ammoDamage);
    r.Field("impactField", impactField);
    r.Field("ammoType", ammoType);
    r.Field("lastVelocity", lastVelocity);
    r.Field("rigidbody2D", rigidbody2D);
    r.Field("playerController", playerController);
    r.Operation("ChangeLauncherMode", &Ammo_Selector::ChangeLauncherMode);
    r.Operation("Shoot", &Ammo_Selector::Shoot);
}

void Ammo_Selector::Start() {
    // Looked up before mode 0 is selected below, so that the controller receives its first
    // template and speed.
    playerController = engine::FindObjectOfType<PlayerInputController>();
    for (size_t i = 0; i < launcherMode.size(); ++i) {
        engine::Button* button = launcherMode[i].get();
        if (!button) continue;
        // A button beyond the list of modes has nothing to select: it is left as it is.
        if (i >= ammo.size() || !ammo[i]) {
            engine::Log::Warning("Ammo_Selector: mode button {} has no ammunition mode; ignored", i);
            continue;
        }
        modeClicks_.push_back(button->onClick.AddListener([this, index = int(i)] { ChangeLauncherMode(index); }));
        if (auto* image = button->GetComponent<engine::Image>()) image->color = ammo[i]->ammoColor;
    }
    ChangeLauncherMode(0);
}

void Ammo_Selector::ChangeLauncherMode(int index) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // With three modes, 0 to 2 pass if their entry is set; otherwise the current mode stays.
    if (index < 0 || size_t(index) >= ammo.size() || !ammo[size_t(index)]) {
        engine::Log::Warning("Ammo_Selector: no ammunition mode {}", index);
        return;
    }
    const AmmoScriptableObject& mode = *ammo[size_t(index)];
    bullet = mode.modelPrefab;
    // The tint is written to the template itself, so modes that share a template show the colour
    // of the one selected last.
    if (engine::GameObject* t = bullet.get())
        if (auto* sprite = t->GetComponent<engine::SpriteRenderer>()) sprite->color = mode.ammoColor;
    ammoSpeed = mode.ammoSpeed;
    lastVelocity = mode.lastVelocity;
    rigidbody2D = mode.rb;
    ammoDamage = mode.ammoDamage;
    ammoType = mode.type;
    impactField = mode.impactField;
    // The controller holds its own copies, so a later change to ammoSpeed or bullet here reaches
    // it only through another mode selection.
    if (PlayerInputController* controller = playerController.get()) {
        controller->bullet = bullet;
        controller->bulletSpeed = mode.ammoSpeed;
    }
}

// The argument is ignored: the copy comes from the current mode. The joystick fires through
// PlayerInputController::Shoot, not through this method.
void Ammo_Selector::Shoot(int) {
    if (engine::GameObject* t = bullet.get()) engine::Instantiate(*t, {0, 0, 0}, t->transform.localRotation);
}
