#pragma once
// How Rigidbody2D::AddForce applies its vector: as a force over the next physics step (newtons),
// or as an impulse that changes the velocity at once (newton-seconds).

namespace engine {

enum class ForceMode2D { Force = 0, Impulse = 1 };

}  // namespace engine
