// A broken scene is reported with file, JSON location and problem, and refused whole: the
// running scene stays. References across a scene change reach survivors only.
#include "platform/data/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataProbe.h"
#include "platform/data/ProjectSettings.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Runs each test on its own engine against the fixture assets. Members are built in order before
// the constructor's body runs, so the log capture is in place before the engine exists and
// outlasts it, and the asset root is set only after the engine is constructed.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        AssetDatabase::SetRoot(std::string(TANKRANK_FIXTURES) + "/core/assets");
        AssetDatabase::Clear();
        ProjectSettings::Reload();
    }
    ~SceneLoaderTest() override { AssetDatabase::Clear(); }

    Log::Capture log;
    Engine engine;
};

// One refused load: the scene name to ask for and the text its first log line must contain. Some
// of the texts stop early, where the parser's own wording or the offending number would follow.
struct BrokenScene {
    const char* scene;
    const char* line;  ///< the fault as logged: "file: location: problem"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then show the scene name instead of raw bytes.
void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.scene; }

class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenSceneTest, IsReportedAndTheCurrentSceneStays) {
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    engine.Frame(1.0 / 60);
    // Dropped so that front() below is the first line of the refused load and not one from loading
    // "first".
    log.Clear();
    EXPECT_FALSE(engine.LoadSceneNow(GetParam().scene));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_THAT(log.Lines().front(), HasSubstr(GetParam().line));
    // The log goes from cause to outcome: the exact fault comes first, and the last line names the
    // scene and says the current one stays.
    EXPECT_THAT(log.Lines().back(), HasSubstr(std::string("scene '") + GetParam().scene + "'"));
    EXPECT_THAT(log.Lines().back(), HasSubstr("staying on the current scene"));
    EXPECT_EQ(engine.activeSceneName(), "first");
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(engine.Roots().size(), 2u);  // nothing of the refused file was left behind
    EXPECT_EQ(engine.Components().size(), 2u);
    // Another frame on the scene that stayed, which has to keep running after the refusal.
    engine.Frame(1.0 / 60);
}

// The last argument turns the scene name into the test's suffix, so each name must be unique here
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"bad_json", "scenes/bad_json.json: /: not valid JSON (" /* parser's position follows */},
        BrokenScene{
            "unknown_component",
            "scenes/unknown_component.json: /objects/1/components/1/type: unknown component type 'NoSuchThing'"},
        BrokenScene{"unknown_field",
                    "scenes/unknown_field.json: /objects/0/children/0/components/0/speed: unknown field 'speed'"},
        BrokenScene{"bad_ref",
                    "scenes/bad_ref.json: /objects/0/components/0/other: reference 'X/Nowhere' does not resolve"},
        BrokenScene{"missing", "scenes/missing.json: /: file missing or unreadable"},
        BrokenScene{
            "duplicate_key",
            "scenes/duplicate_key.json: /: not valid JSON (/objects/0/components/0/value: key 'value' appears twice)"},
        BrokenScene{"too_deep", "scenes/too_deep.json: /: not valid JSON (/objects/0/children/0/children/0"},
        BrokenScene{"int_overflow",
                    "scenes/int_overflow.json: /objects/0/components/0/value: expected an integer in range, found"},
        BrokenScene{"wrapped_layer", "scenes/wrapped_layer.json: /objects/0/layer: expected a layer number 0-31"},
        BrokenScene{
            "far_position",
            "scenes/far_position.json: /objects/0/position/1: expected a finite number within ±1e6, found 2000000.0"},
        BrokenScene{"huge_size",
                    "scenes/huge_size.json: /objects/0/components/0/size/0: expected a finite number within ±1e6, "
                    "found 1e+300"}),
    [](const auto& test) { return std::string(test.param.scene); });

TEST_F(SceneLoaderTest, ReferencesToTheOutgoingSceneResolveOnlyToSurvivors) {
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    // Keep is marked before both loads, so it counts as a survivor in them, while Gone does not,
    // although it is still alive when the reference is checked.
    DontDestroyOnLoad(GameObject::Find("Keep"));
    EXPECT_FALSE(engine.LoadSceneNow("to_old_scene"));  // "Gone" is about to be destroyed
    EXPECT_TRUE(
        log.Contains("scenes/to_old_scene.json: /objects/0/components/0/other: reference 'Gone' does not resolve"));
    // The refused load destroyed nothing, so this one starts from the same objects; it succeeds
    // because its reference is to Keep, which outlives the change.
    ASSERT_TRUE(engine.LoadSceneNow("to_survivor"));
    auto* probe = GameObject::Find("New")->GetComponent<DataProbe>();
    EXPECT_EQ(probe->other.get(), GameObject::Find("Keep"));
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
}

TEST_F(SceneLoaderTest, FieldsAndPlacementAreRead) {
    ASSERT_TRUE(engine.LoadSceneNow("plain"));
    GameObject* child = GameObject::Find("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FLOAT_EQ(child->transform.position().x, 1.f);
    EXPECT_FLOAT_EQ(child->transform.rotation(), 90.f);
    GameObject* other = GameObject::FindWithTag("Player");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name, "Other");
    EXPECT_EQ(other->layer, 5);
}

TEST_F(SceneLoaderTest, AChildEntryNamedLikeATemplateChildEditsIt) {
    ASSERT_TRUE(engine.LoadSceneNow("template_child_edit"));
    GameObject* edited = GameObject::Find("Edited");
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->transform.children().size(), 2u);  // Inner edited in place, Added appended
    GameObject* inner = GameObject::Find("Edited/Inner");
    ASSERT_NE(inner, nullptr);
    // Still one component: the entry's data went into the DataProbe copied from the template
    // instead of adding a second.
    EXPECT_EQ(inner->GetComponents<DataProbe>().size(), 1u);
    EXPECT_EQ(inner->GetComponent<DataProbe>()->value, 7);
    EXPECT_FLOAT_EQ(inner->transform.localPosition.x, 3.f);
    EXPECT_EQ(GameObject::Find("Edited/Added")->GetComponent<DataProbe>()->value, 9);
    // The template itself and its other copies keep their values.
    EXPECT_EQ(GameObject::Find("Plain/Inner")->GetComponent<DataProbe>()->value, 2);
}

}  // namespace
}  // namespace engine
