/*
 * Lets the player view and change the profile: InitUI copies the player's values into the widgets,
 * and the widget handlers write changes back. Awake listens for avatar changes, the first enabling
 * binds the controls and fills the window, and later enablings renew only the name. Storing a name
 * is the one action here that saves and tells the other views; a gender change just updates the
 * player in memory.
 */
#include "home/WindowPlayerInfo.h"

#include "audio/SoundEffectManager.h"
#include "home/Window_AvatarLoader.h"
#include "leaderboard/SectionLeaderboard.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "profile/Game.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(WindowPlayerInfo)

namespace {
void EditorClick() {
    if (SoundEffectManager* sfx = SoundEffectManager::Instance.get()) sfx->OnClickSound();
}
}  // namespace

void WindowPlayerInfo::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("btn_close", btn_close);
    r.Field("btn_profile", btn_profile);
    r.Field("text_uid", text_uid);
    r.Field("btn_edit", btn_edit);
    r.Field("field_input", field_input);
    r.Field("toggle_gender", toggle_gender);
    r.Field("OnClickAction", OnClickAction);
    r.Operation("InitUI", &WindowPlayerInfo::InitUI);
    r.Operation("SetGender", &WindowPlayerInfo::SetGender);
    r.Operation("OnToggleValueChanged", &WindowPlayerInfo::OnToggleValueChanged);
    r.Operation("EditName", &WindowPlayerInfo::EditName);
    r.Operation("ProfilePicSelector", &WindowPlayerInfo::ProfilePicSelector);
    r.Operation("SetWindowActive", &WindowPlayerInfo::SetWindowActive);
    r.Operation("CloseWindow", &WindowPlayerInfo::CloseWindow);
}

Models::Player* WindowPlayerInfo::Player() { return Game::World() ? Game::World()->Player() : nullptr; }

void WindowPlayerInfo::Awake() {
    // InitUI refills the name field as well, so a new avatar also replaces a typed but unstored
    // name with the stored one.
    onAvatarUpdate_ = Window_AvatarLoader::OnAvatarUpdate.Subscribe([this] { InitUI(); });
}

void WindowPlayerInfo::OnEnable() {
    // Every opening shows the stored name again (a typed but unstored name is dropped).
    if (Models::Player* p = Player()) SetName(p->Name.value_or(""));
    // The controls are bound once; a second pass would make a single press run its handler twice.
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    // Needed before InitUI at the end, which takes the avatar picture from this list.
    sprite_avatars = PictureList::Avatars();
    if (btn_close) controls_.push_back(btn_close->onClick.AddListener([this] { CloseWindow(); }));
    if (btn_edit) controls_.push_back(btn_edit->onClick.AddListener([this] { EditName(); }));
    if (btn_profile) controls_.push_back(btn_profile->onClick.AddListener([this] { ProfilePicSelector(); }));
    // The toggles share one handler that receives only on or off, not which toggle changed;
    // OnToggleValueChanged finds that out itself.
    for (engine::Toggle* t : GenderToggles())
        controls_.push_back(t->onValueChanged.AddListener([this](bool isOn) { OnToggleValueChanged(isOn); }));
    InitUI();
}

void WindowPlayerInfo::InitUI() {
    Models::Player* p = Player();
    // Without a player the widgets keep what they show.
    if (!p) return;
    SetUid(p->Uid.value_or(""));
    SetName(p->Name.value_or(""));
    SetAvatar(PictureList::At(sprite_avatars, p->Avatar));
    SetGender(static_cast<int>(p->Gender));
}

void WindowPlayerInfo::SetUid(const std::string& text) {
    if (text_uid) text_uid->text = text;
}

void WindowPlayerInfo::SetName(const std::string& name) {
    if (field_input) field_input->SetText(name);  // cut to the field's limit at a character boundary
}

void WindowPlayerInfo::SetAvatar(std::shared_ptr<engine::Sprite> sprite) {
    if (!btn_profile) return;
    // The picture belongs to an Image on the button's own object; a button without one is left as
    // it is.
    if (auto* image = btn_profile->GetComponent<engine::Image>()) image->sprite = std::move(sprite);
}

std::vector<engine::Toggle*> WindowPlayerInfo::GenderToggles() const {
    std::vector<engine::Toggle*> out;
    if (!toggle_gender) return out;
    const engine::Transform& group = toggle_gender->transform();
    // Only direct children are looked at, and those without a Toggle take no number. With the
    // children label, toggle, toggle, the two toggles are positions 1 and 2.
    for (int i = 0; i < group.childCount(); ++i)
        if (auto* t = group.GetChild(i)->gameObject().GetComponent<engine::Toggle>()) out.push_back(t);
    return out;
}

void WindowPlayerInfo::SetGender(int gender) {
    const std::vector<engine::Toggle*> toggles = GenderToggles();
    // Gender numbers start at 1 and the list at 0, so gender 2 turns on toggles[1]. The range
    // check also keeps a stored number beyond the toggles from reading past the list.
    if (gender >= 1 && gender <= static_cast<int>(toggles.size()))
        toggles[static_cast<size_t>(gender - 1)]->SetIsOn(true);
}

int WindowPlayerInfo::GetToggleIndex(const engine::Toggle* toggle) const {
    const std::vector<engine::Toggle*> toggles = GenderToggles();
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] == toggle) return static_cast<int>(i) + 1;
    // Real positions start at 1, which leaves 0 free to mean "not found".
    return 0;
}

void WindowPlayerInfo::OnToggleValueChanged(bool isOn) {
    EditorClick();
    Models::Player* p = Player();
    if (!p) return;
    if (!isOn) {
        // Switching a toggle off clears the gender, which is how a player returns to giving none.
        p->Gender = Models::Gender::Unknown;
        return;
    }
    // The first toggle that is on decides, and its position is the gender number: if only the
    // second is on, 2 is stored.
    for (engine::Toggle* t : GenderToggles()) {
        if (!t->isOn()) continue;
        p->Gender = static_cast<Models::Gender>(GetToggleIndex(t));
        engine::Log::Info("Gender: {}", static_cast<int>(p->Gender));
        return;
    }
}

void WindowPlayerInfo::EditName() {
    EditorClick();
    Models::Player* p = Player();
    if (!p) return;
    // Without an input field an empty name is stored, and the card then falls back to the uid.
    p->Name = field_input ? field_input->text() : std::string();
    Game::Save();
    // Raised only after the player holds the new name, because the card's handler reads the player
    // again and is not passed the name.
    OnUpdate.Invoke();
    if (auto* board = engine::FindObjectOfType<SectionLeaderboard>()) board->GenerateLeaderBoard();
}

void WindowPlayerInfo::ProfilePicSelector() {
    EditorClick();
    OnClickAction.Invoke();
}

void WindowPlayerInfo::SetWindowActive() {
    gameObject().SetActive(true);
    EditorClick();
}

void WindowPlayerInfo::CloseWindow() {
    gameObject().SetActive(false);
    EditorClick();
}

}  // namespace tankrank
