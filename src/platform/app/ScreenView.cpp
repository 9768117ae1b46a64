/*
 * Reports what is drawn at this moment and where a tap would land, by walking the engine's objects
 * anew on each call; it keeps no state of its own. Lookups by name and by parent run a canvas
 * layout before testing visibility, while the world queries go by sprite bounds, line points and
 * the main camera. Object pointers handed out belong to the engine, so callers must not delete
 * them. Searches over the object list come back empty when no engine is current.
 */
#include "platform/app/ScreenView.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"

namespace engine {
namespace {

// The walk starts at the object itself, so one that holds the Canvas counts as under it.
bool UnderCanvas(const GameObject& go) {
    for (const Transform* t = &go.transform; t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

/// Drawn: active, and for interface elements not collapsed by a scale of zero.
bool IsShown(const GameObject& go) {
    if (!go.activeInHierarchy() || go.destroyPending()) return false;
    // Objects without a RectTransform get no scale test: being active and not about to be
    // destroyed is enough.
    if (!go.GetComponent<RectTransform>()) return true;
    Affine2 m;
    Rect r;
    RectTransform::Resolve(go.transform, m, r);
    return !m.Degenerate();
}

void LayoutOnce() {
    if (CanvasSystem* cs = CanvasSystem::Current()) cs->Layout();
}

}  // namespace

std::string ScreenView::SceneName() { return SceneManager::GetActiveScene().name; }

GameObject* ScreenView::Shown(std::string_view name, const GameObject* under) {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    LayoutOnce();
    for (auto& o : e->Objects()) {
        // Templates sit in the same list as scene objects, so they are passed over here.
        if (o->name != name || o->isTemplate()) continue;
        if (under && !o->transform.IsChildOf(under->transform)) continue;
        if (IsShown(*o)) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> ScreenView::ShownChildren(const GameObject& parent) {
    std::vector<GameObject*> out;
    LayoutOnce();
    for (Transform* t : parent.transform.children())
        if (IsShown(t->gameObject())) out.push_back(&t->gameObject());
    return out;
}

std::optional<Vector2> ScreenView::TapPoint(const GameObject& element) {
    if (!IsShown(element)) return std::nullopt;
    if (!UnderCanvas(element)) {
        Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        Vector3 s = cam->WorldToScreenPoint(element.transform.position());
        return Vector2(s.x, s.y);
    }
    CanvasSystem* cs = CanvasSystem::Current();
    if (!cs) return std::nullopt;
    cs->Layout();
    Affine2 m;
    Rect r;
    RectTransform::Resolve(element.transform, m, r);
    Vector2 p = m.Apply(r.center());
    // The element that takes the tap may be a child of this one, such as a label on a button, or
    // an ancestor, such as the button around a label; both count as reaching it. Any other hit
    // means something covers it, and no point is given.
    GameObject* hit = cs->Raycast(p);
    if (!hit || !(hit == &element || hit->transform.IsChildOf(element.transform) ||
                  element.transform.IsChildOf(hit->transform)))
        return std::nullopt;
    return p;
}

// Searches depth first. An enabled Text on the element settles the answer even when it is empty;
// among children, empty results are passed over until one has text. The element's own visibility
// is not tested, only that of those below it.
std::string ScreenView::TextOf(const GameObject& element) {
    if (auto* t = element.GetComponent<Text>(); t && t->enabled()) return t->text;
    for (Transform* c : element.transform.children()) {
        if (!IsShown(c->gameObject())) continue;
        std::string s = TextOf(c->gameObject());
        if (!s.empty()) return s;
    }
    return {};
}

std::vector<SeenSprite> ScreenView::Sprites() {
    std::vector<SeenSprite> out;
    Engine* e = Engine::TryCurrent();
    if (!e) return out;
    for (auto& o : e->Objects()) {
        if (o->isTemplate() || !o->activeInHierarchy() || o->destroyPending() || UnderCanvas(*o)) continue;
        auto* sr = o->GetComponent<SpriteRenderer>();
        if (!sr || !sr->enabled() || !sr->sprite) continue;
        SeenSprite s;
        if (!sr->GetBounds(s.min, s.max)) continue;
        s.name = o->name;
        s.tag = o->tag;
        out.push_back(std::move(s));
    }
    return out;
}

GameObject* ScreenView::ShownAt(std::string_view tag, Vector2 world) {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    for (auto& o : e->Objects()) {
        if (o->isTemplate() || !o->activeInHierarchy() || o->destroyPending() || o->tag != tag) continue;
        auto* sr = o->GetComponent<SpriteRenderer>();
        Vector2 mn, mx;
        if (!sr || !sr->enabled() || !sr->GetBounds(mn, mx)) continue;
        // Edges count as inside: for a box from (0, 0) to (2, 1), a point at (2, 1) hits. Where
        // boxes overlap, the first in list order is returned.
        if (world.x >= mn.x && world.x <= mx.x && world.y >= mn.y && world.y <= mx.y) return o.get();
    }
    return nullptr;
}

std::vector<std::vector<Vector2>> ScreenView::Lines() {
    std::vector<std::vector<Vector2>> out;
    Engine* e = Engine::TryCurrent();
    if (!e) return out;
    for (auto& o : e->Objects()) {
        if (o->isTemplate() || !o->activeInHierarchy() || o->destroyPending()) continue;
        auto* lr = o->GetComponent<LineRenderer>();
        if (!lr || !lr->enabled() || lr->positionCount() < 2) continue;
        std::vector<Vector2> pts;
        for (int i = 0; i < lr->positionCount(); ++i) {
            Vector3 p = lr->GetPosition(i);
            // Local points are brought into world space, so callers get one kind of coordinate
            // however the line stores them.
            if (!lr->useWorldSpace) p = o->transform.TransformPoint(p);
            pts.emplace_back(p.x, p.y);
        }
        out.push_back(std::move(pts));
    }
    return out;
}

std::optional<Vector2> ScreenView::WorldToScreen(Vector2 world) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(Vector3(world.x, world.y, 0));
    return Vector2(s.x, s.y);
}

void ScreenView::Press(Vector2 screen, int finger) {
    // The move goes first so that the pointer is already at the spot when the press arrives.
    Input::InjectPointerMove(screen, finger);
    Input::InjectPointerDown(screen, finger);
}
void ScreenView::Move(Vector2 screen, int finger) { Input::InjectPointerMove(screen, finger); }
void ScreenView::Release(Vector2 screen, int finger) { Input::InjectPointerUp(screen, finger); }

std::string ScreenView::ToastText() { return Toast::Current(); }

}  // namespace engine
