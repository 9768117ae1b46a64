#include "profile/Game.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

#include <memory>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(Game)

namespace {
// Owned by the live bootstrap; reset when it goes.
std::unique_ptr<GameWorld> g_world;
engine::Ref<SaveManager> g_saveManager;
// The stored form last written (or last tried), so that only a change leads to a write.
std::optional<PlayerSave> g_lastWritten;
}  // namespace

void Game::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("saveMgr", saveMgr);
}

GameWorld* Game::World() { return g_world.get(); }
tankrank::SaveManager* Game::SaveManager() { return g_saveManager.get(); }

Models::Player Game::DefaultPlayer() {
    return Models::Player("p001", "玩家", "China", 0, Models::Rank::BronzeLow, Models::Gender::Unknown, 0);
}

void Game::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    if (Instance && Instance.get() != this) {
        // Instance keeps pointing at the first object, so this copy's Start, LateUpdate and
        // OnDestroy return early and leave the shared state alone.
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void Game::Start() {
    if (Instance.get() != this) return;
    g_world = std::make_unique<GameWorld>();
    if (!saveMgr) {
        // The scene should name it; the one on this object (or a new one) does the same work.
        saveMgr = GetComponent<tankrank::SaveManager>();
        if (!saveMgr) {
            engine::Log::Warning("Game on '{}' has no saveMgr; using a new SaveManager", gameObject().name);
            saveMgr = gameObject().AddComponent<tankrank::SaveManager>();
        }
    }
    // Both the world and the save manager must be set before Load, which uses them without a
    // check.
    g_saveManager = saveMgr;
    Load();
}

void Game::OnDestroy() {
    if (Instance.get() != this) return;
    // With Instance cleared, a Game created later can become the live one.
    Instance = nullptr;
    g_world.reset();
    g_saveManager = nullptr;
    g_lastWritten.reset();
}

void Game::LateUpdate() {
    if (Instance.get() != this || !g_world || !g_saveManager) return;
    const Models::Player* player = g_world->Player();
    if (!player) return;
    if (g_lastWritten && g_lastWritten->Describes(*player)) return;
    Save();
}

void Game::Load() {
    if (std::optional<PlayerSave> save = g_saveManager->LoadPlayer()) {
        g_world->SetPlayer(std::make_shared<Models::Player>(save->ToModel()));
        // Recording the loaded state as written keeps LateUpdate from saving a profile that has
        // not changed.
        g_lastWritten = g_world->Player()->ToSave();
        return;
    }
    g_world->SetPlayer(std::make_shared<Models::Player>(DefaultPlayer()));
    Save();
}

bool Game::Save() {
    // Being static, this can be called before Start or after OnDestroy, when there is no world.
    Models::Player* player = g_world ? g_world->Player() : nullptr;
    if (!player || !g_saveManager) {
        engine::Log::Warning("Nothing to save: the game has not started");
        return false;
    }
    // Recorded before the write, whatever its result. If it were set only on success, LateUpdate
    // would try a failing write again every frame.
    g_lastWritten = player->ToSave();
    return g_saveManager->SaveToFile(*g_lastWritten);
}

bool Game::ResetProfile() {
    Models::Player* player = g_world ? g_world->Player() : nullptr;
    if (!player || !g_saveManager) {
        engine::Log::Warning("Nothing to reset: the game has not started");
        return false;
    }
    const Models::Player fresh = DefaultPlayer();
    if (!g_saveManager->Reset(fresh.ToSave())) return false;
    // In place: every screen that holds the player sees the fresh one, and no later save can write
    // the old one back.
    *player = fresh;
    g_lastWritten = player->ToSave();
    return true;
}

void Game::SetNewPlayer(std::optional<std::string> uid, std::optional<std::string> name,
                        std::optional<std::string> nation, int badge, Models::Rank rank, Models::Gender gender,
                        int avatar) {
    if (!g_world) {
        engine::Log::Warning("SetNewPlayer before the game has started");
        return;
    }
    g_world->SetPlayer(std::make_shared<Models::Player>(std::move(uid), std::move(name), std::move(nation), badge, rank,
                                                        gender, avatar));
    Save();
}

}  // namespace tankrank
