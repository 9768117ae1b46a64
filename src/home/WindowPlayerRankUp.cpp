#include "home/WindowPlayerRankUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"

ENGINE_REGISTER_COMPONENT(WindowPlayerRankUp)

void WindowPlayerRankUp::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Operation("Display", &WindowPlayerRankUp::Display);
}

void WindowPlayerRankUp::OnEnable() {
    if (registered_) return;
    registered_ = true;
    instance = this;
    Display(false);
}

void WindowPlayerRankUp::RankChange(int /*previousRank*/, int /*afterRank*/) {
    if (!instance) return;
    instance->Display(true);
}

void WindowPlayerRankUp::Display(bool display) { gameObject().SetActive(display); }
