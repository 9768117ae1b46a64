// The local login platform: asynchronous calls completed on later frames, the session file
// (private, atomic, damaged = logged out), the sheet's buttons clicked as a player would, and the
// host's --account control.
#include "platform/account/AccountPlatform.h"
#include "platform/account/AccountSession.h"
#include "platform/account/AccountSheet.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "support/Printers.h"
#include "support/TempDir.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace engine {
namespace {

// Drives the login platform as a game and a player would: a call returns a task, frames complete
// it, and injected pointer events press the buttons of the sheet. A successful login leaves a
// token in the session file, which a later query reads, even after Restart has dropped the state
// in memory. That state is static and shared by all tests, so the fixture resets it at both ends
// and gives each test a data directory of its own. Queries need Init first and a frame afterwards.
constexpr const char* kClient = "test-client";

class LoginPlatform : public testing::UiFixture {
protected:
    LoginPlatform() {
        // Static state outlives a test, so it is cleared before the directory changes and no
        // leftover login or sheet reaches this one.
        AccountPlatform::Reset();
        DataDirectory::Set(temp.Path().string());
        engine.Frame(1.0 / 60);
    }
    // The body runs before the member temp is destroyed, so the platform has let go of the folder
    // by the time it is removed.
    ~LoginPlatform() override {
        AccountPlatform::Reset();
        DataDirectory::Set("");
    }

    [[nodiscard]] std::string SessionPath() const { return temp.File(AccountSession::FileName); }
    [[nodiscard]] std::string SessionText() const { return FileIO::ReadAll(SessionPath()).value_or("<missing>"); }
    [[nodiscard]] unsigned SessionMode() const {
        struct stat info {};
        // The mask keeps the permission bits and drops the file type. stat follows a link, so for
        // a linked session this is the target's mode; a missing file gives 0.
        return ::stat(SessionPath().c_str(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
    }
    /// Presses and releases the pointer on the centre of a UI object, as a player's tap.
    void Tap(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        // The layout is brought up to date first; otherwise the centre could come from old
        // positions and the tap would land elsewhere.
        CanvasSystem::Current()->Layout();
        const Vector2 at = go->GetComponent<RectTransform>()->ScreenCenter();
        // The topmost object at that point must be the button or something inside it, such as its
        // label. Anything else would take the tap. A failed ASSERT leaves only this helper, and
        // the calling test goes on.
        ASSERT_EQ(HitAt(at)->transform.IsChildOf(go->transform) || HitAt(at) == go, true) << name << " is covered";
        // Press and release fall on separate frames, so the input code sees them one after the
        // other.
        Input::InjectPointerDown(at);
        engine.Frame(1.0 / 60);
        Input::InjectPointerUp(at);
        engine.Frame(1.0 / 60);
    }
    // One frame is enough to complete a query, so callers can look at the result at once.
    std::shared_ptr<AccountTask> Query() {
        auto q = AccountPlatform::GetCurrentAccessToken();
        engine.Frame(1.0 / 60);
        return q;
    }
    /// A new process: the platform forgets everything but the files.
    void Restart() {
        AccountPlatform::Reset();
        // Without a new Init the queries after a restart would fail with NotInitialized instead of
        // looking at the file.
        AccountPlatform::Init(kClient);
    }

    testing::TempDir temp;
};

TEST_F(LoginPlatform, QueryFailsWhenNobodyIsLoggedInAndNeverCompletesInsideTheCall) {
    // Asked before Init but completed after it. The task still reports NotInitialized, so the
    // outcome is settled when the call is made and only its delivery waits for the frame.
    auto early = AccountPlatform::GetCurrentAccessToken();
    AccountPlatform::Init(kClient);
    auto q = AccountPlatform::GetCurrentAccessToken();
    EXPECT_FALSE(q->IsDone());
    EXPECT_FALSE(early->IsDone());
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(q->IsDone());
    EXPECT_FALSE(q->Succeeded());
    ASSERT_TRUE(q->platformError());
    EXPECT_EQ(q->platformError()->code, AccountError::NotLoggedIn);
    ASSERT_TRUE(early->platformError());
    EXPECT_EQ(early->platformError()->code, AccountError::NotInitialized);
}

TEST_F(LoginPlatform, LoggingInOnTheSheetKeepsAPrivateSessionThatTheNextStartFinds) {
    AccountPlatform::Init(kClient);
    // Capturing starts before the login, so the check on the log lines covers the whole path of
    // the token.
    Log::Capture log;
    auto login = AccountPlatform::Login();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(AccountPlatform::SheetOpen());
    Tap("btn_accountLogin");
    engine.Frame(1.0 / 60);

    ASSERT_TRUE(login->Succeeded());
    // A copy of its own, since the token is compared again after Restart has cleared the platform.
    const std::string token(login->token()->Secret());
    EXPECT_TRUE(AccessToken::IsWellFormed(token));
    // Each hex digit carries 4 bits, so 256 bits need at least 64 characters.
    EXPECT_GE(token.size() * 4, 256u);
    EXPECT_FALSE(AccountPlatform::SheetOpen());
    EXPECT_EQ(GameObject::Find("AccountSheet"), nullptr);
    EXPECT_NE(SessionText().find(token), std::string::npos);
    // Read and write for the owner and nothing for anybody else, because the file holds the token
    // as plain text.
    EXPECT_EQ(SessionMode(), 0600u);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;

    Restart();
    auto q = Query();
    ASSERT_TRUE(q->Succeeded());
    EXPECT_EQ(q->token()->Secret(), token);
}

TEST_F(LoginPlatform, TheSheetKeepsToTheSafeArea) {
    // The height is 1920 - 120 - 90 = 1710, so the allowed band runs from y = 120 to y = 1830.
    const Rect safe(0, 120, 1080, 1920 - 120 - 90);  // a home bar below, a notch above (screen space, y up)
    Screen::SetSafeAreaOverride(safe);
    AccountPlatform::Init(kClient);
    auto login = AccountPlatform::Login();
    engine.Frame(1.0 / 60);
    CanvasSystem::Current()->Layout();
    for (const char* name : {"btn_accountLogin", "btn_accountCancel", "Title", "Mark"}) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Vector3 corners[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(corners);
        for (const Vector3& c : corners) {
            // Half a pixel is allowed for rounding in the layout.
            EXPECT_GE(c.y, safe.yMin() - 0.5f) << name;
            EXPECT_LE(c.y, safe.yMax() + 0.5f) << name;
        }
    }
    // Cancelling closes the sheet and completes the pending login before the test ends.
    Tap("btn_accountCancel");
    // The override applies to the whole screen and would otherwise carry over into later tests.
    Screen::SetSafeAreaOverride(std::nullopt);
}

TEST_F(LoginPlatform, CancelFailsWithAPlatformErrorAndKeepsNobodyLoggedIn) {
    AccountPlatform::Init(kClient);
    auto login = AccountPlatform::Login();
    engine.Frame(1.0 / 60);
    Tap("btn_accountCancel");
    engine.Frame(1.0 / 60);

    ASSERT_TRUE(login->IsDone());
    EXPECT_FALSE(login->Succeeded());
    ASSERT_TRUE(login->platformError());
    EXPECT_EQ(login->platformError()->code, AccountError::Cancelled);
    EXPECT_FALSE(login->platformError()->message.empty());
    EXPECT_EQ(GameObject::Find("AccountSheet"), nullptr);
    // Cancelling must not leave even an empty session file behind.
    EXPECT_EQ(SessionText(), "<missing>");
    EXPECT_FALSE(Query()->Succeeded());
}

TEST_F(LoginPlatform, ASheetThatGoesAwayUnansweredFailsItsLoginAndASecondLoginMeanwhileIsRefused) {
    AccountPlatform::Init(kClient);
    auto login = AccountPlatform::Login();
    // Only one login can be pending. The second is refused with Busy, and the first must stay open
    // and undecided.
    auto second = AccountPlatform::Login();
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(second->platformError());
    EXPECT_EQ(second->platformError()->code, AccountError::Busy);
    EXPECT_FALSE(login->IsDone());

    Destroy(GameObject::Find("AccountSheet"));  // as when its scene ends
    // Two frames leave room for the sheet to be removed first and for the task to complete on a
    // later frame.
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(login->platformError());
    EXPECT_EQ(login->platformError()->code, AccountError::Interrupted);
    EXPECT_FALSE(AccountPlatform::SheetOpen());
}

struct DamagedSession {
    const char* name;
    std::string content;
};

TEST_F(LoginPlatform, ADamagedOrForeignSessionFileMeansLoggedOutWithALogLine) {
    // Sixty-four hex digits make a well-formed token, so in the row for the other client the id is
    // the only thing wrong.
    const std::string good(64, 'a');
    // Each row replaces the file of the one before. The foreign session must stay last, because
    // the check after the loop looks at the file that the last row left in place. "not hex" has
    // the right length, so only its characters can get it refused.
    const DamagedSession rows[] = {
        {"not json", "{\"clientId\": \"test-cl"},
        {"empty", ""},
        {"null", "null"},
        {"no token", R"({"clientId": "test-client"})"},
        {"token not text", R"({"clientId": "test-client", "token": 12})"},
        {"short token", R"({"clientId": "test-client", "token": "0123456789abcdef"})"},
        {"not hex", R"({"clientId": "test-client", "token": ")" + std::string(64, 'z') + "\"}"},
        {"other client", R"({"clientId": "someone-else", "token": ")" + good + "\"}"},
    };
    // Called once for all rows: each query has to read the file afresh, or the later rows would
    // not be seen.
    AccountPlatform::Init(kClient);
    for (const DamagedSession& row : rows) {
        ASSERT_TRUE(FileIO::WriteAtomic(SessionPath(), row.content));
        // A capture for each row, so that the count below is of this row's lines only.
        Log::Capture log;
        auto q = Query();
        ASSERT_TRUE(q->IsDone()) << row.name;
        EXPECT_FALSE(q->Succeeded()) << row.name;
        ASSERT_TRUE(q->platformError()) << row.name;
        EXPECT_EQ(q->platformError()->code, AccountError::NotLoggedIn) << row.name;
        const auto said = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& l) {
            return l.find("; logged out") != std::string::npos;
        });
        EXPECT_EQ(said, 1) << row.name;
    }
    // Each damaged one was kept aside (the newest five), the foreign one left in place.
    EXPECT_EQ(DamagedFile::Copies(SessionPath()).size(), std::size_t(DamagedFile::KeptCopies));
    EXPECT_TRUE(FileIO::ReadAll(SessionPath()).has_value());
    // A well-formed session of this client, left readable by others, works and is made private.
    ASSERT_TRUE(FileIO::WriteAtomic(SessionPath(), R"({"clientId": "test-client", "token": ")" + good + "\"}"));
    ::chmod(SessionPath().c_str(), 0644);
    // The query itself tightens the mode from 0644 to 0600; nothing else touches the file in
    // between.
    auto q = Query();
    ASSERT_TRUE(q->Succeeded());
    EXPECT_EQ(SessionMode(), 0600u);
}

// The JSON reader's messages quote the text around a fault, and here that text is the token.
TEST_F(LoginPlatform, NoMessageAboutADamagedSessionFileQuotesTheToken) {
    const std::string token = "9f3c2a7b41d8e6f05a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f6071";
    const std::string whole = R"({"clientId": "test-client", "token": ")" + token + "\"}";
    // Each row breaks the file at a different place around the token. The first drops 20
    // characters, two of them the closing quote and brace, so the text ends inside the token with
    // 18 of its digits missing.
    const std::string rows[] = {
        whole.substr(0, whole.size() - 20),                                           // cut inside the token
        whole + "}",                                                                  // bytes after it
        whole + " trailing " + token,                                                 // more bytes after it
        R"({"clientId": "test-client", "token": ")" + token + "\xff\"}",              // not UTF-8 right after it
        R"({"clientId": "test-client", "token": ")" + token + R"(", "token": "x"})",  // a key twice
        R"({"clientId": "test-client", ")" + token + "\": 1}",                        // the token as a key
    };
    AccountPlatform::Init(kClient);
    for (const std::string& content : rows) {
        ASSERT_TRUE(FileIO::WriteAtomic(SessionPath(), content));
        Log::Capture log;
        EXPECT_FALSE(Query()->Succeeded()) << content;
        // Without a logged line the loop below would pass with nothing to look at.
        ASSERT_FALSE(log.Lines().empty());
        // Looks for the first 12 characters only, so a message that quotes just the beginning of
        // the token is caught as well.
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find(token.substr(0, 12)), std::string::npos) << line;
    }
}

// A link in the session file's place is replaced by a private file; what it points to (here outside
// the data directory) keeps its mode and bytes.
TEST_F(LoginPlatform, ASessionFileThatIsALinkIsReplacedAndItsTargetLeftAlone) {
    // A second folder, so the link leads out of the data directory.
    testing::TempDir elsewhere;
    const std::string target = elsewhere.File("shared.json");
    const std::string session = R"({"clientId": "test-client", "token": ")" + std::string(64, 'a') + "\"}";
    ASSERT_TRUE(FileIO::WriteAtomic(target, session));
    // Readable by others on purpose: if the mode were changed through the link, the target would
    // end up as 0600 and show it.
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(::symlink(target.c_str(), SessionPath().c_str()), 0);
    AccountPlatform::Init(kClient);
    EXPECT_TRUE(Query()->Succeeded());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(FileIO::ReadAll(target), session);
    // lstat looks at the entry itself, where stat would follow a link and report a regular file
    // either way.
    ASSERT_EQ(::lstat(SessionPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(SessionMode(), 0600u);
    // The new file carries over the content of the old session, so the player stays logged in.
    EXPECT_EQ(SessionText(), session);
}

TEST_F(LoginPlatform, TheHostSetsWhoIsLoggedInBeforeTheGameAsks) {
    // Works without Init, since the host acts before the game starts; that is why the client id is
    // passed in.
    ASSERT_TRUE(AccountPlatform::SetLoggedIn(true, kClient));
    EXPECT_EQ(SessionMode(), 0600u);
    const std::string first = SessionText();
    ASSERT_TRUE(AccountPlatform::SetLoggedIn(true, kClient));
    EXPECT_EQ(SessionText(), first);  // an existing session is kept
    Restart();
    EXPECT_TRUE(Query()->Succeeded());

    ASSERT_TRUE(AccountPlatform::SetLoggedIn(false, kClient));
    EXPECT_EQ(SessionText(), "<missing>");
    // Logging out takes effect without a restart, so a running platform must not answer from
    // memory.
    EXPECT_FALSE(Query()->Succeeded());
    ASSERT_TRUE(AccountPlatform::SetLoggedIn(true, kClient));
    EXPECT_NE(SessionText(), first);  // a new login, a new random token
}

}  // namespace
}  // namespace engine
