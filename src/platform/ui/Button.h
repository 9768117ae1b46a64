#pragma once
// A button: a click (press and release over it) raises onClick while it is interactable.
#include "platform/core/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)
public:
    HandlerList<> onClick;

    void Reflect(Reflector& r) override;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
