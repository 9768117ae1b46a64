#pragma once
// The bootstrap service: survives every scene change, creates the game world when it starts and
// loads the player from the save file (or creates and stores the default profile). A copy in a
// later scene destroys itself when it is created and does nothing else.
//
// Progress reaches the file when it is earned: at the end of every frame in which the player's
// stored form changed (badges granted, rank moved, a profile edit), the profile is saved. A crash
// then loses at most the frame in play; a failed write is not retried until the profile changes again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "profile/GameWorld.h"
#include "profile/SaveManager.h"

#include <optional>
#include <string>

namespace tankrank {

class Game : public engine::Component {
    ENGINE_COMPONENT(Game, engine::Component)
public:
    /// The one live bootstrap object.
    static inline engine::Ref<Game> Instance;
    /// The game world; null until the bootstrap has started (and again once it is gone).
    [[nodiscard]] static GameWorld* World();
    /// The save manager in use; null until the bootstrap has started.
    [[nodiscard]] static tankrank::SaveManager* SaveManager();

    /// The save manager the scene gives the bootstrap.
    engine::Ref<tankrank::SaveManager> saveMgr;

    /// Writes the current player to the save file (nothing, with a log line, before the start).
    /// False when nothing was written.
    static bool Save();
    /// Replaces the current player with these values and saves at once.
    void SetNewPlayer(std::optional<std::string> uid, std::optional<std::string> name,
                      std::optional<std::string> nation, int badge, Models::Rank rank, Models::Gender gender,
                      int avatar);

    /// The reset control's work: the current player becomes the profile of a first start, in
    /// memory and in the save file at once (the old file kept as a backup, see SaveManager::Reset).
    /// False, with nothing changed, when the file cannot be written.
    static bool ResetProfile();

    /// The profile of a first start.
    [[nodiscard]] static Models::Player DefaultPlayer();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Load();
};

}  // namespace tankrank
