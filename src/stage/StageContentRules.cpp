/*
 * Checks content against the game's rules and reports problems with the file and field they belong
 * to. Register hands the engine's content checks one callback per type name and one for whole
 * scenes, and fills the tables of enumeration names. A callback casts what it receives to the type
 * it was registered under, follows its references to templates and data, and reports through a
 * ValidationContext without changing the content. Rank pools hold names instead of references, so
 * for them the scene files are read and searched. Two things last between calls: the answer per
 * scene file and Register's once-only flag.
 */
#include "stage/StageContentRules.h"

#include "enemy/Damagable.h"
#include "enemy/Patrolling.h"
#include "enemy/TankAttack.h"
#include "enemy/TankBadgeDrop.h"
#include "enemy/TankObject.h"
#include "enemy/TankState.h"
#include "flow/GameState.h"
#include "flow/SceneAssetsManager.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Json.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Reflector.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ContentChecks.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"
#include "platform/render/SpriteRenderer.h"
#include "profile/Gender.h"
#include "profile/Rank.h"
#include "stage/EnemyAdvanceComp.h"
#include "stage/EnemyAdvanceSO.h"
#include "stage/EnemyComp.h"
#include "stage/EnemyScriptableObject.h"
#include "stage/SimpleGame.h"
#include "stage/SpawnPlayer.h"
#include "turret/Bullet.h"
#include "turret/BulletData.h"
#include "turret/BulletType.h"
#include "turret/SpawnButtonManager.h"
#include "turret/Turret.h"
#include "turret/TurretData.h"

#include <fmt/format.h>

#include <map>

namespace tankrank {

namespace {

using engine::Component;
using engine::GameObject;
using engine::ValidationContext;

/// The stage panels' count-down, in whole seconds.
constexpr int kMinCountDown = 1;
constexpr int kMaxCountDown = 99;

// An object with no template path of its own is named by its object path instead, so a message
// still says where to look.
std::string TemplateFile(const GameObject& t) {
    std::string p = engine::AssetDatabase::TemplatePathOf(&t);
    return p.empty() ? t.Path() : p;
}

/// Where a component was written, for a message about one of its fields.
ValidationContext At(const ValidationContext& any, const Component& c, const std::string& field) {
    // The template file and "/components" are the fallback; a component that recorded its source
    // has that split into both variables instead. With the fallback, field "tankSprite" gives the
    // pointer "/components/tankSprite", and an empty field leaves it at "/components".
    std::string file = TemplateFile(c.gameObject()), pointer = "/components";
    if (const std::string* spot = c.source()) engine::ContentChecks::SplitSpot(*spot, file, pointer);
    return any.At(file, field.empty() ? pointer : pointer + "/" + field);
}

// Null when the type is found nowhere in the object's tree, which the callers use as their test
// for a missing part.
template <class T>
const T* Below(const GameObject& go) {
    return go.GetComponentInChildren<T>(true);
}

/// What spawning dresses on a tank made from the template (found on it or below it).
void CheckTankTemplate(const GameObject& t, bool counter, const ValidationContext& ctx) {
    // The missing parts are reported one by one without returning, so a template lacking both a
    // SpriteRenderer and a Damagable gives two messages in one pass.
    ValidationContext at = ctx.At(TemplateFile(t), "/components");
    const std::string kind = counter ? "a counter-attack tank template" : "a patrol tank template";
    if (!Below<engine::SpriteRenderer>(t)) at.Problem(kind + " needs a SpriteRenderer");
    if (!Below<Patrolling>(t)) at.Problem(kind + " needs a Patrolling");
    if (!Below<Damagable>(t)) at.Problem(kind + " needs a Damagable");
    if (!Below<TankBadgeDrop>(t)) at.Problem(kind + " needs a TankBadgeDrop");
    // The rules from here on concern counter-attack tanks; a patrol template is done after the
    // four shared parts.
    if (!counter) return;
    const TankObject* tank = Below<TankObject>(t);
    if (!tank) {
        at.Problem(kind + " needs a TankObject");
    } else if (tank->tankSprite.size() != 2) {
        // Reported at the TankObject's own spot, which may be deeper in the template than the
        // "/components" used for missing parts. The size must be exactly two: one entry and three
        // entries are both refused.
        At(ctx, *tank, "tankSprite")
            .Problem(fmt::format("a counter-attack tank needs two tankSprite entries (patrol, attack), has {}",
                                 tank->tankSprite.size()));
    }
    if (const TankAttack* attack = Below<TankAttack>(t)) {
        // Follows the chain from attack to shot template to Bullet to bullet data. The first
        // missing link is reported and the links behind it are not looked at, since they hang on
        // it.
        const GameObject* shot = attack->go_tankBullet.get();
        if (!shot) {
            At(ctx, *attack, "go_tankBullet").Problem("a counter-attack tank needs an enemy shot template");
        } else {
            const Bullet* b = Below<Bullet>(*shot);
            if (!b) ctx.At(TemplateFile(*shot), "/components").Problem("an enemy shot template needs a Bullet");
            else if (!b->bulletData) At(ctx, *b, "bulletData").Problem("an enemy shot needs bullet data (bulletData)");
        }
    }
}

void CheckSimpleGame(const Component& c, ValidationContext& ctx) {
    // The cast is unchecked; it holds because Register adds this function under the name
    // "SimpleGame".
    const auto& g = static_cast<const SimpleGame&>(c);
    for (size_t i = 0; i < g._enemyComp.size(); ++i)
        if (!g._enemyComp[i]._enemySO)
            ctx.Problem(fmt::format("_enemyComp/{}/_enemySO", i), "a patrol tank entry needs a definition");
    for (size_t i = 0; i < g._enemyCounterComp.size(); ++i)
        if (!g._enemyCounterComp[i]._enemyAdSO)
            ctx.Problem(fmt::format("_enemyCounterComp/{}/_enemyAdSO", i),
                        "a counter-attack tank entry needs a definition");
    // A template is asked for only when its list has entries, so a stage with patrol tanks alone
    // may leave the counter-attack template empty, and the reverse.
    if (!g._enemyComp.empty()) {
        if (!g._tankPrefab) ctx.Problem("_tankPrefab", "patrol tank entries need a template");
        else CheckTankTemplate(*g._tankPrefab, false, ctx);
    }
    if (!g._enemyCounterComp.empty()) {
        if (!g._tankCounterPrefab) ctx.Problem("_tankCounterPrefab", "counter-attack tank entries need a template");
        else CheckTankTemplate(*g._tankCounterPrefab, true, ctx);
    }
    // Counts one shot per tank over both lists: 2 patrol and 2 counter-attack tanks make 4, so a
    // shootingCount of 3 is reported and 4 passes.
    const size_t tanks = g._enemyComp.size() + g._enemyCounterComp.size();
    // Clamped before the conversion, because a negative count turned into size_t would become a
    // huge number and pass. With -1 shots and 1 tank the test is 0 < 1, and the problem is
    // reported.
    if (size_t(std::max(0, g.shootingCount)) < tanks)
        ctx.Problem("shootingCount",
                    fmt::format("{} shots cannot destroy {} tanks: the stage cannot be won", g.shootingCount, tanks));
    // The prepare panel starts play when its count-down passes zero (one that starts at zero never
    // does), and the panels show it in two digits.
    if (g.countDown < kMinCountDown || g.countDown > kMaxCountDown)
        ctx.Problem("countDown", fmt::format("a count-down of {} s; the stage panels count {} to {} s", g.countDown,
                                             kMinCountDown, kMaxCountDown));
}

void CheckBulletData(const engine::DataAsset& a, ValidationContext& ctx) {
    const auto& b = static_cast<const BulletData&>(a);
    // Written as a negated comparison so that a speed that is not a number would be refused too;
    // `speed <= 0` would let it through.
    if (!(b.speed > 0))
        ctx.Problem("speed", fmt::format("a bullet needs a speed above 0 (units per second), has {}", b.speed));
    // Zero is allowed here: a bullet may do no damage, but not less than none.
    if (b.damage < 0) ctx.Problem("damage", fmt::format("damage {} is negative (a hit would heal)", b.damage));
}

// Shared by both kinds of tank definition. The field name is passed in because they spell it
// differently, maxHealth and tank_maxHealth, and the message must point at the one in the file.
void CheckTankHealth(int health, const char* field, ValidationContext& ctx) {
    if (health <= 0) ctx.Problem(field, fmt::format("a tank needs health above 0, has {}", health));
}

/// Whether scenes/NAME.json exists and holds a stage controller (read once per file).
std::string StageSceneProblem(const std::string& name) {
    // Keyed by full path and kept until the program ends, so a pool entry repeated across ranks
    // costs one read. A scene file changed on disk in the meantime keeps its first answer.
    static std::map<std::string, std::string> known;
    const std::string rel = "scenes/" + name + ".json";
    const std::string full = engine::AssetDatabase::FullPath(rel);
    if (auto it = known.find(full); it != known.end()) return it->second;
    std::string problem;
    auto text = engine::FileIO::ReadAll(full);
    // A name containing a slash is refused even if the path leads to a file, so pools can only
    // name scenes directly in the scenes folder. An empty name is refused the same way.
    if (name.empty() || name.find('/') != std::string::npos || !text) {
        problem = "'" + name + "' is not a stage scene (no " + rel + ")";
    } else {
        // The scene's own faults are reported with the scene; here only whether it is a stage.
        const engine::Json j = engine::JsonReader::Parse(*text).value;
        const engine::Json* stage = nullptr;
        // Walks the whole document with an explicit stack, so the controller is found at any depth
        // of nested objects and arrays. The stacked pointers lead into `j`, which must stay alive
        // and unchanged until the lists below have been counted.
        std::vector<const engine::Json*> todo{&j};
        while (!todo.empty() && !stage) {
            const engine::Json* n = todo.back();
            todo.pop_back();
            if (n->is_object()) {
                // Matches the exact type name; the walk ends at the first match.
                if (auto t = n->find("type"); t != n->end() && *t == "SimpleGame") stage = n;
                for (auto& [k, v] : n->items()) todo.push_back(&v);
            } else if (n->is_array()) {
                for (auto& v : *n) todo.push_back(&v);
            }
        }
        // Reads through `stage`, so it may only be called once that is known to be non-null; the
        // else-if below ensures this. A list that is absent or not an array counts as 0 entries.
        auto entries = [&](const char* list) {
            auto it = stage->find(list);
            return it != stage->end() && it->is_array() ? it->size() : std::size_t(0);
        };
        if (!stage) problem = "'" + name + "' is not a stage scene (" + rel + " has no SimpleGame)";
        else if (entries("_enemyComp") + entries("_enemyCounterComp") == 0)
            problem = "'" + name + "' has no tanks (its SimpleGame lists no _enemyComp or _enemyCounterComp entry)";
    }
    // Good scenes are stored as well, as an empty string, so they are not read again either.
    known[full] = problem;
    return problem;
}

void CheckPools(const Component& c, ValidationContext& ctx) {
    // The position in this table is the rank's number, used both to fetch the pool and to name it
    // in the message, so the order must match the values of Models::Rank. A bad second entry in
    // the pool at index 3 is reported at "tier_silverLow/1".
    static const char* const kPools[] = {"tier_bronzeLow",  "tier_bronzeMid",   "tier_bronzeHigh",  "tier_silverLow",
                                         "tier_silverMid",  "tier_silverHigh",  "tier_goldLow",     "tier_goldMid",
                                         "tier_goldHigh",   "tier_platinumLow", "tier_platinumMid", "tier_platinumHigh",
                                         "tier_diamondLow", "tier_diamondMid",  "tier_diamondHigh", "tier_masterLow",
                                         "tier_masterMid",  "tier_masterHigh",  "tier_challenger",  "tier_grandmaster"};
    const auto& m = static_cast<const SceneAssetsManager&>(c);
    for (int rank = 0; rank < 20; ++rank) {
        const auto* pool = m.Pool(Models::Rank(rank));
        // A rank without a pool is passed over, and an empty pool yields no message either.
        if (!pool) continue;
        for (size_t i = 0; i < pool->size(); ++i) {
            std::string problem = StageSceneProblem((*pool)[i]);
            if (!problem.empty()) ctx.Problem(fmt::format("{}/{}", kPools[rank], i), problem);
        }
    }
}

template <class T, class F>
void ForEach(const std::vector<GameObject*>& roots, F&& f) {
    // Searches each root's tree in turn and passes references, so callbacks need no null test.
    for (GameObject* r : roots) {
        for (T* c : r->GetComponentsInChildren<T>(true)) f(*c);
    }
}

/// The first component of the registered type `name` (or derived from it) in the scene; nullptr
/// when there is none or no such type. For the stage interface's types, which this folder does
/// not include.
const Component* FirstOfType(const std::vector<GameObject*>& roots, std::string_view name) {
    // An unregistered name gives the same null as an absent component; a caller that must tell
    // them apart asks the registry itself, as the panel check below does.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
    if (!type) return nullptr;
    for (GameObject* r : roots) {
        // One stack per root, visited depth first. Children are taken from the back, so with
        // several matches among siblings, the one in the last sibling's tree is returned.
        std::vector<GameObject*> todo{r};
        while (!todo.empty()) {
            GameObject* g = todo.back();
            todo.pop_back();
            for (auto& c : g->components())
                if (c->GetTypeInfo().IsA(*type)) return c.get();
            for (engine::Transform* t : g->transform.children()) todo.push_back(&t->gameObject());
        }
    }
    return nullptr;
}

/// Rules of a whole stage scene: the quick-time window, the bullet's multipliers, the panels.
void CheckStageScene(const std::vector<GameObject*>& roots, const std::string& file, engine::LoadReport& report) {
    bool stage = false, qte = false;
    ForEach<SimpleGame>(roots, [&](SimpleGame&) { stage = true; });
    // Scenes without a stage controller, such as menus, are under none of the rules below.
    if (!stage) return;
    // The quick-time window belongs to the stage interface, above this folder: found by its name.
    qte = FirstOfType(roots, "WindowQTE") != nullptr;
    ValidationContext scene(report, file, "/objects");

    // Every turret data the stage fires through, and every ammunition it can select.
    std::vector<std::shared_ptr<TurretData>> turrets;
    std::vector<std::shared_ptr<BulletData>> ammo;
    // Entries of the bar's ammunition list may be null and are stored as they are; the plain-hit
    // test below skips them.
    ForEach<SpawnButtonManager>(roots, [&](SpawnButtonManager& bar) {
        if (bar._turretData) turrets.push_back(bar._turretData);
        for (auto& b : bar._bulletData) ammo.push_back(b);
    });
    auto takeTurrets = [&](const GameObject& root) {
        for (Turret* t : root.GetComponentsInChildren<Turret>(true))
            if (t->turretData) turrets.push_back(t->turretData);
    };
    for (GameObject* r : roots) takeTurrets(*r);
    // The player's tank is placed only when the stage starts, so its turrets are not among the
    // roots yet and are read from the template.
    ForEach<SpawnPlayer>(roots, [&](SpawnPlayer& s) {
        if (s._playerPrefab) takeTurrets(*s._playerPrefab);
    });
    // Must come after all three sources of turrets have been gathered; a turret added later would
    // have its default ammunition overlooked.
    for (auto& t : turrets)
        if (t->bulletData) ammo.push_back(t->bulletData);
    // One matching entry is enough and the flag never falls back. Ammunition of Penetrate, a
    // double-firing SingleHit and an ordinary SingleHit sets it at the third.
    bool plainHit = false;
    for (auto& b : ammo) plainHit = plainHit || (b && b->bulletType == BulletType::SingleHit && !b->doubleFire);
    if (plainHit) {
        if (!qte) scene.Problem("a stage where a plain hit can open the quick-time event needs a WindowQTE");
        // Several turrets may share one bullet template; remembering those seen keeps the same
        // problem from being reported once per turret.
        std::vector<const GameObject*> checked;
        for (auto& t : turrets) {
            const GameObject* prefab = t->bulletPrefab.get();
            if (!prefab || std::find(checked.begin(), checked.end(), prefab) != checked.end()) continue;
            checked.push_back(prefab);
            const Bullet* b = Below<Bullet>(*prefab);
            if (b && b->multiplier.empty())
                At(scene, *b, "multiplier")
                    .Problem("the player's bullet needs at least one quick-time damage multiplier");
        }
    }

    // Stage panels.
    if (engine::TypeRegistry::Find("UIMenuManager")) {
        // Looked for only when the type is registered, so a program built without the stage
        // interface is not told that its scenes lack a manager.
        const Component* manager = FirstOfType(roots, "UIMenuManager");
        // What the menu manager's panels must hold (the prepare panel's "text_cd") is its own check.
        if (!manager)
            scene.Problem("a stage needs a UIMenuManager (its prepare panel shows the countdown \"text_cd\")");
    }
}

}  // namespace

void StageContentRules::Register() {
    // Guards against adding the checks twice, which would risk reporting each problem twice.
    static bool done = false;
    if (done) return;
    done = true;
    // These strings are what content files write, so renaming one breaks the files that use it,
    // while renaming the C++ enumerator alone does not.
    engine::EnumNames::Register<BulletType>("BulletType", {{"SingleHit", BulletType::SingleHit},
                                                           {"Explosion", BulletType::Explosion},
                                                           {"Penetrate", BulletType::Penetrate},
                                                           {"ReflectBullet", BulletType::ReflectBullet},
                                                           {"StopTank", BulletType::StopTank},
                                                           {"SlowTank", BulletType::SlowTank},
                                                           {"TankOnly", BulletType::TankOnly}});
    engine::EnumNames::Register<GameState>("GameState", {{"InMainMenu", GameState::InMainMenu},
                                                         {"StagePrepareUI", GameState::StagePrepareUI},
                                                         {"StageInProgress", GameState::StageInProgress},
                                                         {"StageChancesUI", GameState::StageChancesUI},
                                                         {"StageWatchAds", GameState::StageWatchAds},
                                                         {"StageClearUI", GameState::StageClearUI},
                                                         {"StageFailUI", GameState::StageFailUI}});
    engine::EnumNames::Register<TankState>("TankState", {{"Idle", TankState::Idle},
                                                         {"Patrolling", TankState::Patrolling},
                                                         {"SlowDown", TankState::SlowDown},
                                                         {"Attacking", TankState::Attacking},
                                                         {"Reloading", TankState::Reloading},
                                                         {"HealthEmpty", TankState::HealthEmpty},
                                                         {"Destroyed", TankState::Destroyed}});
    engine::EnumNames::Register<Models::Gender>(
        "Gender",
        {{"Unknown", Models::Gender::Unknown}, {"Female", Models::Gender::Female}, {"Male", Models::Gender::Male}});
    // Twenty names, as many as CheckPools has pools. A new rank needs an entry here, one in kPools
    // and a higher loop bound there.
    std::initializer_list<std::pair<const char*, Models::Rank>> ranks = {
        {"BronzeLow", Models::Rank::BronzeLow},     {"BronzeMid", Models::Rank::BronzeMid},
        {"BronzeHigh", Models::Rank::BronzeHigh},   {"SilverLow", Models::Rank::SilverLow},
        {"SilverMid", Models::Rank::SilverMid},     {"SilverHigh", Models::Rank::SilverHigh},
        {"GoldLow", Models::Rank::GoldLow},         {"GoldMid", Models::Rank::GoldMid},
        {"GoldHigh", Models::Rank::GoldHigh},       {"PlatinumLow", Models::Rank::PlatinumLow},
        {"PlatinumMid", Models::Rank::PlatinumMid}, {"PlatinumHigh", Models::Rank::PlatinumHigh},
        {"DiamondLow", Models::Rank::DiamondLow},   {"DiamondMid", Models::Rank::DiamondMid},
        {"DiamondHigh", Models::Rank::DiamondHigh}, {"MasterLow", Models::Rank::MasterLow},
        {"MasterMid", Models::Rank::MasterMid},     {"MasterHigh", Models::Rank::MasterHigh},
        {"Challenger", Models::Rank::Challenger},   {"GrandMaster", Models::Rank::GrandMaster}};
    engine::EnumNames::Register<Models::Rank>("Rank", ranks);

    // Each type name must be that of the class its callback casts to; the compiler cannot check
    // the pairing, and a wrong name would make the callback read a foreign object.
    engine::ContentChecks::AddComponentCheck("SimpleGame", CheckSimpleGame);
    engine::ContentChecks::AddAssetCheck("BulletData", CheckBulletData);
    engine::ContentChecks::AddAssetCheck(
        "EnemyScriptableObject", [](const engine::DataAsset& a, ValidationContext& ctx) {
            CheckTankHealth(static_cast<const EnemyScriptableObject&>(a).maxHealth, "maxHealth", ctx);
        });
    engine::ContentChecks::AddAssetCheck("EnemyAdvanceSO", [](const engine::DataAsset& a, ValidationContext& ctx) {
        CheckTankHealth(static_cast<const EnemyAdvanceSO&>(a).tank_maxHealth, "tank_maxHealth", ctx);
    });
    engine::ContentChecks::AddComponentCheck("SceneAssetsManager", CheckPools);
    // Takes no type name, which is why CheckStageScene sorts out scenes without a controller
    // itself.
    engine::ContentChecks::AddSceneCheck(CheckStageScene);
}

}  // namespace tankrank
