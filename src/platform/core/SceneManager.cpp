/*
 * Passes scene changes to the current engine and reads the active scene's name from it.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestScene(name); }
Scene SceneManager::GetActiveScene() { return Scene{Engine::Current().activeSceneName()}; }

}  // namespace engine
