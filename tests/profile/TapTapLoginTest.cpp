// The login scene: its three paths (already logged in, logged in on the sheet, cancelled) with
// their log lines and scene requests, in the real login scene; and whole runs of the app, which
// open the login scene first, keep the session for the next start, and never show the token.
#include "platform/account/AccountPlatform.h"
#include "platform/account/AccountSession.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "profile/TapTapLogin.h"
#include "support/Printers.h"
#include "support/ProfileTestKit.h"
#include "support/ReadFile.h"
#include "support/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// Matched as prefixes, so "encounter exception:" also takes the lines that go on with a code and a
// message. A line that starts with none of these texts stays out of the comparisons in the tests
// below.
const char* const kLoginTexts[] = {"已登录", "当前未登录", "TapTap 登录成功", "encounter exception:", "登录取消"};

/// The lines of the login routine, in order (the rest of the log is other parts' business).
std::vector<std::string> LoginLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        for (const char* t : kLoginTexts)
            if (l.rfind(t, 0) == 0) {
                out.push_back(l);
                // Stops at the first matching prefix, so a line goes into the result once even if
                // two entries should ever fit it.
                break;
            }
    return out;
}

struct LoginPath {
    const char* name;
    // Set on the platform before the scene loads; it also decides whether the test expects to see
    // the sheet.
    bool loggedInBefore;
    const char* tap;  ///< sheet button the player taps, or nullptr
    // The full login lines in order, compared as a whole list: a missing, extra or swapped line
    // fails the case.
    std::vector<std::string> lines;
    const char* sceneAfter;
};

void PrintTo(const LoginPath& c, std::ostream* os) { *os << c.name; }

// Serves both TEST_P and TEST_F. A TEST_F on it has no parameter and must not call GetParam().
class LoginScene : public engine::testing::UiFixture, public ::testing::WithParamInterface<LoginPath> {
protected:
    // The account state is reached through static calls and so outlives a test. Resetting it on
    // both sides keeps a login from leaking into or out of a case; `dir` exists during both calls,
    // because the constructor body runs after the members are built and the destructor body before
    // they go.
    LoginScene() { engine::AccountPlatform::Reset(); }
    ~LoginScene() override { engine::AccountPlatform::Reset(); }

    // Presses the centre of the named object through injected pointer input, so the tap takes the
    // same way as a player's. The ASSERTs leave this helper but not the calling test, which goes
    // on to its own checks.
    void Tap(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vector2 at = go->GetComponent<engine::RectTransform>()->ScreenCenter();
        // The topmost object at that point must be the target or something inside it, such as its
        // label; otherwise the press would land on whatever covers it.
        ASSERT_TRUE(HitAt(at) && HitAt(at)->transform.IsChildOf(go->transform)) << name << " is covered";
        engine::Input::InjectPointerDown(at);
        // A frame runs between down and up so that the UI sees the press and the release as two
        // separate states.
        engine.Frame(1.0 / 60);
        engine::Input::InjectPointerUp(at);
        engine.RunFrames(3);
    }

    profile_test::DataDir dir;
};

TEST_P(LoginScene, LogsItsPathAndLeavesForHomeOnlyOnceLoggedIn) {
    const LoginPath& path = GetParam();
    // Comes before the capture and the scene load: the scene has to find the session already
    // there.
    if (path.loggedInBefore) { ASSERT_TRUE(engine::AccountPlatform::SetLoggedIn(true)); }
    engine::Log::Capture log;
    ASSERT_TRUE(engine.LoadSceneNow("login"));
    bool sheetSeen = false;
    for (int i = 0; i < 5; ++i) {
        engine.Frame(1.0 / 60);
        // The sheet need only show up in one of the five frames, so the result is kept once it is
        // true.
        sheetSeen = sheetSeen || engine::GameObject::Find("AccountSheet");
    }
    EXPECT_EQ(sheetSeen, !path.loggedInBefore);
    if (path.tap) Tap(path.tap);
    engine.RunFrames(30);  // time for a retry, which must not come

    // A retry after the cancel would add a second "当前未登录" and break the match, which is what the
    // thirty frames above leave room for.
    EXPECT_THAT(LoginLines(log.Lines()), ElementsAreArray(path.lines));
    EXPECT_EQ(engine.activeSceneName(), path.sceneAfter);
    EXPECT_FALSE(engine::AccountPlatform::SheetOpen());
    EXPECT_EQ(engine::GameObject::Find("AccountSheet"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LoginScene,
    ::testing::Values(LoginPath{"AlreadyLoggedIn", true, nullptr, {"已登录"}, "home"},
                      LoginPath{
                          "LogsInOnTheSheet", false, "btn_accountLogin", {"当前未登录", "TapTap 登录成功"}, "home"},
                      LoginPath{"CancelsTheSheet",
                                false,
                                "btn_accountCancel",
                                {"当前未登录", "encounter exception:1 message:login cancelled by the user", "登录取消"},
                                "login"}),
    [](const ::testing::TestParamInfo<LoginPath>& test) { return std::string(test.param.name); });

// After a cancel the login screen offers a button that opens the sheet again; nothing opens by itself.
TEST_F(LoginScene, AfterACancelTheLoginButtonOpensTheSheetAgain) {
    // Captures across both attempts, so the list at the end holds the cancelled round and the
    // successful one.
    engine::Log::Capture log;
    ASSERT_TRUE(engine.LoadSceneNow("login"));
    engine.RunFrames(3);
    auto* login = engine.FindObjectOfType<tankrank::TapTapLogin>();
    ASSERT_TRUE(login && login->btn_login);
    engine::GameObject* again = &login->btn_login->gameObject();
    EXPECT_FALSE(again->activeInHierarchy());  // not while the sheet is up
    Tap("btn_accountCancel");
    engine.RunFrames(30);
    EXPECT_EQ(engine::GameObject::Find("AccountSheet"), nullptr);
    EXPECT_TRUE(again->activeInHierarchy());

    // By now the cancelled sheet is gone. Tap runs three more frames after the release, enough for
    // the button to hide and the sheet to open before the next two checks.
    Tap("Canvas/btn_login");
    EXPECT_FALSE(again->activeInHierarchy());
    ASSERT_TRUE(engine::AccountPlatform::SheetOpen());
    Tap("btn_accountLogin");
    engine.RunFrames(3);
    EXPECT_EQ(engine.activeSceneName(), "home");
    // Three lines from the cancelled attempt, then two from the second: the exception is logged
    // once and the new attempt starts again from "当前未登录".
    EXPECT_THAT(LoginLines(log.Lines()),
                ElementsAreArray({"当前未登录", "encounter exception:1 message:login cancelled by the user", "登录取消",
                                  "当前未登录", "TapTap 登录成功"}));
}

// ---- the app as a process ----

using test_support::ReadFile;

// Runs the real binary through the shell. Runs within one test share `dir`, which is how a session
// survives from one start to the next, while the files in `scratch` are overwritten by the next
// run; Play therefore returns their contents as strings, not paths.
class LoginRuns : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 when the process did not exit normally, for example when a signal ended it, so
        // it cannot be mistaken for a real exit code.
        int code = -1;
        std::string log, out, err, dump;
        nlohmann::json scene;
    };
    /// A headless run from the first scene with `steps`, then a dump of the scene it ends in.
    Run Play(const std::string& steps, const std::string& flags = "") {
        const std::string script = scratch.File("script.txt"), dump = scratch.File("dump.json");
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before the process starts.
        std::ofstream(script) << steps << "\ndump " << dump << "\nquit\n";
        // Paths are quoted for the shell; `flags` is not, so that it can carry several words such
        // as "--account logged-out".
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TANKRANK_BINARY +
                                "' --headless --data-dir '" + dir.Path() + "' --log '" + scratch.File("log.txt") +
                                "' --script '" + script + "' " + flags + " >'" + scratch.File("out.txt") + "' 2>'" +
                                scratch.File("err.txt") + "'";
        const int status = std::system(cmd.c_str());
        Run r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.log = ReadFile(scratch.File("log.txt"));
        r.out = ReadFile(scratch.File("out.txt"));
        r.err = ReadFile(scratch.File("err.txt"));
        r.dump = ReadFile(dump);
        // Parses without exceptions: a missing or broken dump gives a discarded value, for which
        // HasObject answers false.
        r.scene = nlohmann::json::parse(r.dump, nullptr, false);
        return r;
    }
    static bool HasObject(const nlohmann::json& scene, const std::string& path) {
        if (!scene.is_object()) return false;
        for (const auto& o : scene["objects"])
            if (o.value("path", "") == path) return true;
        return false;
    }
    // Gives "" both when the file cannot be read and when it is empty, so the tests treat these
    // two as the same: no session.
    [[nodiscard]] std::string SessionText() const {
        return engine::FileIO::ReadAll(dir.Path() + "/" + engine::AccountSession::FileName).value_or("");
    }

    profile_test::DataDir dir;
    engine::testing::TempDir scratch;
};

TEST_F(LoginRuns, AFreshStartShowsTheSheetAndTheNextStartIsLoggedInAtOnce) {
    Run first = Play("frames 5\nclick btn_accountLogin\nframes 5");
    ASSERT_EQ(first.code, 0) << first.err;
    // One substring with both line ends, so the two lines must follow each other directly with
    // nothing logged between them.
    EXPECT_THAT(first.log, ::testing::HasSubstr("当前未登录\nTapTap 登录成功\n"));
    EXPECT_EQ(first.scene.value("scene", ""), "home");

    const nlohmann::json session = nlohmann::json::parse(SessionText(), nullptr, false);
    ASSERT_TRUE(session.is_object() && session["token"].is_string()) << SessionText();
    const std::string token = session["token"];
    EXPECT_TRUE(engine::AccessToken::IsWellFormed(token));

    // Same data directory and no click: reaching home now depends on the session the first run
    // stored.
    Run second = Play("frames 5");
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_THAT(second.log, ::testing::HasSubstr("已登录\n"));
    EXPECT_THAT(second.log, ::testing::Not(::testing::HasSubstr("当前未登录")));
    EXPECT_EQ(second.scene.value("scene", ""), "home");

    // The token reaches no log, output, dump or save file of either run.
    const std::string save = dir.ReadSave();
    // An empty token would be found at position 0 of any text and fail here, so the check cannot
    // pass for lack of a token.
    for (const Run* r : {&first, &second})
        for (const std::string* text : {&r->log, &r->out, &r->err, &r->dump, &save})
            EXPECT_EQ(text->find(token), std::string::npos);
}

TEST_F(LoginRuns, LoggedOutByFlagAndCancelledStaysOnTheLoginScreen) {
    ASSERT_EQ(Play("frames 5\nclick btn_accountLogin\nframes 5").code, 0);                 // a stored session...
    Run r = Play("frames 5\nclick btn_accountCancel\nframes 30", "--account logged-out");  // ...that the flag ends
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.log, ::testing::HasSubstr(
                           "当前未登录\nencounter exception:1 message:login cancelled by the user\n登录取消\n"));
    EXPECT_EQ(r.scene.value("scene", ""), "login");
    EXPECT_TRUE(HasObject(r.scene, "TapTapLogin"));
    EXPECT_FALSE(HasObject(r.scene, "AccountSheet"));
    // The flag ended the stored session and the cancel did not create a new one.
    EXPECT_EQ(SessionText(), "");

    // No click in the script: the flag alone has to log in. It also leaves the session that the
    // refused run below must not touch.
    Run in = Play("frames 5", "--account logged-in");
    EXPECT_THAT(in.log, ::testing::HasSubstr("已登录\n"));
    EXPECT_EQ(in.scene.value("scene", ""), "home");

    Run bad = Play("frames 5", "--account maybe");
    EXPECT_EQ(bad.code, 2);
    EXPECT_THAT(bad.err, ::testing::HasSubstr("--account"));
    EXPECT_FALSE(SessionText().empty());  // a refused command line changes nothing
}

}  // namespace
