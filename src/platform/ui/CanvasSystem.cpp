/*
 * Flattens the root canvases into one array of nodes, parents before children, which serves both
 * drawing and hit testing. Each node keeps its map, rectangle, clip and slice of graphics_, and an
 * end index one past its last descendant, so a walk can step over a whole subtree. BeginFrame lays
 * out unless the layout made by the last Render still holds; EndFrame drops one that is out of
 * date. The arrays hold raw pointers to objects and components, so they must not be used once the
 * trees have changed.
 */
#include "platform/ui/CanvasSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_SYSTEM(CanvasSystem)

namespace {

// The upright box around the four mapped corners. For a turned rectangle it is larger than the
// rectangle itself, so it serves as a first test only.
Rect BoundsOf(const Affine2& m, const Rect& r) {
    const Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMax(), r.yMin()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Boxes that merely touch count as overlapping.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

}  // namespace

CanvasSystem::CanvasSystem(Engine& engine) : engine_(engine) {}
CanvasSystem::~CanvasSystem() = default;

CanvasSystem* CanvasSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<CanvasSystem>() : nullptr;
}

// Registering twice keeps one entry, so a canvas is never laid out or drawn twice.
void CanvasSystem::Register(Canvas* canvas) {
    if (std::find(registered_.begin(), registered_.end(), canvas) == registered_.end()) registered_.push_back(canvas);
    laidOut_ = false;
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase(registered_, canvas);
    laidOut_ = false;
}

// What a layout depends on: the newest structure stamp of the trees holding a canvas, plus the
// screen's size and safe area, which can change without touching a tree.
CanvasSystem::LaidOutFor CanvasSystem::Now() const {
    // The latest change to any canvas's tree: the stamps share one clock.
    uint64_t structure = 0;
    for (const Canvas* canvas : registered_)
        structure = std::max(structure, const_cast<Canvas*>(canvas)->transform().root().structureStamp());
    return {structure, Screen::width(), Screen::height(), Screen::safeArea()};
}

void CanvasSystem::Layout() {
    laidOutFor_ = Now();
    laidOut_ = true;
    nodes_.clear();
    graphics_.clear();
    canvases_.clear();
    screenH_ = float(Screen::height());
    for (Canvas* canvas : registered_) {
        // A nested canvas is skipped here because Visit reaches it below its root canvas.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        // Each root canvas draws inside its part of the screen (a wide window's side bands stay
        // the world's, unless the canvas spreads over them).
        const Rect screen = canvas->layoutArea();
        Affine2 m;
        Rect r;
        canvas->ScreenPlacement(m, r);
        Transform& t = canvas->transform();
        // Only a canvas without a parent has its transform overwritten, with the centre of its
        // area and its scale.
        if (!t.parent()) {
            const float s = canvas->scaleFactor();
            t.localPosition = Vector3(screen.x + screen.width / 2, screen.y + screen.height / 2, t.localPosition.z);
            t.localScale = Vector3(s, s, 1);
            t.localRotation = 0;
        }
        if (auto* rt = canvas->GetComponent<RectTransform>()) {
            // With both anchors on one point sizeDelta is the full size, so the canvas rectangle
            // can be stored in it directly.
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {};
            rt->sizeDelta = r.size();
            rt->cachedToScreen = m;
            rt->cachedRect = r;
        }
        CanvasEntry entry{canvas, canvas->sortingOrder, int(nodes_.size()), 0};
        // The canvas itself is the first node (it may carry a background image).
        const int index = int(nodes_.size());
        const int firstGraphic = int(graphics_.size());
        for (auto& c : canvas->gameObject().components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyPending())
                graphics_.push_back(g);
        nodes_.push_back({&canvas->gameObject(), m, r, screen, screen, 0, firstGraphic,
                          int(graphics_.size()) - firstGraphic, nullptr, false});
        for (Transform* child : t.children()) Visit(*child, m, r, screen);
        // The end is known only after the children are in. The node is found by index because
        // Visit appends to nodes_, which may move its elements.
        nodes_[size_t(index)].end = int(nodes_.size());
        entry.end = int(nodes_.size());
        canvases_.push_back(entry);
    }
    // Insertion sort: stable without the temporary buffer std::stable_sort takes every frame.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j].order < canvases_[j - 1].order; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

// Places one object, appends its node and goes on to its children. The order matters: components
// are gathered first, a fitter sets the size before the final Place, and a group arranges the
// children before they are visited and read their own placement. An inactive or dying object
// leaves out everything below it.
void CanvasSystem::Visit(Transform& t, const Affine2& parentMap, const Rect& parentRect, const Rect& clip) {
    GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.destroyPending()) return;
    static const TypeInfo& rtType = RectTransform::StaticType();
    static const TypeInfo& graphicType = Graphic::StaticType();
    static const TypeInfo& groupType = LayoutGroup::StaticType();
    static const TypeInfo& fitterType = ContentSizeFitter::StaticType();
    static const TypeInfo& maskType = RectMask2D::StaticType();
    static const TypeInfo& inputType = InputField::StaticType();

    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    InputField* input = nullptr;
    bool mask = false;
    const size_t firstGraphic = graphics_.size();
    for (auto& up : go.components()) {
        Component* c = up.get();
        if (c->destroyPending()) continue;
        const TypeInfo& ti = c->GetTypeInfo();
        // Tested before the enabled check, so a disabled RectTransform still places its object.
        if (&ti == &rtType) rt = static_cast<RectTransform*>(c);
        else if (!c->enabled()) continue;
        else if (ti.IsA(graphicType)) graphics_.push_back(static_cast<Graphic*>(c));
        else if (ti.IsA(groupType)) group = static_cast<LayoutGroup*>(c);
        else if (&ti == &fitterType) fitter = static_cast<ContentSizeFitter*>(c);
        else if (&ti == &maskType) mask = true;
        else if (ti.IsA(inputType)) input = static_cast<InputField*>(c);
    }

    Rect rect;
    Vector2 pivot{t.localPosition.x, t.localPosition.y};
    if (rt) {
        if (fitter) {
            // A first placement finds the width for which the preferred size is asked; the Place
            // further down then uses the fitted size.
            RectTransform::Place(*rt, parentRect, rect, pivot);
            const Vector2 pref = ContentSizeFitter::PreferredSizeOf(go, rect.width);
            // sizeDelta is what is added to the span between the anchors: anchors 0 and 0.5 in a
            // parent 200 wide span 100, so a preferred width of 150 needs a sizeDelta.x of 50.
            if (fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained)
                rt->sizeDelta.x = pref.x - (rt->anchorMax.x - rt->anchorMin.x) * parentRect.width;
            if (fitter->verticalFit != ContentSizeFitter::FitMode::Unconstrained)
                rt->sizeDelta.y = pref.y - (rt->anchorMax.y - rt->anchorMin.y) * parentRect.height;
        }
        RectTransform::Place(*rt, parentRect, rect, pivot);
        t.localPosition.x = pivot.x;
        t.localPosition.y = pivot.y;
    } else {
        // Without a RectTransform the object takes over its parent's rectangle, shifted into its
        // own space: a left edge at -100 and an offset of 30 give -130, which is the same place in
        // the parent.
        rect = Rect{parentRect.x - pivot.x, parentRect.y - pivot.y, parentRect.width, parentRect.height};
    }
    const Affine2 map = parentMap * Affine2::TRS(pivot, t.localRotation, {t.localScale.x, t.localScale.y});
    if (rt) {
        rt->cachedToScreen = map;
        rt->cachedRect = rect;
    }
    // The graphics gathered above are dropped again because no node will refer to them. This also
    // keeps maps that cannot be inverted out of the nodes made here.
    if (map.Degenerate()) {
        // Scale 0: neither drawn nor hit, nor anything below it.
        graphics_.resize(firstGraphic);
        return;
    }
    const Rect bounds = BoundsOf(map, rect);
    const int index = int(nodes_.size());
    nodes_.push_back(
        {&go, map, rect, bounds, clip, 0, int(firstGraphic), int(graphics_.size() - firstGraphic), input, mask});
    // A mask limits its children but not its own graphics, so the node above keeps the wider clip.
    // The limit is the upright box, even when the mask is turned.
    const Rect childClip = mask ? clip.Intersect(bounds) : clip;
    // scratch_ is shared by all depths of the recursion, so Arrange must be done with it before a
    // child's visit fills it again.
    if (group) {
        LayoutGroup::CollectChildren(t, scratch_);
        group->Arrange(rect, scratch_);
    }
    for (Transform* child : t.children()) Visit(*child, map, rect, childClip);
    nodes_[size_t(index)].end = int(nodes_.size());
}

// Walks canvases and nodes backwards, the reverse of the drawing order, so the first hit is the
// topmost: later siblings come before earlier ones and children before their parent.
GameObject* CanvasSystem::Raycast(Vector2 p) const {
    for (auto ce = canvases_.rbegin(); ce != canvases_.rend(); ++ce) {
        for (int i = ce->end - 1; i >= ce->first; --i) {
            const Node& n = nodes_[size_t(i)];
            if (n.graphicCount == 0 || !n.bounds.Contains(p) || !n.clip.Contains(p)) continue;
            bool target = false;
            for (int g = 0; g < n.graphicCount && !target; ++g) {
                const Graphic* gr = graphics_[size_t(n.firstGraphic) + size_t(g)];
                // Asked anew, since a graphic may have been switched off after the layout was
                // made.
                target = gr->raycastTarget && gr->isActiveAndEnabled();
            }
            if (!target) continue;
            // The exact test: the point is taken back into local space, so the empty corners
            // around a turned rectangle do not count.
            if (n.rect.Contains(n.toScreen.Inverse().Apply(p))) return n.go;
        }
    }
    return nullptr;
}

// Replaces a toast still showing. Unscaled time lets it run out even while the game is paused or
// slowed.
void CanvasSystem::ShowToast(std::string text, float seconds) {
    toast_ = std::move(text);
    toastLength_ = seconds;
    toastUntil_ = Time::unscaledTime + seconds;
}

const std::string& CanvasSystem::toastText() const {
    static const std::string none;
    return Time::unscaledTime < toastUntil_ ? toast_ : none;
}

void CanvasSystem::BeginFrame() {
    // The pass is added once for each Renderer; comparing with overlayOwner_ keeps later frames
    // from adding it again.
    if (Renderer* r = engine_.GetSystem<Renderer>(); r && r != overlayOwner_) {
        overlayOwner_ = r;
        overlayId_ = r->AddOverlayPass(100, [this] { Draw(); });
    }
    // The last frame's closing layout stands unless something it was made for has changed.
    if (!laidAtEnd_ || !UpToDate()) Layout();
}

// A frame that is drawn is laid out at its end, after every update: what it draws, and what the
// next frame's input and updates find. A frame that is not drawn (headless) keeps the layout made
// at its start.
void CanvasSystem::Render() {
    Renderer* r = engine_.GetSystem<Renderer>();
    laidAtEnd_ = r && r->hasWindow() && Renderer::drawWindowFrames;
    if (laidAtEnd_) Layout();
}

// Objects destroyed at the end of the frame may be in the last layout: forget it until the next.
void CanvasSystem::EndFrame() {
    if (!UpToDate()) SceneUnloading();
}

// registered_ is kept, as canvases take themselves off it when disabled; only the pointers
// gathered by the layout go.
void CanvasSystem::SceneUnloading() {
    laidOut_ = false;
    nodes_.clear();
    graphics_.clear();
    canvases_.clear();
}

void CanvasSystem::Draw() {
    Renderer* r = engine_.GetSystem<Renderer>();
    if (!r || !r->drawing()) return;
    // Outside a frame it lays out each time; inside one, only when the layout is out of date.
    if (!engine_.inFrame() || !UpToDate()) Layout();
    for (const CanvasEntry& ce : canvases_) {
        // A canvas kept to a wide window's column spills nothing into the side bands.
        const Rect area = ce.canvas->layoutArea();
        const bool column = area.width < float(Screen::width());
        // Layout measures y up from the bottom and the clip down from the top: on a screen 1920
        // high, a yMax of 1900 becomes a top of 20.
        if (column) r->PushClip(SDL_FRect{area.x, screenH_ - area.yMax(), area.width, area.height});
        // The canvas's first node spans the whole range, so DrawNode is called once here and its
        // recursion does the rest.
        for (int i = ce.first; i < ce.end; i = nodes_[size_t(i)].end) DrawNode(i);
        if (column) r->PopClip();
    }
    DrawToast();
}

// Draws a node's own graphics, then its children inside the mask if it has one, then the caret.
// Each PushClip needs its PopClip before the return, or the clip would stay on for later nodes.
void CanvasSystem::DrawNode(int index) {
    Renderer& r = *engine_.GetSystem<Renderer>();
    const Node n = nodes_[size_t(index)];
    Graphic::DrawContext ctx{r, n.toScreen, n.rect, screenH_};
    // Only the node's own graphics are skipped when out of the clip; its children may lie outside
    // its rectangle and are still visited.
    if (Overlaps(n.bounds, n.clip))
        for (int g = 0; g < n.graphicCount; ++g) graphics_[size_t(n.firstGraphic) + size_t(g)]->Draw(ctx);
    if (n.masks) {
        const Rect c = n.clip.Intersect(n.bounds);
        r.PushClip(SDL_FRect{c.x, screenH_ - c.yMax(), c.width, c.height});
    }
    // Steps from child to child: for a node at 3 with end 8, whose child at 4 ends at 6, it draws
    // 4 and then 6.
    for (int i = index + 1; i < n.end; i = nodes_[size_t(i)].end) DrawNode(i);
    if (n.masks) r.PopClip();
    // Comes after the children and the PopClip, so the caret lies on top and this node's own mask
    // does not cut it.
    if (n.inputField) n.inputField->DrawCaret(ctx);
}

void CanvasSystem::DrawToast() {
    if (toast_.empty() || Time::unscaledTime >= toastUntil_) return;
    Renderer& r = *engine_.GetSystem<Renderer>();
    const float w = float(Screen::width()), h = float(Screen::height());
    const Rect safe = Screen::safeArea();
    // Scales with the shorter side: 1080 x 1920 gives 48.6, rounded to 49.
    const int px = std::max(12, int(std::lround(std::min(w, h) * 0.045f)));
    const float maxText = w * 0.8f;
    const Vector2 size = Renderer::MeasureText(toast_, px, maxText);
    const float padX = float(px), padY = float(px) * 0.6f;
    // Despite its name, left is the time since the toast appeared. The alpha rises over the first
    // 0.15 s and falls over the last 0.3 s: 0.06 s into a 2 s toast it is 0.4.
    const float left = std::clamp(Time::unscaledTime - (toastUntil_ - toastLength_), 0.f, toastLength_);
    const float remaining = toastUntil_ - Time::unscaledTime;
    const float alpha = Mathf::Clamp01(std::min(left / 0.15f, remaining / 0.3f));
    SDL_FRect box{w / 2 - size.x / 2 - padX, 0, size.x + 2 * padX, size.y + 2 * padY};
    // safe.y is the room below the safe area. With h 1920 and safe.y 60 the box's lower edge is at
    // 1860 - 230.4 = 1629.6.
    box.y = (h - safe.y) - h * 0.12f - box.h;  // above the bottom of the safe area
    r.FillRoundedRect(box, box.h / 2, Color(0.09f, 0.1f, 0.14f, 0.88f * alpha));
    TextStyle style;
    style.pixelSize = px;
    style.color = Color(1, 1, 1, alpha);
    style.anchor = TextAnchor::MiddleCenter;
    r.DrawText(toast_, box, style);
}

}  // namespace engine
