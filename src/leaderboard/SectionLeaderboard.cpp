/*
 * Keeps the rivals in memory, moves their rank and badges by random steps, and rebuilds the rows
 * from them and the player. npcPlayerList is the shared state: Load fills it, the progression
 * steps change it, UpdateData writes it out and GenerateLeaderBoard reads it. Steps run from two
 * places, a one-off coroutine that catches up on offline periods and a repeating timer. Both
 * change the list first, then store it and rebuild the rows, so the store is given the same values
 * that are shown.
 */
#include "leaderboard/SectionLeaderboard.h"

#include "leaderboard/NPCDataReader.h"
#include "leaderboard/Prefab_NPC.h"
#include "leaderboard/SectionPlayerRank.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/data/TextAsset.h"
#include "platform/io/Prefs.h"
#include "platform/io/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "profile/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(SectionLeaderboard)

void SectionLeaderboard::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("npcsData", npcsData);
    r.Field("npcLeaderboard", npcLeaderboard);
    r.Field("leaderboard", leaderboard);
    r.Field("scroll_leaderboard", scroll_leaderboard);
    r.Field("maxNPCs", maxNPCs);
    r.Field("interval", interval);
    r.Operation("Load", &SectionLeaderboard::Load);
    r.Operation("GenerateLeaderBoard", &SectionLeaderboard::GenerateLeaderBoard);
    r.Operation("UpdateData", &SectionLeaderboard::UpdateData);
    r.Operation("NPCPlayerDataRenew", &SectionLeaderboard::NPCPlayerDataRenew);
    r.Operation("UpdateNpcPlayerData", &SectionLeaderboard::UpdateNpcPlayerData);
    r.Operation("UpdateLeaderboard", &SectionLeaderboard::UpdateLeaderboard);
    r.Operation("ScrollToTargetRank", &SectionLeaderboard::ScrollToTargetRank);
}

void SectionLeaderboard::Validate(engine::ValidationContext& ctx) const {
    if (!npcsData) ctx.Problem("npcsData", "no roster reader");
    if (!npcLeaderboard || !npcLeaderboard->GetComponent<Prefab_NPC>())
        ctx.Problem("npcLeaderboard", "the row has no Prefab_NPC");
    if (!leaderboard) ctx.Problem("leaderboard", "no row container");
    if (interval <= 0) ctx.Problem("interval", "must be above 0 seconds");
    if (maxNPCs < 0) ctx.Problem("maxNPCs", "must not be negative");
    if (npcsData && npcsData->npcDataFile) {
        // The pool counts empty lines too, so passing this check does not promise maxNPCs rivals.
        // The max keeps a negative setting from becoming a huge size_t and being reported a second
        // time here.
        const size_t pool = NPCDataReader::PoolOf(npcsData->npcDataFile->text).size();
        if (static_cast<size_t>(std::max(maxNPCs, 0)) > pool)
            ctx.Problem("maxNPCs", fmt::format("{} draws from a roster of {} lines", maxNPCs, pool));
    }
}

// Load must come first because the first build reads the list it fills. The coroutine waits a
// second before its steps, so the rows show the loaded values until then.
void SectionLeaderboard::Start() {
    Load();
    GenerateLeaderBoard();
    StartCoroutine(DelayUpdateLeaderBoard());
    UpdateLeaderboard();
}

void SectionLeaderboard::Load() {
    if (!npcsData) {
        engine::Log::Warning("The leaderboard has no roster reader: no rivals are shown");
        return;
    }
    // A stored empty list still counts as a store and leaves the board without rivals; a new
    // roster is drawn only when the reader returns nothing.
    if (std::optional<std::vector<Models::Player>> stored = npcsData->LoadNPCData()) {
        npcPlayerList = std::move(*stored);
        return;
    }
    npcsData->ReadNPCDataFromCSV(maxNPCs);
    // This is a copy: later steps change npcPlayerList, while the reader keeps the rivals as they
    // were drawn.
    npcPlayerList = npcsData->npcPlayerDictionary;
    UpdateData();
}

void SectionLeaderboard::UpdateData() {
    if (npcsData) npcsData->SaveNPCJson(npcPlayerList);
}

int SectionLeaderboard::RowCount() const {
    if (!leaderboard) return 0;
    int rows = 0;
    const engine::Transform& t = leaderboard->transform;
    // Right after a rebuild the old rows are still children, so counting them would roughly double
    // the total.
    for (int i = 0; i < t.childCount(); ++i) rows += t.GetChild(i)->gameObject().destroyPending() ? 0 : 1;
    return rows;
}

void SectionLeaderboard::GenerateLeaderBoard() {
    if (!leaderboard || !npcLeaderboard) return;
    engine::Transform& container = leaderboard->transform;
    // Removal waits for the end of the frame, so childCount does not shrink during the loop and
    // the forward index skips no row.
    for (int i = 0; i < container.childCount(); ++i) {
        engine::GameObject& row = container.GetChild(i)->gameObject();
        row.SetActive(false);  // out of the layout at once; removed at the end of the frame
        engine::Destroy(&row);
    }

    Models::Player* player = Game::World() ? Game::World()->Player() : nullptr;
    // The entries point into npcPlayerList, which must not grow, shrink or be replaced until the
    // rows are filled. The player goes in first, which is what lets the stable sort keep the
    // player above equal rivals.
    std::vector<const Models::Player*> entries;
    entries.reserve(npcPlayerList.size() + 1);
    if (player) entries.push_back(player);
    for (const Models::Player& rival : npcPlayerList) entries.push_back(&rival);
    // Rank decides before badges: rank 6 with 0 badges stands above rank 5 with 90.
    std::stable_sort(entries.begin(), entries.end(), [](const Models::Player* a, const Models::Player* b) {
        if (a->Rank != b->Rank) return a->Rank > b->Rank;
        return a->Badge > b->Badge;
    });

    for (size_t i = 0; i < entries.size(); ++i) {
        const Models::Player& e = *entries[i];
        const int position = static_cast<int>(i) + 1;
        const std::string name = e.Name.value_or("");
        const std::string shown = name.empty() ? e.Uid.value_or("") : name;
        engine::GameObject* row = engine::Instantiate(*npcLeaderboard, &container);
        row->name = fmt::format("{}, {}, {}", e.Uid.value_or(""), name, e.Badge);
        if (auto* cells = row->GetComponent<Prefab_NPC>()) {
            cells->SetName(shown);
            cells->SetNation(e.Nationality.value_or(""));
            cells->SetRank(static_cast<int>(e.Rank));
            cells->SetIcon(e.Avatar);
            cells->SetBadge(e.Badge);
            cells->SetGender(static_cast<int>(e.Gender));
            cells->SetRankPos(position);
        }
        if (player && e.Uid == player->Uid) {
            if (auto* background = row->GetComponent<engine::Image>())
                background->color =
                    engine::Color(kPlayerRowColor[0], kPlayerRowColor[1], kPlayerRowColor[2], kPlayerRowColor[3]);
            // The panel is optional and gets its position from this loop, so it is refreshed on
            // each rebuild that finds the player.
            if (SectionPlayerRank* panel = SectionPlayerRank::SPRankInstance.get()) {
                const std::string playerName = player->Name.value_or("");
                panel->SetPlayerRankComp(position, playerName.empty() ? player->Uid.value_or("") : playerName,
                                         player->Avatar, static_cast<int>(player->Gender),
                                         player->Nationality.value_or(""), static_cast<int>(player->Rank),
                                         player->Badge);
            }
        }
    }
}

// The upper bound of Range is exclusive, so a is 0 or 1 and half of the steps change nothing. Both
// numbers are drawn even when a is 0, which keeps the use of the random source at a fixed count
// per rival. At the highest rank, +1 is clamped back to it.
int SectionLeaderboard::UpdateRank(int rank) {
    const float r = engine::Random::value();
    const int a = engine::Random::Range(0, 2);
    const int step = r < 0.5f ? a : -a;
    const long long next = static_cast<long long>(rank) + step;
    return static_cast<int>(
        std::clamp<long long>(next, static_cast<int>(Models::kLowestRank), static_cast<int>(Models::kHighestRank)));
}

int SectionLeaderboard::UpdateBadge(int badge) {
    const float r = engine::Random::value();
    const int b = engine::Random::Range(1, 4);
    // The sum is made in 64 bits because adding 3 to the largest int would overflow before the
    // clamp could act. Totals may go below zero: 2 with a step of -3 gives -1.
    const long long next = static_cast<long long>(badge) + (r < 0.5f ? b : -b);
    return static_cast<int>(
        std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Changes memory only; callers store and rebuild afterwards, which lets many steps share one
// write.
void SectionLeaderboard::NPCPlayerDataRenew() {
    for (Models::Player& rival : npcPlayerList) {
        rival.Rank = static_cast<Models::Rank>(UpdateRank(static_cast<int>(rival.Rank)));
        rival.Badge = UpdateBadge(rival.Badge);
    }
}

void SectionLeaderboard::UpdateNpcPlayerData() {
    NPCPlayerDataRenew();
    UpdateData();
    GenerateLeaderBoard();
}

void SectionLeaderboard::UpdateLeaderboard() {
    if (interval <= 0) {
        engine::Log::Warning("The leaderboard interval {} is not above 0 seconds: rivals progress only offline",
                             interval);
        return;
    }
    // The method is named by a string, so the compiler will not notice if it is renamed and this
    // text is not.
    InvokeRepeating("UpdateNpcPlayerData", interval, interval);
}

engine::Routine SectionLeaderboard::DelayUpdateLeaderBoard() {
    co_await engine::WaitForSeconds{1};
    // The count is read after the wait, so a value set during that second is included. 20000 is
    // cut to 17520 steps; zero or a negative count runs none, yet the list is still stored and the
    // rows rebuilt.
    const int count = std::min(engine::Prefs::GetInt("Count", 0), kMaxOfflineSteps);
    for (int i = 0; i < count; ++i) NPCPlayerDataRenew();
    UpdateData();
    GenerateLeaderBoard();
}

float SectionLeaderboard::ScrollPositionFor(int targetRank, int rows) {
    if (rows <= 0) return 1;
    // Position 5 of 20 rows gives 0.75 and position 20 gives 0, the bottom. A target beyond the
    // last row, such as 30 of 20, would give -0.5 and is clamped to 0.
    return std::clamp(1.0f - static_cast<float>(targetRank) / static_cast<float>(rows), 0.0f, 1.0f);
}

void SectionLeaderboard::ScrollToTargetRank(int targetRank) {
    if (scroll_leaderboard)
        scroll_leaderboard->SetVerticalNormalizedPosition(ScrollPositionFor(targetRank, RowCount()));
}

}  // namespace tankrank
