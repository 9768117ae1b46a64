/*
 * Checks the bar of ammunition buttons: which entry is selected, which definition the turret gets,
 * and what the buttons and the picture show. The fixture builds a button template, an empty bar
 * and four definitions named A to D. A test then calls Start with its entries, after which the
 * manager creates the buttons in the first frame. List changes show at once, while the corrected
 * selection and the new buttons are checked after one or two more frames.
 */
#include "support/UiFixture.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"
#include "turret/SpawnButtonManager.h"

#include <string>
#include <vector>

namespace turret_testing {

class AmmunitionBar : public engine::testing::UiFixture {
protected:
    AmmunitionBar() {
        canvas = MakeCanvas();
        // Button template, kept aside (inactive objects are not hit; copies are activated below).
        engine::GameObject* btn = MakePanel(canvas, "BulletButton", {0, -2000}, {100, 100});
        btn->AddComponent<engine::Button>();
        MakeRect(btn, "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject().AddComponent<engine::Text>();
        MakePanel(btn, "img_bullet", {0, 0}, {60, 60});
        // The marker is as large as the button and lies over it, so it must not catch the taps
        // meant for the button.
        MakePanel(btn, "img_selected", {0, 0}, {100, 100})->GetComponent<engine::Image>()->raycastTarget = false;
        parent = &MakeRect(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100})->gameObject();
        npc = MakePanel(canvas, "img_bulletNPC", {0, 500}, {100, 100})->GetComponent<engine::Image>();

        bar = engine::GameObject::Create("SpawnButtonManager")->AddComponent<SpawnButtonManager>();
        bar->_prefabBtn = btn;
        bar->_prefabParent = parent;
        bar->img_bulletNPC = npc;
        // The test and the manager share this object, so the tests can read the chosen definition
        // straight from it.
        bar->_turretData = turret = std::make_shared<TurretData>();
        for (const char* n : {"A", "B", "C", "D"}) {
            auto d = std::make_shared<BulletData>();
            d->bulletName = n;
            defs.push_back(d);
        }
    }
    // Entries are positions in `defs`, so {0, 2} would give A and C. List and selection must be
    // filled in before the frame, because the buttons are built from them there; changes to a
    // definition also belong before this call.
    void Start(std::vector<int> entries, int selected = 0) {
        for (int i : entries) bar->_bulletData.push_back(defs[size_t(i)]);
        bar->SelectedIndex = selected;
        engine.Frame(1.0 / 60);
        // Lay the buttons out side by side so that each can be tapped.
        Relayout();
    }
    void Relayout() {
        for (int i = 0; i < parent->transform.childCount(); ++i) {
            auto* rt = parent->transform.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
            // Buttons are 100 wide and set 110 apart, which leaves gaps of 10: their centres lie
            // at -250, -140, -30 and so on.
            rt->anchoredPosition = {-250.f + 110.f * float(i), 0};
        }
    }
    std::string Names() const {
        std::string s;
        for (auto& d : bar->_bulletData) s += d->bulletName;
        return s;
    }
    std::vector<bool> Markers() const {
        std::vector<bool> m;
        // Buttons replaced by a rebuild can still be children while they wait to be destroyed.
        // Skipping them keeps one marker per current entry.
        for (engine::Transform* c : parent->transform.children())
            if (!c->gameObject().destroyPending()) m.push_back(c->Find("img_selected")->gameObject().activeSelf());
        return m;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* parent = nullptr;
    engine::Image* npc = nullptr;
    SpawnButtonManager* bar = nullptr;
    std::shared_ptr<TurretData> turret;
    std::vector<std::shared_ptr<BulletData>> defs;
};

TEST_F(AmmunitionBar, RemovingTheLastEntryMovesTheSelectionBackNextFrame) {
    Start({0, 1, 2}, 2);
    EXPECT_EQ(turret->bulletData, defs[2]);
    bar->Remove();
    EXPECT_EQ(Names(), "AB");
    // Index 2 no longer exists in a list of two, and this frame moves it to 1 and hands B to the
    // turret. The markers are read one frame later.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(bar->SelectedIndex, 1);
    EXPECT_EQ(turret->bulletData, defs[1]);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true}));
}

TEST_F(AmmunitionBar, RemovingAMiddleEntrySelectsTheOneAfterIt) {
    Start({0, 1, 2}, 1);
    bar->Remove();
    EXPECT_EQ(Names(), "AC");
    engine.Frame(1.0 / 60);
    // The index stays the same, but C has moved into its place, so the turret must still be given
    // a new definition.
    EXPECT_EQ(bar->SelectedIndex, 1);
    EXPECT_EQ(turret->bulletData, defs[2]);
}

TEST_F(AmmunitionBar, TheFirstEntryIsNeverRemoved) {
    Start({0});
    // With the selection at index 0 the call changes nothing: the entry, its button and the
    // turret's definition all stay.
    bar->Remove();
    engine.RunFrames(2);
    EXPECT_EQ(Names(), "A");
    EXPECT_EQ(bar->SelectedIndex, 0);
    EXPECT_EQ(turret->bulletData, defs[0]);
    EXPECT_EQ(parent->transform.childCount(), 1);
}

TEST_F(AmmunitionBar, AddingKeepsTheSelectionAndAddsAButton) {
    Start({0, 1}, 1);
    bar->AddToList(defs[3]);
    engine.RunFrames(2);
    EXPECT_EQ(Names(), "ABD");
    // After two frames the replaced buttons are gone as well, so the plain child count equals the
    // number of entries.
    EXPECT_EQ(parent->transform.childCount(), 3);
    EXPECT_EQ(bar->SelectedIndex, 1);
    EXPECT_EQ(turret->bulletData, defs[1]);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false}));
    // The new entry is appended, so its button is the last one, and its label shows the
    // definition's name.
    auto* label = parent->transform.GetChild(2)->gameObject().GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label->text, "D");
}

TEST_F(AmmunitionBar, TappingTheThirdButtonSelectsItsEntry) {
    Start({0, 1, 2});
    auto* third = parent->transform.GetChild(2)->gameObject().GetComponent<engine::RectTransform>();
    // Start moved the buttons after its frame, so their screen positions must be computed again
    // before the centre is read; otherwise the tap could miss.
    engine::CanvasSystem::Current()->Layout();
    const engine::Vector2 at = third->ScreenCenter();
    events().PointerDown(at);
    events().PointerUp(at);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(bar->SelectedIndex, 2);
    EXPECT_EQ(turret->bulletData, defs[2]);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true}));
}

TEST_F(AmmunitionBar, SelectionShowsThePictureOnlyWhenTheEntryHasOne) {
    defs[1]->bullet_npc = engine::Sprite::Solid(4, 4, {255, 0, 0, 255});
    Start({0, 1});
    EXPECT_FALSE(npc->gameObject().activeSelf());
    // The change shows within the call, without a frame in between.
    bar->ChangeBulletData(1);
    EXPECT_TRUE(npc->gameObject().activeSelf());
    EXPECT_EQ(npc->sprite, defs[1]->bullet_npc);
    bar->ChangeBulletData(0);
    EXPECT_FALSE(npc->gameObject().activeSelf());
    // Going back to an entry without a picture also clears the sprite, so the earlier picture is
    // not left behind in the hidden image.
    EXPECT_EQ(npc->sprite, nullptr);
}

}  // namespace turret_testing
