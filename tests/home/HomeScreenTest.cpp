// The home scene as shipped: the player card, the profile editor, the avatar picker and the start
// button, over a fresh data directory.
#include "display/PictureList.h"
#include "flow/GameManager.h"
#include "home/HomeButton.h"
#include "home/PlayerUIManager.h"
#include "home/WindowPlayerInfo.h"
#include "home/Window_AvatarLoader.h"
#include "leaderboard/Prefab_NPC.h"
#include "leaderboard/SectionLeaderboard.h"
#include "leaderboard/SectionPlayerRank.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Utf8.h"
#include "profile/Game.h"
#include "stage_ui/WindowUISetting.h"
#include "support/LeaderboardFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

using namespace tankrank;

namespace home_testing {

namespace {

// Gives each test the home scene already open, with helpers that press the same buttons a player
// would and read back the save file and the leaderboard rows. The engine and the data directory
// come from the base fixture.
class HomeScreenTest : public leaderboard_testing::LeaderboardFixture {
protected:
    // A fatal failure here makes googletest skip the test body, so tests may use card without
    // checking it for null.
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneNow("home"));
        engine.Frame(1.0 / 60);
        card = engine.FindObjectOfType<PlayerUIManager>();
        ASSERT_NE(card, nullptr);
    }
    Models::Player& Player() { return profile_test::ThePlayer(); }
    // Goes through the card's own button, so the wiring from card to editor is tested as well,
    // then runs a frame before looking the window up.
    WindowPlayerInfo* OpenEditor() {
        engine::GameObject::Find("Canvas/SafeArea/Card")->GetComponent<engine::Button>()->onClick.Invoke();
        engine.Frame(1.0 / 60);
        return engine.FindObjectOfType<WindowPlayerInfo>();
    }
    // Needs an editor that is already open, since the picker is reached through the avatar button
    // inside it.
    Window_AvatarLoader* OpenPicker(WindowPlayerInfo* editor) {
        editor->btn_profile->onClick.Invoke();
        engine.Frame(1.0 / 60);
        return engine.FindObjectOfType<Window_AvatarLoader>();
    }
    // Reads the file again on each call, so it shows what is on disk now. With exceptions turned
    // off, malformed JSON gives a discarded value instead of a throw.
    nlohmann::json SavedProfile() const { return nlohmann::json::parse(ReadData("playerSave.bytes"), nullptr, false); }
    // Lists the object names of the rows in child order. The tests use them both to count rows and
    // to find the player's row by its full name.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        const engine::Transform& t =
            engine::GameObject::Find("Canvas/SafeArea/Board/scroll_leaderboard/leaderboard")->transform;
        // Rows marked for destruction can still hang under the list after a rebuild. Without this
        // test the old rows would be counted beside the new ones until they are gone.
        for (int i = 0; i < t.childCount(); ++i)
            if (!t.GetChild(i)->gameObject().destroyPending()) out.push_back(t.GetChild(i)->gameObject().name);
        return out;
    }
    PlayerUIManager* card = nullptr;
};

}  // namespace

TEST_F(HomeScreenTest, FreshStartShowsTheDefaultPlayerAmongADrawnRosterStoredAtOnce) {
    EXPECT_EQ(card->name_player->text, "玩家");
    EXPECT_EQ(card->text_badge->text, "0");
    EXPECT_EQ(card->text_rank->text, "青铜三");
    EXPECT_EQ(card->img_player->sprite, PictureList::Avatars().at(0));
    const auto stored = nlohmann::json::parse(ReadData("npcSave.bytes"), nullptr, false);
    ASSERT_TRUE(stored.is_array());
    const auto* board = engine.FindObjectOfType<SectionLeaderboard>();
    // The table ends in a line break: its empty last line may use up one of the draws.
    EXPECT_LE(stored.size(), static_cast<size_t>(board->maxNPCs));
    EXPECT_GE(stored.size(), static_cast<size_t>(board->maxNPCs - 1));
    // The stored roster holds only the other players, so the board has one row more than the file:
    // the player's own.
    EXPECT_EQ(RowNames().size(), stored.size() + 1);
    EXPECT_EQ(SavedProfile()["Name"], "玩家");
}

TEST_F(HomeScreenTest, CardShowsTheUidForAnEmptyNameAndAFallbackForAnUnknownAvatar) {
    Player().Name = "";
    Player().Avatar = 99;
    Player().Rank = static_cast<Models::Rank>(30);
    // The fields above were written straight into the profile, so the card has to be told to
    // redraw. Rank 30 has no title to show, and its number appears instead.
    card->SetPlayer();
    EXPECT_EQ(card->name_player->text, "p001");
    EXPECT_EQ(card->img_player->sprite, PictureList::Fallback());
    EXPECT_EQ(card->img_playerRank->sprite, PictureList::Fallback());
    EXPECT_EQ(card->text_rank->text, "30");
}

TEST_F(HomeScreenTest, StoringANameSavesRefreshesTheCardAndRebuildsTheLeaderboard) {
    WindowPlayerInfo* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text_uid->text, "p001");
    EXPECT_EQ(editor->field_input->text(), "玩家");
    editor->field_input->SetText("坦克指挥官");
    // No frame is run between this press and the checks that follow, so the profile, the file, the
    // card and the rows must all be up to date by the time the handler returns.
    editor->btn_edit->onClick.Invoke();
    EXPECT_EQ(Player().Name, "坦克指挥官");
    EXPECT_EQ(SavedProfile()["Name"], "坦克指挥官");
    EXPECT_EQ(card->name_player->text, "坦克指挥官");
    const auto rows = RowNames();
    // A row's object name joins uid, name and badge count with a comma and a space, so this one
    // string checks all three values.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "p001, 坦克指挥官, 0"), rows.end());

    // An empty name is stored as such; the card (and the save file) then show the uid.
    editor->field_input->SetText("");
    editor->EditName();
    EXPECT_EQ(Player().Name, "");
    EXPECT_EQ(card->name_player->text, "p001");
    EXPECT_EQ(SavedProfile()["Name"], "p001");
}

TEST_F(HomeScreenTest, ANameBeyondTheFieldsLimitIsCutAtACharacterBoundary) {
    Player().Name = "装甲部队永远的第一名坦克王者之王";  // 16 characters, 48 bytes
    WindowPlayerInfo* editor = OpenEditor();
    // The field keeps 12 of the 16 characters. Each takes 3 bytes in UTF-8, so the cut falls after
    // byte 36, between two characters.
    EXPECT_EQ(editor->field_input->text(), "装甲部队永远的第一名坦克");
    // Storing without typing anything writes the cut text, so the last four characters leave the
    // saved profile too.
    editor->EditName();
    EXPECT_EQ(SavedProfile()["Name"], "装甲部队永远的第一名坦克");
}

// The longest name the editor allows and a six-digit badge count stay inside their boxes on the
// card, on the player's leaderboard row and on the pinned panel: drawn smaller, or cut with "…".
TEST_F(HomeScreenTest, TheLongestNameAndASixDigitBadgeCountFitTheirBoxes) {
    const std::string longest = "坦克指挥官长城守卫者一号";  // 12 characters, the editor's limit
    ASSERT_EQ(engine::utf8::Length(longest), 12);
    Player().Name = longest;
    Player().Badge = 999999;
    // The card, the rows and the layout are each refreshed by hand, because the name and badge
    // count were set directly on the profile. The box widths are read only after the layout.
    card->SetPlayer();
    engine.FindObjectOfType<SectionLeaderboard>()->GenerateLeaderBoard();
    engine.Frame(1.0 / 60);
    engine::CanvasSystem::Current()->Layout();

    const Prefab_NPC* row = nullptr;
    // The player's row is recognised by its label, which holds the full name even when less of it
    // is drawn.
    for (Prefab_NPC* r : engine.FindObjectsOfType<Prefab_NPC>())
        if (r->text_name && r->text_name->text == longest) row = r;
    ASSERT_NE(row, nullptr);
    const SectionPlayerRank* pinned = SectionPlayerRank::SPRankInstance.get();
    ASSERT_NE(pinned, nullptr);
    // One entry for each label that has to fit: a name for failure messages, the text component,
    // and the full value it should hold.
    const struct {
        const char* where;
        const engine::Text* text;
        std::string shows;
    } boxes[] = {
        {"card name", card->name_player.get(), longest},   {"card badges", card->text_badge.get(), "999999"},
        {"row name", row->text_name.get(), longest},       {"row badges", row->text_badge.get(), "999999"},
        {"pinned name", pinned->text_name.get(), longest}, {"pinned badges", pinned->text_badge.get(), "999999"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.where);
        ASSERT_NE(b.text, nullptr);
        EXPECT_EQ(b.text->text, b.shows);  // the label's own text is the whole value
        const float width = b.text->GetComponent<engine::RectTransform>()->rect().width;
        // A box with no width would mean the layout had not reached this label, and the fit below
        // would say nothing about the real screen.
        ASSERT_GT(width, 0);
        // Repeats the fitting with the label's own font sizes, ellipsis setting and weight,
        // because the text field holds the full value and not what ends up on screen.
        const engine::Text::Fitted drawn = engine::Text::Fit(b.text->text, b.text->fontSize, b.text->minFontSize,
                                                             b.text->ellipsis, b.text->bold, width);
        EXPECT_LE(engine::Renderer::MeasureText(drawn.text, drawn.fontSize, 0, b.text->bold).x, width);
        // Either the whole value, smaller if need be, or a cut one that says so.
        if (drawn.text != b.shows) {
            // The ellipsis must be the last thing drawn. It takes 3 bytes in UTF-8, so in a 9-byte
            // result such as "坦克…" it has to start at byte 6.
            EXPECT_EQ(drawn.text.rfind("…"), drawn.text.size() - std::string("…").size()) << drawn.text;
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the part before the ellipsis is a true beginning of the full value.
            EXPECT_EQ(b.shows.rfind(drawn.text.substr(0, drawn.text.size() - std::string("…").size()), 0), 0u);
        }
    }
    // Without the fitting the name runs off the row (the case this guards).
    const float rowWidth = row->text_name->GetComponent<engine::RectTransform>()->rect().width;
    EXPECT_GT(engine::Renderer::MeasureText(longest, row->text_name->fontSize, 0, true).x, rowWidth);
}

// On every window shape, phones to a desktop window, the leaderboard shows at least three whole
// rows under its header, and the start button stays on screen.
TEST_F(HomeScreenTest, EveryWindowShapeShowsAtLeastThreeLeaderboardRows) {
    // The loop writes to the shared settings through Current(), so a copy is kept here and put
    // back after the last shape.
    const engine::ScreenSettings saved = engine::ScreenSettings::Current();
    struct Shape {
        const char* name;
        int w, h;
    } shapes[] = {{"9x16", 540, 960},    {"9x19_5", 540, 1170},           {"9x21", 540, 1260},
                  {"tablet", 810, 1080}, {"landscape 960x540", 960, 540}, {"landscape 1280x720", 1280, 720}};
    // Turns an object's local rectangle into screen coordinates by mapping two opposite corners.
    // The minimum and maximum are taken per axis because the mapping may flip one: corner heights
    // 100 and 40 become 40..100. Two corners are enough only while nothing is rotated.
    const auto screenRect = [](const engine::GameObject& go) {
        engine::Affine2 m;
        engine::Rect local;
        engine::RectTransform::Resolve(go.transform, m, local);
        const engine::Vector2 p = m.Apply(local.min()), q = m.Apply(local.max());
        return engine::Rect::MinMax(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        engine::ScreenSettings::Current().width = shape.w;
        engine::ScreenSettings::Current().height = shape.h;
        engine::Screen::SetOverride(engine::Vector2{float(shape.w), float(shape.h)});
        // The new size has to be laid out before any rectangle is read, or the numbers would
        // belong to the previous shape.
        engine::CanvasSystem::Current()->Layout();
        const engine::GameObject* view = engine::GameObject::Find("Canvas/SafeArea/Board/scroll_leaderboard");
        ASSERT_NE(view, nullptr);
        const engine::Rect shown = screenRect(*view);
        int whole = 0;
        const engine::Transform& list =
            engine::GameObject::Find("Canvas/SafeArea/Board/scroll_leaderboard/leaderboard")->transform;
        for (int i = 0; i < list.childCount(); ++i) {
            const engine::Rect row = screenRect(list.GetChild(i)->gameObject());
            // Counts a row only if it lies fully inside the view vertically, with half a pixel
            // allowed for rounding. In a view of 200..500, a row at 199.6..260 counts and one at
            // 450..510 does not.
            if (row.yMin() >= shown.yMin() - 0.5f && row.yMax() <= shown.yMax() + 0.5f) ++whole;
        }
        EXPECT_GE(whole, 3) << "view " << shown.yMin() << ".." << shown.yMax();
        const engine::Rect area = engine::Screen::interfaceArea();
        // The interface may not grow wider than a fixed multiple of the window height. On a wide
        // window it can therefore be narrower than the window, which is why the button's sides are
        // compared with this area and not with the window's edges.
        EXPECT_LE(area.width, shape.h * engine::Screen::kWidestInterface + 0.5f);
        const engine::Rect start = screenRect(*engine::GameObject::Find("Canvas/SafeArea/btn_start"));
        EXPECT_GE(start.yMin(), 0);
        EXPECT_GE(start.xMin(), area.xMin() - 0.5f);
        EXPECT_LE(start.xMax(), area.xMax() + 0.5f);
    }
    engine::Screen::SetOverride(std::nullopt);
    engine::ScreenSettings::Current() = saved;
}

TEST_F(HomeScreenTest, PickingAnAvatarMarksOneCellAndUpdatesCardAndEditorAtOnce) {
    Player().Avatar = 3;
    WindowPlayerInfo* editor = OpenEditor();
    Window_AvatarLoader* picker = OpenPicker(editor);
    ASSERT_NE(picker, nullptr);
    const auto avatars = PictureList::Avatars();
    const engine::Transform& content = picker->scroll_content->transform;
    ASSERT_EQ(content.childCount(), static_cast<int>(avatars.size()));
    // Returns every marked cell and not just the first, so a second mark left behind, or no mark
    // at all, fails the comparison too.
    auto marked = [&] {
        std::vector<int> out;
        for (int i = 0; i < content.childCount(); ++i)
            if (content.GetChild(i)->Find("img_selected")->gameObject().activeSelf()) out.push_back(i);
        return out;
    };
    EXPECT_EQ(marked(), std::vector<int>{3});  // opened on the player's avatar
    EXPECT_EQ(card->img_player->sprite, avatars[3]);

    // Cells follow the order of the avatar list, so pressing child 7 must store avatar 7. The card
    // and the editor are checked before the next frame, the file after it.
    content.GetChild(7)->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(marked(), std::vector<int>{7});
    EXPECT_EQ(Player().Avatar, 7);
    EXPECT_EQ(card->img_player->sprite, avatars[7]);
    EXPECT_EQ(editor->btn_profile->GetComponent<engine::Image>()->sprite, avatars[7]);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(SavedProfile()["Avatar"], 7);  // a profile edit reaches the file at the end of its frame
}

TEST_F(HomeScreenTest, GenderTogglesFollowThePlayerAndSwitchingOffMeansUnknown) {
    Player().Gender = Models::Gender::Female;
    WindowPlayerInfo* editor = OpenEditor();
    const auto toggles = editor->GenderToggles();
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    // Indexes count from 1 because 0 is kept for no toggle, so the second toggle gives 2 and a
    // null pointer gives 0.
    EXPECT_EQ(editor->GetToggleIndex(toggles[1]), 2);
    EXPECT_EQ(editor->GetToggleIndex(nullptr), 0);

    toggles[1]->SetIsOn(true);  // the group turns the first off, then the second on: last wins
    EXPECT_EQ(Player().Gender, Models::Gender::Male);
    // Switching off the toggle that is on leaves none selected. The group must allow that, and the
    // gender must not stay at its last value.
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(Player().Gender, Models::Gender::Unknown);
}

TEST_F(HomeScreenTest, ResetAsksFirstThenMakesTheProfileFreshOnScreenAndOnDiskKeepingTheOldAsABackup) {
    Player().AddBadge(12);
    Player().SetRank(+3);
    engine.Frame(1.0 / 60);  // earned progress reaches the file
    // Keeps the exact bytes, so that a cancelled reset can be shown to leave the file untouched
    // and the backup can be compared with the original.
    const std::string earned = ReadData("playerSave.bytes");
    ASSERT_EQ(SavedProfile()["Badge"], 12);
    // The editor stays open through the reset so that the test can check it afterwards along with
    // the card.
    OpenEditor();
    engine::GameObject* question = card->window_resetConfirm.get();
    ASSERT_NE(question, nullptr);

    card->btn_reset->onClick.Invoke();  // asks, and nothing is reset yet
    EXPECT_TRUE(question->activeInHierarchy());
    EXPECT_EQ(ReadData("playerSave.bytes"), earned);
    card->btn_resetCancel->onClick.Invoke();
    EXPECT_FALSE(question->activeInHierarchy());
    EXPECT_EQ(ReadData("playerSave.bytes"), earned);
    EXPECT_EQ(Player().Badge, 12);

    card->btn_reset->onClick.Invoke();
    card->btn_resetConfirm->onClick.Invoke();
    EXPECT_FALSE(question->activeInHierarchy());
    // One atomic write: the file goes from the old profile to the fresh one, never empty.
    EXPECT_EQ(ReadData("playerSave.bytes"), profile_test::kDefaultSave);
    std::vector<std::string> backups;
    // The name goes on after "reset-", so only its beginning is compared. Exactly one match is
    // expected: the question that was cancelled must not have left a backup of its own.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("playerSave.bytes.reset-", 0) == 0) backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(engine::FileIO::ReadAll(backups[0]), earned);
    // The card, the editor and the leaderboard show the fresh profile.
    EXPECT_EQ(Player().Badge, 0);
    EXPECT_EQ(card->text_badge->text, "0");
    EXPECT_EQ(card->text_rank->text, "青铜三");
    EXPECT_EQ(engine.FindObjectOfType<WindowPlayerInfo>()->text_uid->text, "p001");
    const auto rows = RowNames();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "p001, 玩家, 0"), rows.end());
    // A normal quit keeps the reset: the old profile is not written back.
    engine.Shutdown();
    EXPECT_EQ(ReadData("playerSave.bytes"), profile_test::kDefaultSave);
}

TEST_F(HomeScreenTest, StartLeadsIntoAStageOfThePlayersRank) {
    engine.FindObjectOfType<HomeButton>()->btn_start->onClick.Invoke();
    // The state changes within the click itself, while the scene is checked only after the next
    // frame.
    EXPECT_EQ(GameManager::Instance->State, GameState::StagePrepareUI);
    engine.Frame(1.0 / 60);
    EXPECT_NE(engine.activeSceneName(), "home");
    // Finding no leaderboard shows that the home scene's objects are gone and that the stage was
    // not simply loaded on top of them.
    EXPECT_EQ(engine.FindObjectOfType<SectionLeaderboard>(), nullptr);
    // Leaving the home screen stamps the leave time for the offline count.
    EXPECT_TRUE(engine::Prefs::HasKey("LogoutTime"));
}

TEST_F(HomeScreenTest, SettingsButtonOpensTheSettingsWindowWithTheQuitButton) {
    // The argument makes the search include inactive objects, which is needed because the window
    // starts switched off.
    auto* window = engine.FindObjectOfType<WindowUISetting>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gameObject().activeSelf());
    // The window hangs directly under the canvas, outside the SafeArea object that holds the card,
    // the board and the start button.
    EXPECT_EQ(window->transform().parent()->gameObject().name, "Canvas");
    engine.FindObjectOfType<HomeButton>()->btn_setting->onClick.Invoke();
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    // Opened from the home screen, the window offers to quit the application and hides the button
    // for leaving a level, as no stage is running.
    EXPECT_TRUE(window->btn_exitApp->gameObject().activeSelf());
    EXPECT_FALSE(window->btn_exitLevel->gameObject().activeSelf());
}

}  // namespace home_testing
