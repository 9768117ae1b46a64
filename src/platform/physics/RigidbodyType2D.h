#pragma once
// How a Rigidbody2D moves: under forces and contacts, by its own velocity only, or not at all.
// The numbers are the ones scene files use ("bodyType": 0).

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

}  // namespace engine
