// The content rules over a copy of the game's own content: each mutation breaks one rule and
// --validate reports exactly its one message (exit 3); where the mutation reaches the training
// stage, the game refuses to load that stage with the same message in its log.
#include "support/CaseName.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace content_rules_testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;

using test_support::ReadFile;

/// A copy of assets/ whose JSON files a mutation edits; written back before the run.
class ContentCopy {
public:
    // Copies the whole tree, so a mutation never touches the source assets. The copy lives inside
    // `dir`, which must outlast this object.
    explicit ContentCopy(const engine::testing::TempDir& dir) : root_(dir.Path() / "assets") {
        fs::copy(TANKRANK_SOURCE_ASSETS, root_, fs::copy_options::recursive);
    }
    // Reads and parses a file at its first request and hands out the same value afterwards. The
    // reference stays valid while other files are opened, since std::map does not move its nodes;
    // mutations rely on this when they edit two templates at once.
    Json& File(const std::string& rel) {
        auto it = files_.find(rel);
        if (it == files_.end()) it = files_.emplace(rel, Json::parse(ReadFile(root_ / rel))).first;
        return it->second;
    }
    /// A file as text, for faults that JSON values cannot hold (a key given twice, a cut file) and
    /// for files that are not JSON.
    std::string& Text(const std::string& rel) {
        // A cache apart from the JSON one: edits made through File() do not show here, nor the
        // other way round. Use one of the two for a given file.
        auto it = texts_.find(rel);
        if (it == texts_.end()) it = texts_.emplace(rel, ReadFile(root_ / rel)).first;
        return it->second;
    }
    // Writes back only the files that were asked for. Texts go last, so for a file opened both
    // ways the text version is what ends up on disk. Until this runs, the mutations exist only in
    // memory.
    void Save() {
        for (auto& [rel, j] : files_) std::ofstream(root_ / rel) << j.dump(1);
        for (auto& [rel, text] : texts_) std::ofstream(root_ / rel) << text;
    }
    [[nodiscard]] const fs::path& root() const { return root_; }

private:
    fs::path root_;
    std::map<std::string, Json> files_;
    std::map<std::string, std::string> texts_;
};

/// Index of the entry of `list` whose "name" (or "type") is `key`.
size_t IndexOf(const Json& list, const std::string& field, const std::string& key) {
    // Returns the first match. Entries without the field compare as "", so they are passed over.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value(field, "") == key) return i;
    // Marks the test as failed but does not stop it: the mutation carries on with index 0, and
    // later failures of the same case may just follow from this one.
    ADD_FAILURE() << "no entry with " << field << " '" << key << "'";
    return 0;
}

/// The training stage's stage controller: its JSON and its pointer.
Json& StageController(ContentCopy& c, std::string& pointer) {
    Json& objects = c.File("scenes/stage_training.json")["objects"];
    // Two lookups, first the object by its name and then the component by its type; both happen to
    // be "SimpleGame".
    size_t o = IndexOf(objects, "name", "SimpleGame");
    size_t k = IndexOf(objects[o]["components"], "type", "SimpleGame");
    // Built from the indexes just found, so the expected message keeps up when objects are added
    // to or reordered in the scene.
    pointer = "scenes/stage_training.json: /objects/" + std::to_string(o) + "/components/" + std::to_string(k);
    return objects[o]["components"][k];
}

/// A component of a template: its JSON and "file: /components/i".
Json& TemplateComponent(ContentCopy& c, const std::string& file, const std::string& type, std::string& pointer) {
    Json& list = c.File(file)["components"];
    size_t k = IndexOf(list, "type", type);
    pointer = file + ": /components/" + std::to_string(k);
    return list[k];
}

// One broken rule. `apply` both makes the fault and words the message, because the indexes in the
// message are known only once the content has been searched.
struct Mutation {
    const char* rule;
    /// Breaks the copy and returns the one message expected for it.
    std::function<std::string(ContentCopy&)> apply;
    /// Whether loading the training stage runs into the fault.
    bool stageRefuses;
};

// Lets gtest show a case by its rule instead of by the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Mutation& m) { return os << m.rule; }

struct ProcessRun {
    int code = -1;
    std::string out;
};

// Runs the binary against the copy, which TANKRANK_ASSETS points to. Only standard output is kept,
// and the next call with the same `dir` overwrites it; messages of a game run are read from its
// --log file instead.
ProcessRun Tankrank(const ContentCopy& c, const engine::testing::TempDir& dir, const std::string& args) {
    std::string out = dir.File("out.txt");
    std::string cmd = "TANKRANK_ASSETS='" + c.root().string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                      TANKRANK_BINARY + "' " + args + " >'" + out + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    // -1 stands for a process that did not exit normally, so a crash matches none of the expected
    // codes.
    return ProcessRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
}

// Counts matches that do not overlap, going on after the end of each. `part` must not be empty:
// the search would then find position 0 again and again and never end.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class ContentRuleTest : public ::testing::TestWithParam<Mutation> {};

TEST_P(ContentRuleTest, ValidateReportsTheFaultOnceAndTheGameRefusesIt) {
    engine::testing::TempDir dir;
    ContentCopy content(dir);
    // The order matters: apply edits the copy in memory, Save puts it on disk, and only then can
    // the process see the fault.
    const std::string expected = GetParam().apply(content);
    content.Save();

    ProcessRun v = Tankrank(content, dir, "--validate");
    EXPECT_EQ(v.code, 3) << v.out;
    // The added line end keeps a longer message that merely begins with the expected text from
    // counting. Exactly 1 also catches a fault reported twice, say once for the template and again
    // for a scene that uses it.
    EXPECT_EQ(Count(v.out, expected + "\n"), 1u) << "expected once: " << expected << "\nfound:\n" << v.out;

    if (GetParam().stageRefuses) {
        // The save data goes into the temporary directory too, so the run neither reads nor
        // changes a player's files.
        ProcessRun g = Tankrank(content, dir,
                                "--headless --scene stage_training --frames 2 --data-dir '" + dir.File("data") +
                                    "' --log '" + dir.File("log.txt") + "'");
        EXPECT_EQ(g.code, 1);
        // The log must carry the same wording as --validate, down to the line end.
        EXPECT_THAT(ReadFile(dir.File("log.txt")), HasSubstr(expected + "\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ContentRuleTest,
    ::testing::Values(
        Mutation{
            "a number outside the enumeration",
            [](ContentCopy& c) {
                // The values run from 0 to 6, so 9 is a valid number but no member of the
                // enumeration.
                c.File("data/bullets/penetrate.json")["bulletType"] = 9;
                return "data/bullets/penetrate.json: /bulletType: 9 is not a BulletType (expected one of SingleHit "
                       "(0), "
                       "Explosion (1), Penetrate (2), ReflectBullet (3), StopTank (4), SlowTank (5), TankOnly (6))";
            },
            false},
        Mutation{
            "a name outside the enumeration",
            [](ContentCopy& c) {
                c.File("data/bullets/penetrate.json")["bulletType"] = "Pierce";
                return "data/bullets/penetrate.json: /bulletType: unknown BulletType 'Pierce' (expected one of "
                       "SingleHit (0), Explosion (1), Penetrate (2), ReflectBullet (3), StopTank (4), SlowTank (5), "
                       "TankOnly (6))";
            },
            false},
        Mutation{"a colour that is not full hex",
                 [](ContentCopy& c) {
                     // The indexes are looked up because they appear in the expected pointer: the
                     // colour sits on the Image of the child named RedAlert.
                     Json& children = c.File("templates/stage_canvas.json")["children"];
                     size_t alert = IndexOf(children, "name", "RedAlert");
                     size_t image = IndexOf(children[alert]["components"], "type", "Image");
                     // Five digits, one short of '#rrggbb'.
                     children[alert]["components"][image]["color"] = "#5A6E4";
                     return "templates/stage_canvas.json: /children/" + std::to_string(alert) + "/components/" +
                            std::to_string(image) +
                            "/color: expected a colour '#rrggbb', '#rrggbbaa' or [r, g, b, a], found a text";
                 },
                 true},
        Mutation{"a colour with a letter that is not hex",
                 [](ContentCopy& c) {
                     Json& children = c.File("templates/stage_canvas.json")["children"];
                     size_t alert = IndexOf(children, "name", "RedAlert");
                     size_t image = IndexOf(children[alert]["components"], "type", "Image");
                     // Six digits, so the length is right and only the 'G' is wrong; the message
                     // is the same as for the short colour.
                     children[alert]["components"][image]["color"] = "#5A6E4G";
                     return "templates/stage_canvas.json: /children/" + std::to_string(alert) + "/components/" +
                            std::to_string(image) +
                            "/color: expected a colour '#rrggbb', '#rrggbbaa' or [r, g, b, a], found a text";
                 },
                 true},
        Mutation{"a patrol tank template without Damagable",
                 [](ContentCopy& c) {
                     Json& list = c.File("templates/enemy_tank_patrol.json")["components"];
                     // Erases by index, which removes the whole component and moves the later ones
                     // up by one.
                     list.erase(IndexOf(list, "type", "Damagable"));
                     return "templates/enemy_tank_patrol.json: /components: a patrol tank template needs a Damagable";
                 },
                 true},
        Mutation{
            "a patrol tank template without TankBadgeDrop",
            [](ContentCopy& c) {
                Json& tpl = c.File("templates/enemy_tank_patrol.json");
                Json& list = tpl["components"];
                // Must come before the lookup of Damagable below: the removal can shift its index,
                // and a reference into the list taken earlier would no longer be reliable.
                list.erase(IndexOf(list, "type", "TankBadgeDrop"));
                // Its bindings go with it.
                Json& dead = list[IndexOf(list, "type", "Damagable")]["OnDead"];
                // A binding left behind would name a component that is gone, a second fault next
                // to the one this case is about.
                dead.erase(IndexOf(dead, "component", "TankBadgeDrop"));
                return "templates/enemy_tank_patrol.json: /components: a patrol tank template needs a TankBadgeDrop";
            },
            true},
        Mutation{"a counter-attack tank template without Patrolling",
                 [](ContentCopy& c) {
                     Json& list = c.File("templates/enemy_tank_counter.json")["components"];
                     list.erase(IndexOf(list, "type", "Patrolling"));
                     return "templates/enemy_tank_counter.json: /components: a counter-attack tank template needs a "
                            "Patrolling";
                 },
                 true},
        Mutation{"a counter-attack tank with one tank sprite",
                 [](ContentCopy& c) {
                     std::string at;
                     Json& tank = TemplateComponent(c, "templates/enemy_tank_counter.json", "TankObject", at);
                     // Removes the second sprite. The "has 1" in the message holds as long as the
                     // template lists exactly two.
                     tank["tankSprite"].erase(1);
                     return at +
                            "/tankSprite: a counter-attack tank needs two tankSprite entries (patrol, attack), has 1";
                 },
                 true},
        Mutation{"an enemy shot without bullet data",
                 [](ContentCopy& c) {
                     std::string at;
                     // `at` is filled before the key is erased and names the component, so it
                     // stays right for the message.
                     TemplateComponent(c, "templates/enemy_shot.json", "Bullet", at).erase("bulletData");
                     return at + "/bulletData: an enemy shot needs bullet data (bulletData)";
                 },
                 true},
        Mutation{"a stage entry without a definition",
                 [](ContentCopy& c) {
                     std::string at;
                     StageController(c, at)["_enemyComp"][0].erase("_enemySO");
                     return at + "/_enemyComp/0/_enemySO: a patrol tank entry needs a definition";
                 },
                 true},
        Mutation{"stage entries without a template",
                 [](ContentCopy& c) {
                     std::string at;
                     // The stage keeps its counter-attack entries; they are what makes the missing
                     // template a fault.
                     StageController(c, at).erase("_tankCounterPrefab");
                     return at + "/_tankCounterPrefab: counter-attack tank entries need a template";
                 },
                 true},
        Mutation{"a stage that cannot be won",
                 [](ContentCopy& c) {
                     std::string at;
                     Json& game = StageController(c, at);
                     // Both lists count, since each tank needs a shot. With 2 patrol and 1
                     // counter-attack tank the stage gets 2 shots, and the message reads "2 shots
                     // cannot destroy 3 tanks". The stage must have at least one tank, or the
                     // unsigned `tanks - 1` in the message would wrap round.
                     const size_t tanks = game["_enemyComp"].size() + game["_enemyCounterComp"].size();
                     game["shootingCount"] = int(tanks) - 1;
                     return at + "/shootingCount: " + std::to_string(tanks - 1) + " shots cannot destroy " +
                            std::to_string(tanks) + " tanks: the stage cannot be won";
                 },
                 true},
        Mutation{"a pool naming a scene that does not exist",
                 [](ContentCopy& c) {
                     std::string at;
                     // Replaces the whole pool, so the faulty name is at index 0 whatever the pool
                     // held before.
                     TemplateComponent(c, "templates/services/scene_assets_manager.json", "SceneAssetsManager",
                                       at)["tier_goldLow"] = Json::array({"stage_nowhere"});
                     return at + "/tier_goldLow/0: 'stage_nowhere' is not a stage scene (no scenes/stage_nowhere.json)";
                 },
                 true},
        Mutation{
            "a pool naming a scene that is not a stage",
            [](ContentCopy& c) {
                std::string at;
                // Unlike the case above, this scene file exists; what it lacks is the SimpleGame
                // component that makes a scene a stage.
                TemplateComponent(c, "templates/services/scene_assets_manager.json", "SceneAssetsManager",
                                  at)["tier_challenger"] = Json::array({"sandbox"});
                return at +
                       "/tier_challenger/0: 'sandbox' is not a stage scene (scenes/sandbox.json has no SimpleGame)";
            },
            true},
        Mutation{"an empty rank pool",
                 [](ContentCopy& c) {
                     std::string at;
                     // The key stays, with an empty list: the fault is a pool with nothing to draw
                     // from, not a missing field.
                     TemplateComponent(c, "templates/services/scene_assets_manager.json", "SceneAssetsManager",
                                       at)["tier_silverMid"] = Json::array();
                     return at + "/tier_silverMid: empty rank pool";
                 },
                 true},
        Mutation{"a rank name table one short",
                 [](ContentCopy& c) {
                     // Index 19 is the last of the twenty names, so 19 remain and no other name
                     // changes its rank.
                     c.File("data/ranks/rank_display.json")["names"].erase(19);
                     return std::string("data/ranks/rank_display.json: /names: 19 entries, one per rank needed (20)");
                 },
                 false},
        Mutation{"an emblem table one short",
                 [](ContentCopy& c) {
                     // Index 7 is the last of the eight emblems, which leaves 7.
                     c.File("data/ranks/rank_display.json")["emblems"].erase(7);
                     return std::string(
                         "data/ranks/rank_display.json: /emblems: 7 entries, one per emblem group needed (8)");
                 },
                 false},
        Mutation{"a binding to an operation that does not exist",
                 [](ContentCopy& c) {
                     std::string at;
                     Json& dead = TemplateComponent(c, "templates/enemy_tank_patrol.json", "Damagable", at)["OnDead"];
                     size_t i = IndexOf(dead, "component", "TankBadgeDrop");
                     // Only the operation changes. The component still resolves, so the message
                     // has to be about the operation's name.
                     dead[i]["operation"] = "DropEverything";
                     return at + "/OnDead/" + std::to_string(i) +
                            ": TankBadgeDrop has no bindable operation 'DropEverything'";
                 },
                 true},
        Mutation{"a binding to an object that does not exist",
                 [](ContentCopy& c) {
                     std::string at;
                     Json& dead = TemplateComponent(c, "templates/enemy_tank_patrol.json", "Damagable", at)["OnDead"];
                     // The template has no object of this name, so the lookup of the target fails
                     // before the operation matters.
                     dead[0]["target"] = "Turret";
                     return at + "/OnDead/0/target: reference 'Turret' does not resolve";
                 },
                 true},
        Mutation{"a binding whose operation takes what the list does not raise",
                 [](ContentCopy& c) {
                     std::string at;
                     Json& input = TemplateComponent(c, "templates/player_tank.json", "PlayerInput", at);
                     // Component and operation both exist and fit each other; only the argument
                     // type is wrong, a bool where the list passes a vector2.
                     input["OnRotateTurret"][0]["component"] = "GameObject";
                     input["OnRotateTurret"][0]["operation"] = "SetActive";
                     return at + "/OnRotateTurret/0: GameObject.SetActive takes bool but the list raises vector2";
                 },
                 true},
        Mutation{"a binding that needs an argument the list does not raise",
                 [](ContentCopy& c) {
                     std::string at;
                     Json& input = TemplateComponent(c, "templates/player_tank.json", "PlayerInput", at);
                     // The reverse of the case above: OnShoot raises no value, while this
                     // operation cannot be called without one. The binding's component stays as it
                     // is.
                     input["OnShoot"][0]["operation"] = "HandleTurretMovement";
                     return at + "/OnShoot/0: TankController.HandleTurretMovement needs an argument";
                 },
                 true},
        Mutation{"a stage without a quick-time window",
                 [](ContentCopy& c) {
                     Json& children = c.File("templates/stage_canvas.json")["children"];
                     // The window is removed from the canvas template, but the message names the
                     // scene, because it is the stage as a whole that needs one.
                     children.erase(IndexOf(children, "name", "WindowQTE"));
                     return std::string(
                         "scenes/stage_training.json: /objects: a stage where a plain hit can open the "
                         "quick-time event needs a WindowQTE");
                 },
                 true},
        Mutation{"a stage without the stage panels",
                 [](ContentCopy& c) {
                     Json& list = c.File("templates/stage_canvas.json")["components"];
                     // Here too the template is edited and the scene is named in the message.
                     list.erase(IndexOf(list, "type", "UIMenuManager"));
                     return std::string(
                         "scenes/stage_training.json: /objects: a stage needs a UIMenuManager (its "
                         "prepare panel shows the countdown \"text_cd\")");
                 },
                 true},
        Mutation{"a prepare panel without its countdown text",
                 [](ContentCopy& c) {
                     std::string at;
                     // Called for the pointer alone; the component itself is not changed. The
                     // message is attached to the UIMenuManager that refers to the panel, not to
                     // the panel's own file.
                     TemplateComponent(c, "templates/stage_canvas.json", "UIMenuManager", at);
                     // Rename the countdown label wherever it sits in the panel.
                     std::function<void(Json&)> rename = [&](Json& o) {
                         // Walks the panel to any depth, since the label may be nested below other
                         // objects. It goes through std::function because a plain lambda cannot
                         // call itself by name.
                         if (o.is_object() && o.value("name", "") == "text_cd") o["name"] = "text_countdown";
                         if (o.is_object() && o.contains("children"))
                             for (auto& ch : o["children"]) rename(ch);
                     };
                     Json& panel = c.File("templates/panel_prepare.json");
                     rename(panel);
                     // The direct field goes as well as the name, so the panel has neither a
                     // "text_cd" nor a _timerText left.
                     panel["components"][IndexOf(panel["components"], "type", "StagePrepareManager")].erase(
                         "_timerText");
                     return at + "/_stagePreparePanel: no object named \"text_cd\" with a Text for the countdown";
                 },
                 true},
        Mutation{"a first scene that does not exist",
                 [](ContentCopy& c) {
                     // The shared test starts the game with its own --scene, so the first scene
                     // plays no part in loading the training stage.
                     c.File("project.json")["firstScene"] = "nowhere";
                     return std::string("project.json: /firstScene: no scene 'nowhere' (no scenes/nowhere.json)");
                 },
                 false},
        Mutation{
            "a collision pair naming an unknown layer",
            [](ContentCopy& c) {
                // Changes the second layer of the first ignored pair, hence /ignore/0/1 in the
                // message.
                c.File("project.json")["collisionMatrix"]["ignore"][0][1] = "Lava";
                return std::string(
                    R"(project.json: /collisionMatrix/ignore/0/1: unknown layer "Lava" (not a named layer or 0-31))");
            },
            false},
        Mutation{"a project file with a key given twice",
                 [](ContentCopy& c) {
                     std::string& text = c.Text("project.json");
                     // Puts a second firstScene right behind the opening brace, with a comma so
                     // that the rest still follows correctly. This has to be done in the text: a
                     // parsed JSON object keeps one value per key, and the duplicate would be lost
                     // on saving.
                     text.insert(text.find('{') + 1, R"("firstScene": "home", )");
                     return std::string(
                         "project.json: /: not valid JSON (/firstScene: key 'firstScene' appears "
                         "twice); using default settings");
                 },
                 false},
        Mutation{"a bullet that does not move",
                 [](ContentCopy& c) {
                     // Zero is the edge of the rule, which asks for a speed above 0.
                     c.File("data/bullets/single_hit.json")["speed"] = 0;
                     return std::string(
                         "data/bullets/single_hit.json: /speed: a bullet needs a speed above 0 (units "
                         "per second), has 0");
                 },
                 true},
        Mutation{"a bullet with negative damage",
                 [](ContentCopy& c) {
                     c.File("data/bullets/single_hit.json")["damage"] = -5;
                     return std::string(
                         "data/bullets/single_hit.json: /damage: damage -5 is negative (a hit would heal)");
                 },
                 true},
        Mutation{"a patrol tank without health",
                 [](ContentCopy& c) {
                     // Zero is refused as well as negative health; the counter-attack case below
                     // takes a negative value.
                     c.File("data/turret/training_patrol.json")["maxHealth"] = 0;
                     return std::string(
                         "data/turret/training_patrol.json: /maxHealth: a tank needs health above 0, has 0");
                 },
                 true},
        Mutation{"a counter-attack tank without health",
                 [](ContentCopy& c) {
                     // The same rule under the field name that counter-attack definitions use.
                     c.File("data/enemies/counter_basic.json")["tank_maxHealth"] = -10;
                     return std::string(
                         "data/enemies/counter_basic.json: /tank_maxHealth: a tank needs health above 0, has -10");
                 },
                 false},
        Mutation{"a count-down below zero",
                 [](ContentCopy& c) {
                     std::string at;
                     // Just below the range that the message gives, 1 to 99; the next case goes
                     // far above it.
                     StageController(c, at)["countDown"] = -1;
                     return at + "/countDown: a count-down of -1 s; the stage panels count 1 to 99 s";
                 },
                 true},
        Mutation{"a count-down of days",
                 [](ContentCopy& c) {
                     std::string at;
                     StageController(c, at)["countDown"] = 500000;
                     return at + "/countDown: a count-down of 500000 s; the stage panels count 1 to 99 s";
                 },
                 true},
        Mutation{"a pool naming a stage with no tanks",
                 [](ContentCopy& c) {
                     std::string at;
                     // The third way a pool entry can be wrong: this scene exists and has a
                     // SimpleGame, but that component lists no tanks of either kind.
                     TemplateComponent(c, "templates/services/scene_assets_manager.json", "SceneAssetsManager",
                                       at)["tier_goldHigh"] = Json::array({"stage_empty"});
                     return at +
                            "/tier_goldHigh/0: 'stage_empty' has no tanks (its SimpleGame lists no _enemyComp or "
                            "_enemyCounterComp entry)";
                 },
                 true},
        Mutation{"an asset name the file system refuses",
                 [](ContentCopy& c) {
                     // The file name has 304 characters, more than the 255 bytes that common Linux
                     // file systems allow. Opening it therefore fails with "File name too long"
                     // and not with a plain "no such file".
                     const std::string name = "sprites/" + std::string(300, 'a') + ".svg";
                     c.File("data/turret/training_patrol.json")["enemySprite"] = name;
                     return "data/turret/training_patrol.json: /enemySprite: asset '" + name +
                            "' cannot be read (File name too long)";
                 },
                 true},
        Mutation{
            "a picture too large to draw",
            [](ContentCopy& c) {
                std::string& svg = c.Text("sprites/enemy/tank_patrol.svg");
                // Swaps the whole opening tag, from "<svg" up to and including the first '>' in
                // the file. This needs the svg tag to be the first one: a '>' before it, as in an
                // XML declaration, would make the length wrap round and the replacement would eat
                // the rest of the file.
                svg.replace(
                    svg.find("<svg"), svg.find('>') + 1 - svg.find("<svg"),
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000" viewBox="0 0 140 100">)");
                return std::string(
                    "sprites/enemy/tank_patrol.svg: /: the picture is 20000x20000 pixels, more than "
                    "4096 on a side; a placeholder is drawn instead");
            },
            false},  // played with the placeholder (below)
        Mutation{"a roster line too short to be a rival",
                 [](ContentCopy& c) {
                     std::string& roster = c.Text("text/npc_roster.csv");
                     roster.insert(roster.find('\n') + 1, "x1,Short,1\n");
                     Json& objects = c.File("scenes/home.json")["objects"];
                     // These lookups only serve the pointer: the fault is in the CSV, but it is
                     // reported at the component that reads it.
                     const size_t home = IndexOf(objects, "name", "Home");
                     const size_t reader = IndexOf(objects[home]["components"], "type", "NPCDataReader");
                     return "scenes/home.json: /objects/" + std::to_string(home) + "/components/" +
                            std::to_string(reader) +
                            "/npcDataFile: line 2: not a rival (seven fields, whole numbers in fields 3, 5, 6 and 7); "
                            "a draw skips it";
                 },
                 false},  // home still opens (below)
        Mutation{"a player bullet without multipliers",
                 [](ContentCopy& c) {
                     std::string at;
                     // An empty list, not a missing key, so there is no multiplier to choose from.
                     TemplateComponent(c, "templates/player_bullet.json", "Bullet", at)["multiplier"] = Json::array();
                     return at + "/multiplier: the player's bullet needs at least one quick-time damage multiplier";
                 },
                 true}),
    test_support::PrintedName());

TEST(ContentRules, ABrokenProjectFileIsNamedFirst) {
    engine::testing::TempDir dir;
    ContentCopy content(dir);
    std::string& text = content.Text("project.json");
    // Half the file leaves an object that is never closed, which no JSON parser accepts.
    text.resize(text.size() / 2);
    content.Save();
    ProcessRun v = Tankrank(content, dir, "--validate");
    EXPECT_EQ(v.code, 3);
    // Compares the start of the output, which proves that this message comes first. The byte
    // position is left out because it moves whenever the project file changes.
    EXPECT_EQ(v.out.rfind("project.json: /: not valid JSON (at byte ", 0), 0u) << v.out;
}

// Faults the game answers with a fallback: --validate lists them (above), play goes on.
TEST(ContentRules, APictureTooLargeIsDrawnAsAPlaceholder) {
    engine::testing::TempDir dir;
    ContentCopy content(dir);
    std::string& svg = content.Text("sprites/enemy/tank_patrol.svg");
    // The same edit as in the table above, now followed through a game run that has to carry on.
    svg.replace(svg.find("<svg"), svg.find('>') + 1 - svg.find("<svg"),
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000" viewBox="0 0 140 100">)");
    content.Save();
    ProcessRun g = Tankrank(content, dir,
                            "--headless --scene stage_training --frames 30 --screenshot '" + dir.File("shot.png") +
                                "' --data-dir '" + dir.File("data") + "' --log '" + dir.File("log.txt") + "'");
    // Exit code 0 is the point here: the fault is logged, yet the stage loads and runs all its
    // frames.
    EXPECT_EQ(g.code, 0);
    EXPECT_THAT(ReadFile(dir.File("log.txt")),
                HasSubstr("sprites/enemy/tank_patrol.svg: /: the picture is 20000x20000 pixels, more than 4096 on a "
                          "side; a placeholder is drawn instead\n"));
    // Shows that drawing went through to a written file; the picture itself is not examined.
    EXPECT_TRUE(fs::exists(dir.File("shot.png")));
}

TEST(ContentRules, RosterLinesThatAreNoRivalsAreSkippedAndHomeOpens) {
    engine::testing::TempDir dir;
    ContentCopy content(dir);
    std::string& roster = content.Text("text/npc_roster.csv");
    // Three lines that are no rivals: one too short, one blank, and one with the full seven fields
    // whose sixth is the word "five" where a whole number belongs.
    roster.insert(roster.find('\n') + 1, "x1,Short,1\n\nx2,Letters,1,China,0,five,5\n");
    content.Save();
    std::ofstream(dir.File("script.txt")) << "frames 90\ndump " << dir.File("dump.json") << "\n";
    // Starts without --scene, so the app takes its normal way in; the account flag spares it the
    // login sheet, and the 90 frames give it time to reach home.
    ProcessRun g = Tankrank(content, dir,
                            "--headless --account logged-in --script '" + dir.File("script.txt") + "' --data-dir '" +
                                dir.File("data") + "'");
    ASSERT_EQ(g.code, 0);
    const Json dump = Json::parse(ReadFile(dir.File("dump.json")));
    EXPECT_EQ(dump["scene"], "home");
    std::vector<std::string> rows;
    const std::string list = "Canvas/SafeArea/Board/scroll_leaderboard/leaderboard/";
    for (const Json& o : dump["objects"]) {
        const std::string path = o["path"];
        // Keeps direct children of the list and drops what lies inside them: ".../leaderboard/Row"
        // counts as a row, ".../leaderboard/Row/Name" does not.
        if (path.rfind(list, 0) == 0 && path.find('/', list.size()) == std::string::npos)
            rows.push_back(path.substr(list.size()));
    }
    // Also guards the next check, since Each() passes on an empty list.
    EXPECT_GE(rows.size(), 50u);  // the rivals drawn from the other lines
    EXPECT_THAT(rows, ::testing::Each(::testing::Not(::testing::AnyOf(HasSubstr("Short"), HasSubstr("Letters")))));
}

TEST(ContentRules, EnumerationsWrittenByNameAreAccepted) {
    engine::testing::TempDir dir;
    ContentCopy content(dir);
    // Two files that otherwise differ only in their value now use names, to show that a valid name
    // is read as well as its number.
    content.File("data/bullets/penetrate.json")["bulletType"] = "Penetrate";
    content.File("data/bullets/explosion.json")["bulletType"] = "Explosion";
    content.Save();
    ProcessRun v = Tankrank(content, dir, "--validate");
    EXPECT_EQ(v.code, 0) << v.out;
    // The whole output is compared, so even one message would fail the test.
    EXPECT_EQ(v.out, "content ok\n");
}

}  // namespace
}  // namespace content_rules_testing
