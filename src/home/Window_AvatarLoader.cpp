/*
 * Builds a grid of avatar cells and turns a click on one into the player's avatar. The first
 * OnEnable loads the pictures, has Spawn create the cells and then selects the current avatar, so
 * the grid opens with its mark in place. Clicks and that first selection share OnAvatarSelect,
 * which moves the mark, stores the index and tells the subscribers.
 */
#include "home/Window_AvatarLoader.h"

#include "audio/SoundEffectManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/Game.h"

ENGINE_REGISTER_COMPONENT(Window_AvatarLoader)

namespace {
void PickerClick() {
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}
}  // namespace

void Window_AvatarLoader::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("btn_close", btn_close);
    r.Field("cellTemplate", cellTemplate);
    r.Field("scroll_content", scroll_content);
    r.Operation("Spawn", &Window_AvatarLoader::Spawn);
    r.Operation("OnAvatarSelect", &Window_AvatarLoader::OnAvatarSelect);
    r.Operation("CloseWindow", &Window_AvatarLoader::CloseWindow);
}

void Window_AvatarLoader::OnEnable() {
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    if (btn_close) close_ = btn_close->onClick.AddListener([this] { CloseWindow(); });
    sprite_avatars = PictureList::Avatars();
    Spawn();
    Models::Player* p = Game::World() ? Game::World()->Player() : nullptr;
    // Needs the cells from Spawn, since it sets their marks. Going through OnAvatarSelect, it also
    // plays the click and raises OnAvatarUpdate.
    if (!sprite_avatars.empty() && p) OnAvatarSelect(p->Avatar);
}

// Meant to run once per window: a second call would append another set of cells, while
// OnAvatarSelect marks only as many as there are pictures.
void Window_AvatarLoader::Spawn() {
    if (!cellTemplate || !scroll_content) {
        engine::Log::Warning("The avatar picker has no cell template or content: no avatars to choose from");
        return;
    }
    for (size_t i = 0; i < sprite_avatars.size(); ++i) {
        engine::GameObject* cell = engine::Instantiate(*cellTemplate, &scroll_content->transform);
        cell->name = "avatar_" + std::to_string(i);
        engine::Transform* pictureHolder = cell->transform.Find(kCellPicture);
        auto* image = pictureHolder ? pictureHolder->gameObject().GetComponent<engine::Image>()
                                    : cell->GetComponent<engine::Image>();
        if (image) image->sprite = sprite_avatars[i];
        if (auto* button = cell->GetComponent<engine::Button>()) {
            // Each handler keeps its own copy of the index, which is both the cell's child
            // position and the number stored as Avatar.
            const int index = static_cast<int>(i);
            cellClicks_.push_back(button->onClick.AddListener([this, index] { OnAvatarSelect(index); }));
        }
    }
}

void Window_AvatarLoader::OnAvatarSelect(int index) {
    PickerClick();
    engine::Log::Info("{}", index);
    if (scroll_content) {
        const engine::Transform& content = scroll_content->transform;
        // The smaller count keeps GetChild in range when cells are missing: 12 pictures but 10
        // children means 10 cells are visited.
        const int cells = std::min(static_cast<int>(sprite_avatars.size()), content.childCount());
        for (int i = 0; i < cells; ++i)
            if (engine::Transform* mark = content.GetChild(i)->Find(kSelectedMark))
                mark->gameObject().SetActive(i == index);
    }
    // Stored before the event is raised, because subscribers such as the profile editor read
    // Avatar from the player.
    if (Models::Player* p = Game::World() ? Game::World()->Player() : nullptr) p->Avatar = index;
    OnAvatarUpdate.Invoke();
}

void Window_AvatarLoader::CloseWindow() {
    PickerClick();
    gameObject().SetActive(false);
}
