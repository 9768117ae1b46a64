/*
 * Keeps one process-wide player factory in a function-local static, built on first use, so a game
 * can register at any point during start-up.
 */
#include "platform/app/Autoplay.h"

namespace engine {
namespace {
Autoplay::Factory& Registered() {
    static Autoplay::Factory factory;
    return factory;
}
}  // namespace

void Autoplay::RegisterPlayer(Factory factory) { Registered() = std::move(factory); }

bool Autoplay::HasPlayer() { return bool(Registered()); }

std::unique_ptr<AutoplayPlayer> Autoplay::Create(const AutoplaySettings& settings) {
    return Registered() ? Registered()(settings) : nullptr;
}

}  // namespace engine
