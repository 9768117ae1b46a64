/*
 * Forwards quit requests and the quitting event to the current Engine, and the data path to
 * DataDirectory.
 */
#include "platform/io/Application.h"

#include "platform/core/Engine.h"
#include "platform/io/DataDirectory.h"

namespace engine {

void Application::Quit() { Engine::Current().RequestQuit(); }
Event<>& Application::quitting() { return Engine::Current().quitting; }
std::string Application::persistentDataPath() { return DataDirectory::Get(); }

}  // namespace engine
