#pragma once
// The home screen's leaderboard: the player among the rivals, ordered by rank then badges (a
// stable sort, so the player stands above every equal rival and equal rivals keep their store
// order), with the player's row tinted and the player's own panel filled.
//
// Timeline of one visit: at start the stored rivals (or a freshly drawn roster) are shown; one
// second later one progression step per offline period ("Count" in the preference store) is
// applied, stored and shown; then one step every `interval` seconds while the section exists.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "profile/Player.h"

#include <vector>

namespace engine {
class ScrollRect;
}

namespace tankrank {

class NPCDataReader;

class SectionLeaderboard : public engine::Component {
    ENGINE_COMPONENT(SectionLeaderboard, engine::Component)
public:
    /// Colour of the player's own row.
    static constexpr float kPlayerRowColor[4] = {0, 1, 1, 1};
    /// At most this many offline steps are applied (a year of 30-minute periods): a clock set far
    /// ahead must not stall the screen.
    static constexpr int kMaxOfflineSteps = 365 * 48;

    engine::Ref<NPCDataReader> npcsData;
    /// The row copied for every entry: a Prefab_NPC and a background image on its root.
    engine::Ref<engine::GameObject> npcLeaderboard;
    /// The parent of the rows, in list order.
    engine::Ref<engine::GameObject> leaderboard;
    engine::Ref<engine::ScrollRect> scroll_leaderboard;
    /// Roster draws when a new roster is made.
    int maxNPCs = 0;
    /// Seconds between two progression steps while the section is open.
    float interval = 1800;
    /// The rivals, in store order.
    std::vector<Models::Player> npcPlayerList;

    /// The stored rivals, or a new roster (written at once) when there are none.
    void Load();
    /// Rebuilds every row from the player and the rivals.
    void GenerateLeaderBoard();
    /// Writes the rivals to the store.
    void UpdateData();
    /// One progression step for every rival (draws from the shared random source: rank r, rank a,
    /// badge r, badge b per rival).
    void NPCPlayerDataRenew();
    /// Rank plus a random step of −1, 0 or +1 (about a quarter each way), kept within the ladder.
    [[nodiscard]] int UpdateRank(int rank);
    /// Badge total plus or minus 1-3, unbounded (saturating at the 32-bit range).
    [[nodiscard]] int UpdateBadge(int badge);
    /// One step, then store and rebuild.
    void UpdateNpcPlayerData();
    /// Schedules UpdateNpcPlayerData every `interval` seconds, the first after one interval.
    void UpdateLeaderboard();
    /// After one second: the offline steps, then store and rebuild.
    engine::Routine DelayUpdateLeaderBoard();
    /// Scrolls so that position `targetRank` comes into view (1 = top).
    void ScrollToTargetRank(int targetRank);
    /// 1 − targetRank ÷ rows in 32-bit floating point, clamped to 0..1; 1 (the top) without rows.
    [[nodiscard]] static float ScrollPositionFor(int targetRank, int rows);
    /// The rows under `leaderboard` (rows of a previous build that await removal do not count).
    [[nodiscard]] int RowCount() const;

    void Start() override;
    void Validate(engine::ValidationContext& ctx) const override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace tankrank
