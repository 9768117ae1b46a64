#pragma once
// Routes pointer, wheel, text and key input to the user interface. Each frame it takes the input
// layer's pointer, wheel and text events (Input::pointerEvents() ...), plus any fed through the
// calls below (tests), in screen pixels (origin bottom-left, y up), and handles them at the start
// of the frame, after the layout pass, in the order given.
//
// A press goes to the topmost active raycast target under the pointer (later children and higher
// canvases on top; elements at scale 0 and inactive ones are skipped): from that object up through
// its parents, the first with IPointerDownHandler takes it (or, failing that, the first with
// IPointerClickHandler). The drag goes to the first object with IDragHandler from the same point.
// Once the pointer moves pixelDragThreshold from the press point the drag begins; if the drag
// target is not the pressed object, the press is released and no click follows (a list scrolls
// instead of clicking its row). Release and click go to the pressed object, wherever the pointer
// is then; the click only if the release is over it.
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class EventSystem : public EngineSystem {
public:
    explicit EventSystem(Engine& engine);

    /// The event system of the current engine.
    [[nodiscard]] static EventSystem* current();

    /// Pixels a pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    // ---- input (queued; handled at the start of the next frame) ----
    void PointerDown(Vector2 screenPoint, int pointerId = 0);
    void PointerMove(Vector2 screenPoint, int pointerId = 0);
    void PointerUp(Vector2 screenPoint, int pointerId = 0);
    /// Wheel notches over a point (y > 0: away from the user, which scrolls a list up).
    void Scroll(Vector2 screenPoint, Vector2 notches);
    /// Committed text (SDL_TEXTINPUT), UTF-8.
    void TextInput(std::string utf8);
    /// The IME's composition (SDL_TEXTEDITING); empty when it ends.
    void TextEditing(std::string composition, int cursor);
    /// An SDL key code (SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT, SDLK_RIGHT, SDLK_HOME, SDLK_END, SDLK_RETURN, ...).
    void KeyDown(int sdlKey);
    /// Handles the queued events now (the frame does this itself).
    void ProcessEvents();

    // ---- queries ----
    /// The topmost active raycast target at a screen point, from the latest layout.
    [[nodiscard]] GameObject* RaycastTop(Vector2 screenPoint) const;
    /// True when a held pointer is over `go` or one of its children (a pressed button's look).
    [[nodiscard]] bool IsPointerOver(const GameObject& go) const;
    /// True when any pointer is over a UI raycast target now (so the world should ignore it).
    [[nodiscard]] bool IsPointerOverGameObject() const;
    /// The state of a pointer that is down, or nullptr.
    [[nodiscard]] const PointerEventData* Pointer(int pointerId = 0) const;

    // ---- selection (the focused input field) ----
    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* go);

    // EngineSystem
    void BeginFrame() override;
    void SceneUnloading() override;
    [[nodiscard]] int Order() const override { return 50; }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Wheel, Text, Editing, Key } kind;
        Vector2 p;
        Vector2 notches;
        int id = 0;  ///< pointer id, caret in the composition, or key code
        std::string text;
    };

    void HandleDown(Vector2 p, int id);
    void HandleMove(Vector2 p, int id);
    void HandleUp(Vector2 p, int id);
    void HandleWheel(Vector2 p, Vector2 notches);

    Engine& engine_;
    std::vector<Event> queue_;
    std::vector<Event> running_;  ///< the events ProcessEvents is handling (kept for its room)
    std::map<int, PointerEventData> pointers_;
    std::map<int, PointerEventData>::node_type spare_;  ///< the last released pointer's node, kept for the next press
    Ref<GameObject> selected_;
    Vector2 lastPointer_{-1, -1};
    bool processing_ = false;
};

}  // namespace engine
