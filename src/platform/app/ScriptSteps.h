#pragma once
// The script's steps that act through input, the user interface and the renderer (click, press,
// move, release, type, screenshot); the ScriptDriver adds them beside its own.

namespace engine {

/// Registers the steps with the ScriptDriver (again: replaces them with the same).
void RegisterInterfaceSteps();

}  // namespace engine
