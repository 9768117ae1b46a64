#pragma once
// The two steps a scene test takes on an engine it owns: build a scene from JSON text, and let
// game time pass frame by frame.
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace test_support {

/// Builds a scene from JSON text and activates it, as loading a scene does; the roots in order.
std::vector<engine::GameObject*> BuildScene(engine::Engine& engine, const std::string& json);
/// Frames of 1/60 s until `seconds` of game time have passed since the call.
void Advance(engine::Engine& engine, double seconds);

}  // namespace test_support
