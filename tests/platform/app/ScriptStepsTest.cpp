/*
 * Plays short scripts inside the test process against a scene built from a JSON fixture, and
 * checks both the effect of a click and the wording of step failures. The constructor builds and
 * activates the scene; Run then alternates the driver's BeforeFrame with one engine frame until
 * the script ends, fails or reaches the frame limit.
 */
#include "support/UiFixture.h"

#include "platform/app/ScriptDriver.h"
#include "platform/data/SceneDumper.h"
#include "platform/data/SceneLoader.h"
#include "platform/io/FileIO.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::testing {

class ScriptedClick : public UiFixture {
protected:
    ScriptedClick() {
        std::ifstream in(std::string(TANKRANK_FIXTURES) + "/ui/click_scene.json");
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<GameObject*> roots;
        EXPECT_TRUE(SceneLoader::BuildSceneFromJson(engine, Json::parse(ss.str()), "click_scene.json", roots));
        // Activation waits until the whole scene has been built.
        for (GameObject* r : roots) engine.ActivateTree(*r);
    }
    /// Runs a script to its end; the driver's failure text, or empty.
    std::string Run(const std::string& script) {
        ScriptDriver driver;
        std::string err;
        if (!driver.LoadText(script, err)) return err;
        // Bounds a script that never finishes: 10000 frames are about 167 seconds of game time.
        for (int guard = 0; guard < 10000; ++guard) {
            auto status = driver.BeforeFrame();
            if (status == ScriptDriver::Status::Failed) return driver.failure();
            if (status != ScriptDriver::Status::RunFrame) return {};
            engine.Frame(1.0 / 60);
        }
        return "script did not end";
    }
};

TEST_F(ScriptedClick, ClickChangesTheTextSeenInTheDump) {
    const std::string out = (std::filesystem::temp_directory_path() / "tankrank-ui-click-dump.json").string();
    ASSERT_EQ(Run("frames 1\nclick Canvas/Button\ndump " + out + "\n"), "");
    auto text = FileIO::ReadAll(out);
    ASSERT_TRUE(text);
    std::filesystem::remove(out);
    const Json dump = Json::parse(*text);
    std::string label;
    // A std::function lets the lambda call itself, so the label is found at any depth. If nothing
    // matches, `label` stays empty and the final check fails.
    std::function<void(const Json&)> find = [&](const Json& j) {
        if (j.is_object()) {
            if (j.contains("path") && j["path"] == "Canvas/Label")
                for (const Json& c : j["components"])
                    if (c.value("type", "") == "Text") label = c.value("text", "");
            for (auto& [k, v] : j.items()) find(v);
        } else if (j.is_array()) {
            for (const Json& v : j) find(v);
        }
    };
    find(dump);
    EXPECT_EQ(label, "已点击");
}

TEST_F(ScriptedClick, StepsOnMissingOrHiddenObjectsFailNamingTheLine) {
    EXPECT_EQ(Run("frames 1\nclick Canvas/Nope\n"), "script line 2: click Canvas/Nope: no object 'Canvas/Nope'");
    EXPECT_EQ(Run("click Canvas/Hidden\n"),
              "script line 1: click Canvas/Hidden: object 'Canvas/Hidden' is hidden (scale 0)");
    // Each Run gets a new driver but the same scene, so the button stays inactive from here on.
    engine.FindByPath("Canvas/Button")->SetActive(false);
    EXPECT_EQ(Run("press Canvas/Button\n"), "script line 1: press Canvas/Button: object 'Canvas/Button' is inactive");
    EXPECT_EQ(Run("type 你好\n"), "script line 1: type 你好: no input field has the focus");
}

}  // namespace engine::testing
