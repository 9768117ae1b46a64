#pragma once
// Interfaces a component implements to take pointer, selection and text events from the event
// system. A press goes to the first object, from the topmost raycast target up through its
// parents, that has a handler; every active component of that object implementing the interface
// receives it. Drag and release go to the objects that took the press, wherever the pointer is.
#include "platform/ui/PointerEventData.h"

#include <string>

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Release over the same object that took the press, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// At press time, to the object that would take a drag (a scroll view stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
/// Once the pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
/// Every pointer move during the drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// Mouse wheel over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
/// Focus: the selected object takes text and key input.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
/// Text typed (committed, UTF-8), the IME's composition in progress, and editing keys, for the
/// selected object.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    /// `composition` empty: the composition ended. `cursor` in characters within it.
    virtual void OnTextEditing(const std::string& composition, int cursor) = 0;
    /// An SDL key code (SDLK_BACKSPACE, SDLK_LEFT, SDLK_RETURN, ...).
    virtual void OnKeyDown(int sdlKey) = 0;
};

}  // namespace engine
