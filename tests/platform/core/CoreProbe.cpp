/*
 * Registers the probe, exposes its fields and operations by name for loading, cloning and
 * bindings, and logs Start and Update before running the test's hooks.
 */
#include "platform/core/CoreProbe.h"

#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

ENGINE_REGISTER_TEST_COMPONENT(CoreProbe)

void CoreProbe::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("value", value);
    r.Field("quiet", quiet);
    r.Field("other", other);
    r.Field("peer", peer);
    r.Field("OnPoke", OnPoke);
    r.Operation("Poke", &CoreProbe::Poke);
    r.Operation("PokeWith", &CoreProbe::PokeWith);
    r.Operation("Say", &CoreProbe::Say);
    r.Operation("Point", &CoreProbe::Point);
    r.Operation("Hook", &CoreProbe::Hook);
}

void CoreProbe::Note(const std::string& what) const { engine::Log::Info(gameObject().name + "." + what); }

void CoreProbe::Start() {
    Note("Start");
    if (onStart) onStart(*this);
}

void CoreProbe::Update() {
    // Being quiet drops only the log line; the hook below still runs.
    if (!quiet) Note("Update");
    if (onUpdate) onUpdate(*this);
}
