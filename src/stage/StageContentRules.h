#pragma once

namespace tankrank {

// The game's own content rules, added to the engine's content checks when the program starts
// (so both a loaded game and --validate apply them, with the same messages):
// - enumerations by name (`"bulletType": "Penetrate"`); numbers outside them refused;
// - tank templates carry what spawning dresses (sprite, Patrolling, Damagable, TankBadgeDrop;
//   counter-attack tanks also a TankObject with a two-entry tankSprite and an enemy shot with a
//   Bullet that has bullet data);
// - every stage entry names a definition and its list a template; a stage is winnable on paper
//   (shots allowed ≥ tanks to destroy);
// - a stage where a plain hit can open the quick-time event holds a WindowQTE, and the player's
//   bullet has damage multipliers;
// - every rank pool names existing stage scenes; a stage carries the stage panels' manager (whose
//   own check asks for the prepare panel's "text_cd"; the rank tables check themselves).
class StageContentRules {
public:
    /// Adds the rules (once; later calls do nothing).
    static void Register();
};

}  // namespace tankrank
