/*
 * Registers ContactRecorder in one source file, because several tests include its header.
 */
#include "PhysicsFixture.h"

namespace engine::testing_physics {
ENGINE_REGISTER_TEST_COMPONENT(ContactRecorder)
}  // namespace engine::testing_physics
