#pragma once
// The stage controller: one per stage scene. Owns the counters of the running stage, rebroadcasts
// them after every change (Top_UI: tank, shoot, badge, animal) and decides after every change
// whether the stage is cleared, needs the second chance, or is failed; grants the stage's badges
// and raises the three star events. The win and lose streaks that move the rank live across stages.
#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "profile/Player.h"
#include "stage/EnemyAdvanceComp.h"
#include "stage/EnemyComp.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace tankrank {

class Damagable;

class SimpleGame : public engine::Component {
    ENGINE_COMPONENT(SimpleGame, engine::Component)
public:
    /// The controller of the current stage: the last one created.
    static inline engine::Ref<SimpleGame> Instance;

    std::vector<EnemyComp> _enemyComp;                ///< patrol tanks of the stage
    std::vector<EnemyAdvanceComp> _enemyCounterComp;  ///< counter-attacking tanks of the stage
    engine::Ref<engine::GameObject> _tankPrefab;
    engine::Ref<engine::GameObject> _tankCounterPrefab;
    std::string _stageName;
    std::shared_ptr<engine::AudioClip> _audioClip;  ///< the stage's background music
    int countDown = 0;                              ///< seconds of the prepare and second-chance count-downs

    int tankCount = 0;      ///< enemy tanks still standing
    int shootingCount = 3;  ///< shots left
    int badgeCount = 0;     ///< badges won in this stage so far; may be negative
    int animalCount = 3;    ///< animal chances left
    int InitAnimalCount = 0;
    bool chanceUsed = false;

    /// Stages cleared in a row, and failed, since the last rank change. Never stored.
    static inline int winStreak = 0;
    static inline int loseStreak = 0;

    /// (tankCount, shootingCount, badgeCount, animalCount) after every change.
    static inline engine::Event<int, int, int, int> Top_UI;
    static inline engine::Event<bool> StarOne;
    static inline engine::Event<bool> StarTwo;
    static inline engine::Event<bool> StarThree;

    [[nodiscard]] const std::string& Stage_Name() const { return _stageName; }
    void SetStage_Name(std::string name) { _stageName = std::move(name); }
    [[nodiscard]] int CountDown() const { return countDown; }
    void SetCountDown(int seconds) { countDown = seconds; }
    /// The current player record held by the bootstrap; null before it has started.
    [[nodiscard]] static Models::Player* Player();

    // Counter operations: each changes its counter, rebroadcasts and runs CheckGame.
    void UpdateTankCount();
    void UpdateShootingCount();  ///< not below 0
    void UpdateAnimalChanceCount();
    void UpdateBadgeCount(int amount);
    /// Adds shots and rebroadcasts; never decides the stage.
    void IncreaseShootingCount(int count);

    /// One patrol tank per entry of _enemyComp, dressed from its definition (stage start).
    void SpawnCurrentLevel();
    /// One counter-attacking tank per entry of _enemyCounterComp (stage start).
    void SpawnCounterTank();

    void UpdateCount();
    /// The outcome decision, then the three stars.
    void CheckGame();
    void SetBool();
    void FinalBadge(int value);
    /// Adds to the streaks; two clears in a row promote, every fail demotes.
    void CheckStreak(int win, int lose);

    void Awake() override;
    void Start() override;
    /// The stage is over, however it ends: what it changed on the surviving services goes back
    /// to neutral (StageTeardown).
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    /// True while tanks are still counted but every one of them is already dying (health empty,
    /// its destruction not yet reported): the stage's end is then the tanks' to decide.
    [[nodiscard]] bool OnlyDyingTanksLeft() const;

private:
    [[nodiscard]] static GameState CurrentState();
    static void RequestState(GameState state, float delay);
    static void HideJoystick();
    /// The health of every tank this controller spawned (null once a tank is gone).
    std::vector<engine::Ref<Damagable>> spawnedTanks_;
};

}  // namespace tankrank
