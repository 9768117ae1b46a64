/*
 * Registers a test component and exposes its three fields by name to a Reflector.
 */
#include "platform/data/DataProbe.h"

#include "platform/core/Reflector.h"

ENGINE_REGISTER_TEST_COMPONENT(DataProbe)

void DataProbe::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("value", value);
    r.Field("size", size);
    r.Field("other", other);
}
