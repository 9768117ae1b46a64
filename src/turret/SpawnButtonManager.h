#pragma once
// The ammunition bar: one button per bullet definition held, in list order. Tapping a button
// selects its definition for the turret; the selection is re-applied every frame so the turret
// always fires the selected entry. Loot appends entries; Remove consumes the selected one, except
// entry 0, which the player always keeps.
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "turret/BulletData.h"
#include "turret/TurretData.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
}

class SpawnButtonManager : public engine::Component {
    ENGINE_COMPONENT(SpawnButtonManager, engine::Component)
public:
    /// Button template: own Image (grade base), a Text among its children (name), direct children
    /// "img_bullet" (icon Image) and "img_selected" (selection marker).
    engine::Ref<engine::GameObject> _prefabBtn;
    std::shared_ptr<TurretData> _turretData;
    std::vector<std::shared_ptr<BulletData>> _bulletData;  ///< entry 0 is permanent
    engine::Ref<engine::GameObject> _prefabParent;         ///< holds the buttons in list order
    engine::Ref<engine::Image> img_bulletNPC;              ///< the selected entry's bullet_npc picture

    int SelectedIndex = 0;  ///< index of the selected entry of _bulletData

    /// Rebuilds every button from the list.
    void Spawn();
    /// Selects entry `buttonIndex`: turret data, marker, picture.
    void ChangeBulletData(int buttonIndex);
    void SetImgae(int index);
    /// Appends `data` and rebuilds.
    void AddToList(std::shared_ptr<BulletData> data);
    /// Consumes the selected entry unless it is entry 0; always rebuilds.
    void Remove();
    /// Removes every child of the container (at the end of the frame).
    void ClearChild();
    void PlaySoundEffect();

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Connection> buttonClicks_;  ///< one per button of the last Spawn
};
