/*
 * Builds a row of ammunition buttons from the bullet list and keeps the turret data pointing at
 * the selected entry. A child's position in the container stands for its list index, so list and
 * row must change together; AddToList and Remove therefore end in Spawn. Clicks, Start and Update
 * all select through ChangeBulletData, which writes the turret data, moves the marker and
 * refreshes the picture.
 */
#include "turret/SpawnButtonManager.h"

#include "audio/SoundEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

ENGINE_REGISTER_COMPONENT(SpawnButtonManager)

void SpawnButtonManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_prefabBtn", _prefabBtn);
    r.Field("_turretData", _turretData);
    r.Field("_bulletData", _bulletData);
    r.Field("_prefabParent", _prefabParent);
    r.Field("img_bulletNPC", img_bulletNPC);
    r.Field("SelectedIndex", SelectedIndex);
    r.Operation("Spawn", &SpawnButtonManager::Spawn);
    r.Operation("ChangeBulletData", &SpawnButtonManager::ChangeBulletData);
    r.Operation("SetImgae", &SpawnButtonManager::SetImgae);
    r.Operation("AddToList", &SpawnButtonManager::AddToList);
    r.Operation("Remove", &SpawnButtonManager::Remove);
    r.Operation("ClearChild", &SpawnButtonManager::ClearChild);
    r.Operation("PlaySoundEffect", &SpawnButtonManager::PlaySoundEffect);
}

void SpawnButtonManager::Start() {
    Spawn();
    if (!_bulletData.empty()) ChangeBulletData(SelectedIndex);
    SetImgae(SelectedIndex);
}

void SpawnButtonManager::Update() {
    // Reapplies the selection every frame, which marks freshly built buttons and overwrites a
    // choice written to the same turret data from elsewhere, such as by BulletSelector. If the
    // last entry was removed, the index steps back: 2 in a list of two becomes 1. With an empty
    // list, 0 becomes -1 and is rejected.
    ChangeBulletData(SelectedIndex >= int(_bulletData.size()) ? SelectedIndex - 1 : SelectedIndex);
}

void SpawnButtonManager::ClearChild() {
    if (!_prefabParent) return;
    for (engine::Transform* child : _prefabParent->transform.children()) engine::Destroy(&child->gameObject());
}

void SpawnButtonManager::Spawn() {
    ClearChild();
    // These connections belong to the buttons just cleared; keeping them would make the list grow
    // with each rebuild.
    buttonClicks_.clear();
    if (!_prefabBtn || !_prefabParent) {
        engine::Log::Warning("SpawnButtonManager '{}' needs a button template and a container", gameObject().name);
        return;
    }
    for (int i = 0; i < int(_bulletData.size()); ++i) {
        const std::shared_ptr<BulletData>& data = _bulletData[size_t(i)];
        engine::GameObject* btn = engine::Instantiate(*_prefabBtn, &_prefabParent->transform, false);
        if (!btn) continue;
        btn->name = _prefabBtn->name + "_" + std::to_string(i);  // each button reachable by path
        // Keeps the child order equal to the list order, which the marker and Remove rely on.
        btn->transform.SetAsLastSibling();
        // An empty entry still keeps its button, so later positions match, but it gets no look and
        // no click.
        if (!data) continue;
        if (auto* base = btn->GetComponent<engine::Image>()) base->sprite = data->bulletGradeBase;
        if (auto* label = btn->GetComponentInChildren<engine::Text>(true)) label->text = data->bulletName;
        if (engine::Transform* icon = btn->transform.Find("img_bullet"))
            if (auto* img = icon->gameObject().GetComponent<engine::Image>()) img->sprite = data->bulletIcon;
        // Each click handler keeps the index from when its button was made, so a change of
        // positions requires a rebuild.
        if (auto* button = btn->GetComponent<engine::Button>())
            buttonClicks_.push_back(button->onClick.AddListener([this, i] {
                ChangeBulletData(i);
                PlaySoundEffect();
            }));
    }
}

void SpawnButtonManager::ChangeBulletData(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= int(_bulletData.size())) return;
    if (_turretData) _turretData->bulletData = _bulletData[size_t(buttonIndex)];
    if (_prefabParent) {
        const auto& children = _prefabParent->transform.children();
        for (int k = 0; k < int(children.size()); ++k) {
            // Visits every child, so the old marker goes off in the same pass that switches the
            // new one on.
            if (engine::Transform* marker = children[size_t(k)]->Find("img_selected"))
                marker->gameObject().SetActive(k == buttonIndex);
            // Stored only if the row has a child; otherwise the previous selection stays.
            SelectedIndex = buttonIndex;
        }
    }
    SetImgae(SelectedIndex);
}

void SpawnButtonManager::SetImgae(int index) {
    // An index outside the list leaves the current picture untouched.
    if (!img_bulletNPC || index < 0 || index >= int(_bulletData.size())) return;
    const std::shared_ptr<BulletData>& data = _bulletData[size_t(index)];
    if (data && data->bullet_npc) {
        img_bulletNPC->gameObject().SetActive(true);
        img_bulletNPC->sprite = data->bullet_npc;
    } else {
        // Without a picture the image is hidden and emptied, so the previous selection's picture
        // does not linger.
        img_bulletNPC->gameObject().SetActive(false);
        img_bulletNPC->sprite = nullptr;
    }
}

void SpawnButtonManager::AddToList(std::shared_ptr<BulletData> data) {
    if (!data) {
        // A loot item without a bullet definition: an empty button would disarm the turret.
        engine::Log::Warning("SpawnButtonManager '{}': loot without a bullet definition is ignored", gameObject().name);
        return;
    }
    _bulletData.push_back(std::move(data));
    // The new entry goes to the end, so existing indices and the selection stay valid.
    Spawn();
}

void SpawnButtonManager::Remove() {
    // Entry 0 is never erased, so Remove cannot empty the list. Removing index 1 of three moves
    // the third entry to 1 and thereby selects it; removing index 2 leaves the index past the end
    // until Update corrects it.
    if (!_bulletData.empty() && SelectedIndex > 0 && SelectedIndex < int(_bulletData.size())) {
        _bulletData.erase(_bulletData.begin() + SelectedIndex);
        if (_prefabParent && SelectedIndex < _prefabParent->transform.childCount())
            engine::Destroy(&_prefabParent->transform.GetChild(SelectedIndex)->gameObject());
    }
    Spawn();
}

void SpawnButtonManager::PlaySoundEffect() {
    // Without a sound manager the click is silent, but the selection has already been made.
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}
