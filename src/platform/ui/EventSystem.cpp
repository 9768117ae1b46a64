/*
 * Turns queued input into calls on components that implement the handler interfaces. BeginFrame
 * adds the input layer's events to queue_, and ProcessEvents drains it in order: pointer events go
 * through the Handle methods, text and keys straight to the selected object. A press fixes its
 * targets in the pointer's entry in pointers_; later moves and the release read them from there,
 * so without a press they route nothing. Handlers run in the middle of this and may queue events
 * or change components and selection, so state is updated before they are called.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventHandlers.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {

ENGINE_REGISTER_SYSTEM(EventSystem)

namespace {

// The interfaces don't derive from Component, so the dynamic_cast goes across to the object's real
// type. A disabled component doesn't count, which lets an event pass on to a parent's handler.
template <class I>
[[nodiscard]] bool HasHandler(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

/// From `go` up through its parents, the first object with a handler of I.
template <class I>
[[nodiscard]] GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// Calls `fn` on every active component of `go` implementing I; false when there was none.
template <class I, class F>
bool Execute(GameObject* go, const char* what, F&& fn) {
    if (!go) return false;
    // Gathered first (a handler may add or remove components); on the stack for the usual few,
    // so that routing a drag every frame allocates nothing.
    constexpr size_t kInline = 8;
    // With 10 handlers, the first 8 go here and the other two into `more`, where k = 8 reads
    // more[0].
    std::array<std::pair<Component*, I*>, kInline> inlineTargets;
    std::vector<std::pair<Component*, I*>> more;
    size_t count = 0;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) {
            if (count < kInline) inlineTargets[count] = {c.get(), h};
            else more.emplace_back(c.get(), h);
            ++count;
        }
    for (size_t k = 0; k < count; ++k) {
        const auto& target = k < kInline ? inlineTargets[k] : more[k - kInline];
        I* h = target.second;  // a plain name: Clang 14 cannot capture a structured binding in a lambda
        // Checked just before each call, since an earlier handler in this loop may have destroyed
        // a later target. A target skipped here still counts in the return value.
        if (!target.first->destroyPending()) Engine::Guard(*target.first, what, [&] { fn(*h); });
    }
    return count > 0;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem* EventSystem::current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

// These calls only queue, so a handler may use them too: what it adds waits in queue_ for the next
// ProcessEvents.
void EventSystem::PointerDown(Vector2 p, int id) { queue_.push_back({Event::Kind::Down, p, {}, id, {}}); }
void EventSystem::PointerMove(Vector2 p, int id) { queue_.push_back({Event::Kind::Move, p, {}, id, {}}); }
void EventSystem::PointerUp(Vector2 p, int id) { queue_.push_back({Event::Kind::Up, p, {}, id, {}}); }
void EventSystem::Scroll(Vector2 p, Vector2 notches) { queue_.push_back({Event::Kind::Wheel, p, notches, 0, {}}); }
void EventSystem::TextInput(std::string utf8) { queue_.push_back({Event::Kind::Text, {}, {}, 0, std::move(utf8)}); }
void EventSystem::TextEditing(std::string composition, int cursor) {
    queue_.push_back({Event::Kind::Editing, {}, {}, cursor, std::move(composition)});
}
void EventSystem::KeyDown(int sdlKey) { queue_.push_back({Event::Kind::Key, {}, {}, sdlKey, {}}); }

void EventSystem::BeginFrame() {
    // What the input layer gathered for this frame (SDL, or injected by scripts and tests).
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.type) {
            case PointerEvent::Type::Down: PointerDown(e.position, e.pointerId); break;
            case PointerEvent::Type::Move: PointerMove(e.position, e.pointerId); break;
            case PointerEvent::Type::Up: PointerUp(e.position, e.pointerId); break;
        }
    }
    // Pointer events are queued before the wheel and text, so a press that moves the focus takes
    // effect before text of the same frame is delivered to the selected object.
    if (Input::mouseScrollDelta.x != 0 || Input::mouseScrollDelta.y != 0)
        Scroll({Input::mousePosition.x, Input::mousePosition.y}, Input::mouseScrollDelta);
    for (const TextInputEvent& e : Input::textEvents()) {
        switch (e.type) {
            case TextInputEvent::Type::Text: TextInput(e.text); break;
            case TextInputEvent::Type::Composition: TextEditing(e.text, e.cursor); break;
            case TextInputEvent::Type::Key: KeyDown(int(e.key)); break;
        }
    }
    ProcessEvents();
}

// Drops held pointers and the focus without calling any handler. A finger still down has no entry
// afterwards, so its moves and release are ignored until it presses again.
void EventSystem::SceneUnloading() {
    pointers_.clear();
    selected_ = nullptr;
}

void EventSystem::ProcessEvents() {
    // A handler that calls ProcessEvents returns here; a nested run would swap running_ while the
    // loop below is walking it.
    if (processing_ || queue_.empty()) return;
    processing_ = true;
    // The queue is swapped with a kept buffer (events queued by handlers wait for the next
    // call), so that both keep their room and a steady frame allocates nothing.
    std::vector<Event>& events = running_;
    events.swap(queue_);
    for (Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Down: HandleDown(e.p, e.id); break;
            case Event::Kind::Move: HandleMove(e.p, e.id); break;
            case Event::Kind::Up: HandleUp(e.p, e.id); break;
            case Event::Kind::Wheel: HandleWheel(e.p, e.notches); break;
            case Event::Kind::Text:
                Execute<ITextInputHandler>(selected_.get(), "OnTextInput",
                                           [&](ITextInputHandler& h) { h.OnTextInput(e.text); });
                break;
            case Event::Kind::Editing:
                Execute<ITextInputHandler>(selected_.get(), "OnTextEditing",
                                           [&](ITextInputHandler& h) { h.OnTextEditing(e.text, e.id); });
                break;
            case Event::Kind::Key:
                Execute<ITextInputHandler>(selected_.get(), "OnKeyDown",
                                           [&](ITextInputHandler& h) { h.OnKeyDown(e.id); });
                break;
        }
    }
    // Must be emptied before the next swap hands this buffer to queue_, or the old events would be
    // handled again. clear() keeps the capacity.
    events.clear();
    processing_ = false;
}

// Without a canvas system nothing is hit, so presses and wheel events find no target.
GameObject* EventSystem::RaycastTop(Vector2 p) const {
    CanvasSystem* cs = engine_.GetSystem<CanvasSystem>();
    return cs ? cs->Raycast(p) : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // Set before the callbacks, so a handler that asks for the selection sees the new object, and
    // one that selects that object again returns at the check above.
    selected_ = go;
    Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::HandleDown(Vector2 p, int id) {
    lastPointer_ = p;
    // A released pointer's node is used again: a press and its release allocate nothing.
    auto at = pointers_.find(id);
    if (at == pointers_.end()) {
        if (spare_.empty()) {
            at = pointers_.try_emplace(id).first;
        } else {
            // A node's key can be changed while it is outside the map. The insert always succeeds,
            // as `find` has just missed this id, and it leaves spare_ empty; a second finger
            // pressed meanwhile gets a newly allocated node.
            spare_.key() = id;
            at = pointers_.insert(std::move(spare_)).position;
        }
    }
    PointerEventData& d = at->second;
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = p;
    GameObject* hit = RaycastTop(p);
    d.pointerCurrentRaycast = hit;
    d.rawPointerPress = hit;
    d.eligibleForClick = true;

    // Pressing elsewhere takes the focus away from an input field.
    GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
    // A null `selectable` clears the focus. Pressing a child of the focused object finds that same
    // object through the parents, so the focus stays.
    if (selectable != selected_.get()) SetSelectedGameObject(selectable);

    GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    // The press goes to the nearer of the two, as a button's label passes its press to the button.
    if (!press || (click && click != press && click->transform.IsChildOf(press->transform))) press = click;
    // For a button with a click handler inside a panel with a down handler, `press` is now the
    // button: the panel gets no OnPointerDown, and the button is remembered for the release.
    d.pointerPress = press;
    d.pointerDrag = GetEventHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.get(), "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::HandleMove(Vector2 p, int id) {
    lastPointer_ = p;
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering: nothing to route
    PointerEventData& d = it->second;
    d.delta = p - d.position;
    d.position = p;
    // Refreshed even when nothing can be dragged, because IsPointerOver reads it.
    d.pointerCurrentRaycast = RaycastTop(p);
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    // Compares squares to avoid a root: at the default threshold of 10, a move of (6, 8) gives 36
    // + 64 = 100 and starts the drag. That same move then also sends the first OnDrag.
    if (!d.dragging && (p - d.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        if (d.pointerPress.get() != drag) {
            Execute<IPointerUpHandler>(d.pointerPress.get(), "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            // The press has had its OnPointerUp, so HandleUp must find no target and not send it a
            // second one.
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging) Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleUp(Vector2 p, int id) {
    lastPointer_ = p;
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerEventData d = it->second;  // a handler may press again
    spare_ = pointers_.extract(it);
    spare_.mapped() = PointerEventData{};  // holds no references while it waits
    d.delta = p - d.position;
    d.position = p;
    GameObject* hit = RaycastTop(p);
    d.pointerCurrentRaycast = hit;
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click handler is looked up from the release point, so letting go over a child of the
    // pressed object still clicks it.
    if (press && d.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::HandleWheel(Vector2 p, Vector2 notches) {
    lastPointer_ = p;
    PointerEventData d;
    d.position = p;
    d.scrollDelta = notches;
    GameObject* hit = RaycastTop(p);
    d.pointerCurrentRaycast = hit;
    Execute<IScrollHandler>(GetEventHandler<IScrollHandler>(hit), "OnScroll",
                            [&](IScrollHandler& h) { h.OnScroll(d); });
}

bool EventSystem::IsPointerOver(const GameObject& go) const {
    // Uses the hit stored at each held pointer's last event, not a new raycast, so a layout change
    // under a still pointer shows only after it moves.
    for (auto& [id, d] : pointers_) {
        GameObject* over = d.pointerCurrentRaycast.get();
        if (over && (over == &go || over->transform.IsChildOf(go.transform))) return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (auto& [id, d] : pointers_)
        if (RaycastTop(d.position)) return true;
    // Covers a hovering mouse, which has no entry in pointers_. lastPointer_ starts at (-1, -1),
    // so the test on x fails until a first pointer event arrives.
    return lastPointer_.x >= 0 && RaycastTop(lastPointer_) != nullptr;
}

// Don't keep the result past the release: HandleUp wipes the node and reuses it for a later press,
// perhaps under another id.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

}  // namespace engine
