/*
 * Turns one hand-kept list of type names into the table the engine registers from, and does the
 * game's start-up registration. The list macro wraps each name in the TYPE macro it is handed, and
 * ENGINE_TYPE_LIST expands it into GameTypes(). RegisterGameTypes() passes that table to the
 * engine, then sets up the stage content rules and the autoplay player. A new component needs its
 * name in the list as well as its own class.
 */
#include "GameTypes.h"

#include "autoplay/AutoplayBot.h"
#include "stage/StageContentRules.h"

namespace tankrank {

// The list keeps its hand layout (a few names a line, by folder).
// clang-format off
#define TANKRANK_GAME_TYPES(TYPE, SYSTEM) \
    /* audio */ \
    TYPE(AudioEffect) TYPE(AudioManager) TYPE(BackgroundMusicManager) \
    TYPE(DestroyOnAudioFinishPlaying) TYPE(HomeBGM) TYPE(InstantiateUtil) TYPE(SoundEffectManager) \
    TYPE(TestSFX) \
    /* enemy */ \
    TYPE(Damagable) TYPE(Patrolling) TYPE(PlayerTank) TYPE(StarRowLayout) TYPE(TankAim) \
    TYPE(TankAttack) TYPE(TankBadgeDrop) TYPE(TankHealth) TYPE(TankMoveSpeed) TYPE(TankObject) \
    TYPE(TankRankBadge) TYPE(TankShield) \
    /* flow */ \
    TYPE(GameManager) TYPE(SceneAssetsManager) \
    /* home */ \
    TYPE(HomeButton) TYPE(PlayerUIManager) TYPE(RankDisplay) TYPE(WindowPlayerInfo) \
    TYPE(WindowPlayerRankUp) TYPE(Window_AvatarLoader) \
    /* launcher */ \
    TYPE(Ammo) TYPE(AmmoDestroyUtl) TYPE(AmmoScriptableObject) TYPE(Ammo_Selector) \
    TYPE(MovementJoystick) TYPE(PlayerInputController) TYPE(TargetHealthBar) TYPE(Weapon) \
    /* leaderboard */ \
    TYPE(NPCDataReader) TYPE(Prefab_NPC) TYPE(SectionLeaderboard) TYPE(SectionPlayerRank) \
    TYPE(TimeCalculator) \
    /* profile */ \
    TYPE(Game) TYPE(SaveManager) TYPE(TapTapLogin) \
    /* sandbox */ \
    TYPE(SandboxPatrol) \
    /* stage */ \
    TYPE(AnimalBadgeReduce) TYPE(BombBarrel) TYPE(DestroyUtl) TYPE(DisableUtil) \
    TYPE(DropLootAddToList) TYPE(Enemy) TYPE(EnemyAdvanceSO) TYPE(EnemyScriptableObject) \
    TYPE(InstantiateExplosionSplash) TYPE(Loot) TYPE(LootBag) TYPE(LootPickup) \
    TYPE(ObjectGeneratorRandomPositionUtil) TYPE(RewardBox) TYPE(SimpleGame) TYPE(SpawnManager) \
    TYPE(SpawnPlayer) \
    /* stage_ui */ \
    TYPE(AdsSimulation) TYPE(CounterPulse) TYPE(DestroyFlash) TYPE(EffectSound) TYPE(FirstShotHint) \
    TYPE(FloatAndFade) TYPE(GameOver) TYPE(GenerateDamangeValue) TYPE(HealthBar) TYPE(HitFlash) \
    TYPE(PanelWarningFlash) TYPE(StageChanceManager) TYPE(StageClearManager) TYPE(StageFailManager) \
    TYPE(StagePrepareManager) TYPE(Top_UI_Manager) TYPE(UIMenuManager) TYPE(UISafeArea) \
    TYPE(UiFollowTarget) TYPE(WindowQTE) TYPE(WindowUISetting) \
    /* turret */ \
    TYPE(AimTurret) TYPE(Bullet) TYPE(BulletData) TYPE(BulletSelector) TYPE(Laser) \
    TYPE(MobileJoystick) TYPE(PlayerInput) TYPE(SpawnButtonManager) TYPE(TankController) \
    TYPE(ToogleDarkness) TYPE(Turret) TYPE(TurretData)
// clang-format on

ENGINE_TYPE_LIST(GameTypes, TANKRANK_GAME_TYPES)

void RegisterGameTypes() {
    // Covers only the names in the list above: a type left out is not registered by this call,
    // even when its own source file carries ENGINE_REGISTER_COMPONENT.
    engine::RegisterTypes(GameTypes());
    StageContentRules::Register();
    // Creates no bot yet. Install() hands the engine a factory, and an AutoplayBot exists only
    // once that factory is called with the settings of a run.
    AutoplayBot::Install();
}

}  // namespace tankrank
