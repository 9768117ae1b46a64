/*
 * Holds the list of system factories in registration order; a second registration under a taken
 * name returns false and leaves the first factory in place.
 */
#include "platform/core/EngineSystem.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, SystemRegistry::Factory>>& Factories() {
    // Built on first use, so registration during static initialisation finds it ready.
    static std::vector<std::pair<std::string, SystemRegistry::Factory>> f;
    return f;
}
}  // namespace

bool SystemRegistry::Register(std::string name, Factory f) {
    for (auto& [n, _] : Factories())
        if (n == name) return false;
    Factories().emplace_back(std::move(name), std::move(f));
    return true;
}

const std::vector<std::pair<std::string, SystemRegistry::Factory>>& SystemRegistry::All() { return Factories(); }

}  // namespace engine
