// Bad stage content: what --validate reports (file, path, problem), and what a stage with such
// content does at run time (one log line, the rest of the panel works).
#include "stage_ui/StagePanelsFixture.h"

#include "display/RankDisplay.h"
#include "platform/core/LoadReport.h"
#include "stage/LootBag.h"
#include "stage_ui/StagePrepareManager.h"
#include "stage_ui/UIMenuManager.h"

#include <algorithm>
#include <vector>

using namespace tankrank;

namespace stage_ui_testing {

class StageContent : public StagePanelsFixture {
protected:
    // Counts captured lines, not occurrences: a line holding the text twice still adds one. The
    // capture spans the whole test, so a count also covers scenes loaded earlier in it.
    [[nodiscard]] long LinesWith(std::string_view part) const {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [part](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

/// Runs one content check into `report`.
template <class T>
void Check(const T& checked, engine::LoadReport& report, const char* file, const char* location) {
    // The file and location only label the faults and load nothing. A table checked with an empty
    // location yields paths such as "/pictures", while a component's own path leads the names of
    // its fields.
    engine::ValidationContext ctx(report, file, location);
    checked.Validate(ctx);
}

std::vector<std::string> Faults(const engine::LoadReport& report) {
    std::vector<std::string> out;
    for (const auto& i : report.Issues()) out.push_back(i.ToString());
    return out;
}

// The faults are compared as text with an empty list, so a failure prints each problem instead of
// a bare count.
TEST_F(StageContent, ShippedStageContentIsClean) {
    engine::LoadReport report;
    auto* tmpl = engine::AssetDatabase::LoadTemplate("templates/stage_canvas.json");
    ASSERT_NE(tmpl, nullptr);
    Check(*tmpl->GetComponent<UIMenuManager>(), report, "templates/stage_canvas.json", "/Canvas/UIMenuManager");
    Check(*engine::AssetDatabase::Load<RankDisplay>("data/ranks/rank_display.json"), report,
          "data/ranks/rank_display.json", "");
    EXPECT_EQ(Faults(report), std::vector<std::string>{});
}

TEST_F(StageContent, APrepareWithoutCountdownOrLootAndShortRankTablesAreRefusedWithFileAndPath) {
    // A prepare panel template that lost its "text_cd" label and its LootBag.
    auto* tmpl = engine::AssetDatabase::LoadTemplate("templates/panel_prepare.json");
    ASSERT_NE(tmpl, nullptr);
    engine::Destroy(tmpl->GetComponent<LootBag>());
    // The label keeps its Text and loses only its name, so the check has to fail on the lookup by
    // name.
    for (auto* t : tmpl->GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().name == "text_cd") t->gameObject().name = "text_countdown";
    auto* menu = engine::AssetDatabase::LoadTemplate("templates/stage_canvas.json")->GetComponent<UIMenuManager>();
    // The menu now points at the damaged panel, so the missing LootBag is reported twice: under
    // the menu's field and by the panel's own check.
    menu->_stagePreparePanel = tmpl;

    // Working on a copy leaves the loaded table whole. Dropping one name leaves 19 of 20, and the
    // pictures are cut to 18, so the two messages carry different counts.
    RankDisplay shortTable = *engine::AssetDatabase::Load<RankDisplay>("data/ranks/rank_display.json");
    shortTable.names.pop_back();
    shortTable.pictures.resize(18);

    engine::LoadReport report;
    Check(*menu, report, "scenes/stage_x.json", "/Canvas/UIMenuManager");
    Check(*tmpl->GetComponent<StagePrepareManager>(), report, "templates/panel_prepare.json",
          "/PanelPrepare/StagePrepareManager");
    Check(shortTable, report, "data/ranks/rank_display.json", "");
    const auto faults = Faults(report);
    // Each expected line must be present, but order is free and further faults do not fail the
    // test.
    for (const char* expected :
         {"scenes/stage_x.json: /Canvas/UIMenuManager/_stagePreparePanel: the prepare panel carries no LootBag for its "
          "advert reward",
          "scenes/stage_x.json: /Canvas/UIMenuManager/_stagePreparePanel: no object named \"text_cd\" with a Text for "
          "the countdown",
          "templates/panel_prepare.json: /PanelPrepare/StagePrepareManager: the prepare panel carries no LootBag for "
          "its advert reward",
          "data/ranks/rank_display.json: /pictures: 18 entries, one per rank needed (20)",
          "data/ranks/rank_display.json: /names: 19 entries, one per rank needed (20)"})
        EXPECT_NE(std::find(faults.begin(), faults.end(), expected), faults.end()) << expected;
}

TEST_F(StageContent, AtRunTimeAMissingCountdownLabelIsLoggedOnceAndPlayStillStarts) {
    // LoadSceneNow is called directly because the fixture's Load would also run a frame, and the
    // panel would start before the label is renamed.
    ASSERT_TRUE(engine.LoadSceneNow("stage_empty"));
    At("Canvas/PanelPrepare/Card/Countdown/text_cd")->name = "text_countdown";
    engine::Destroy(At("Canvas/PanelPrepare")->GetComponent<LootBag>());
    // Long enough for the prepare countdown to run out, so the missing label is met over many
    // frames yet may log only one line.
    engine.RunSeconds(3.2);
    EXPECT_EQ(Flow().State, GameState::StageInProgress);
    EXPECT_EQ(LinesWith("no object named \"text_cd\""), 1);

    ASSERT_TRUE(engine.LoadSceneNow("stage_empty"));
    engine::Destroy(At("Canvas/PanelPrepare")->GetComponent<LootBag>());
    Broadcast(GameState::StagePrepareUI, 0);  // as the next stage is entered
    engine.Frame(1.0 / 60);
    Click("Canvas/PanelPrepare/Card/btn_ads");
    EXPECT_EQ(Flow().State, GameState::StageInProgress);
    // The first half also ran without a LootBag, so a total of one shows that the countdown alone
    // logs nothing about it and the press does.
    EXPECT_EQ(LinesWith("no LootBag"), 1);
}

}  // namespace stage_ui_testing
