/*
 * Copies the followed object's local x and y to its own anchored position every frame, without
 * converting units: (3, -2, 5) becomes (3, -2).
 */
#include "stage_ui/UiFollowTarget.h"

#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"

namespace tankrank {

ENGINE_REGISTER_COMPONENT(UiFollowTarget)

void UiFollowTarget::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("objectFollow", objectFollow);
}

void UiFollowTarget::Awake() { rectTranform = GetComponent<engine::RectTransform>(); }

void UiFollowTarget::Update() {
    // With either one missing, the element stays where it is.
    if (!objectFollow || !rectTranform) return;
    const engine::Vector3 p = objectFollow->transform.localPosition;
    rectTranform->anchoredPosition = {p.x, p.y};
}

}  // namespace tankrank
