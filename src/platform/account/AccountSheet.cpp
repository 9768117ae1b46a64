#include "platform/account/AccountSheet.h"

#include "platform/account/AccountPlatform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <string>

namespace engine {

ENGINE_REGISTER_COMPONENT(AccountSheet)

namespace {

// The platform's palette, distinct from the game's.
constexpr Color kAccent = Color::Hex(0x00B3A4);
constexpr Color kInk = Color::Hex(0x1F2329);
constexpr Color kMuted = Color::Hex(0x646A73);
constexpr Color kFaint = Color::Hex(0x9AA0A8);
constexpr Color kPaper = Color::Hex(0xFFFFFF);
constexpr Color kSoft = Color::Hex(0xF2F3F5);

// Filled by position in the braces below: anchors, pivot, position, size. The fields share one
// type, so reordering them would compile and silently misplace the elements.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position, size{100, 100};
};

GameObject* Element(Transform& parent, const char* name, const Placement& p) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    return go;
}

Image* Panel(GameObject* go, Color color, float cornerRadius = 0) {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return img;
}

Text* Label(GameObject* go, std::string text, int size, Color color, bool bold = false) {
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

/// A rounded button across the card, `y` units above the card's bottom edge.
Button* WideButton(Transform& card, const char* name, float y, const char* caption, Color fill, Color ink) {
    // Anchored to both side edges, so the width is the card's less 144, a margin of 72 on each
    // side. The corner radius of 62 is half the height of 124, which makes the ends fully round.
    GameObject* go = Element(card, name, {{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-144, 124}});
    Panel(go, fill, 62);
    auto* button = go->AddComponent<Button>();
    Label(Element(go->transform, "text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}), caption, 42, ink, true);
    return button;
}

}  // namespace

// Operations reach the same guarded methods as the buttons, so an answer given by name counts just
// once too.
void AccountSheet::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Operation("Confirm", &AccountSheet::Confirm);
    r.Operation("Cancel", &AccountSheet::Cancel);
}

AccountSheet* AccountSheet::Open(std::string_view clientId) {
    GameObject* root = GameObject::Create("AccountSheet");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    auto* sheet = root->AddComponent<AccountSheet>();

    // Full screen and a raycast target: touches meant for the game stop here.
    Panel(Element(root->transform, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}), Color(0, 0, 0, 0.6f));

    // The card and its buttons keep to the safe area (off a notch, a home bar, rounded corners).
    Placement safe{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    const Rect area = Screen::safeArea();
    const float w = float(Screen::width()), h = float(Screen::height());
    if (w > 0 && h > 0 && area.width > 0 && area.height > 0) {
        safe.anchorMin = {area.xMin() / w, area.yMin() / h};
        safe.anchorMax = {area.xMax() / w, area.yMax() / h};
    }
    GameObject* inside = Element(root->transform, "SafeArea", safe);

    // The card runs off the safe area's bottom edge so that only its top corners show rounded; its
    // skirt carries the paper on down to the screen's edge under a home bar.
    GameObject* card = Element(inside->transform, "Card", {{0, 0}, {1, 0}, {0.5f, 0}, {0, -48}, {0, 860}});
    Panel(card, kPaper, 48);
    Transform& c = card->transform;
    Panel(Element(c, "Skirt", {{0, 0}, {1, 0}, {0.5f, 1}, {0, 48}, {0, 2000}}), kPaper)->raycastTarget = false;
    Panel(Element(c, "Grip", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {120, 12}}), Color::Hex(0xD0D3D8), 6);

    // The platform's mark: a person on an accent disc.
    GameObject* mark = Element(c, "Mark", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -76}, {150, 150}});
    Panel(mark, kAccent, 75);
    const Vector2 mid{0.5f, 0.5f};
    Panel(Element(mark->transform, "Head", {mid, mid, mid, {0, 22}, {52, 52}}), kPaper, 26);
    Panel(Element(mark->transform, "Body", {mid, mid, mid, {0, -34}, {92, 44}}), kPaper, 22);

    Label(Element(c, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -256}, {-96, 70}}), "账号登录", 54, kInk, true);
    Label(Element(c, "Message", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -334}, {-96, 50}}), "登录平台账号后即可继续游戏", 36,
          kMuted);
    Label(Element(c, "Client", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -392}, {-96, 40}}), "应用 " + std::string(clientId), 26,
          kFaint);

    Button* login = WideButton(c, "btn_accountLogin", 250, "登录", kAccent, kPaper);
    sheet->login_ = login->onClick.AddListener([sheet] { sheet->Confirm(); });
    Button* cancel = WideButton(c, "btn_accountCancel", 100, "取消", kSoft, kInk);
    sheet->cancel_ = cancel->onClick.AddListener([sheet] { sheet->Cancel(); });
    return sheet;
}

void AccountSheet::Confirm() {
    if (answered_) return;
    // Set before Close, because OnDestroy reads it: left false, an answered sheet would also be
    // reported as gone.
    answered_ = true;
    AccountPlatform::AnswerSheet(true);
    Close();
}

void AccountSheet::Cancel() {
    if (answered_) return;
    answered_ = true;
    AccountPlatform::AnswerSheet(false);
    Close();
}

void AccountSheet::Close() {
    // Deactivated first, so that hiding the sheet does not depend on when Destroy takes effect.
    gameObject().SetActive(false);
    Destroy(&gameObject());
}

void AccountSheet::OnDestroy() {
    if (!answered_) AccountPlatform::SheetGone();
}

}  // namespace engine
