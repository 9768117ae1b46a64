/*
 * Converts a profile to and from its stored form and changes its standing in memory. The two
 * mutators store the new value first and then log it; a rank move also raises RankChanged, so a
 * handler that reads the player already finds the new rank. The save follows later, when
 * Game::LateUpdate sees that the stored form differs.
 */
#include "profile/Player.h"

#include "platform/core/Log.h"
#include "profile/PlayerSave.h"

#include <algorithm>

namespace tankrank {

namespace Models {

Player::Player(std::optional<std::string> uid, std::optional<std::string> name, std::optional<std::string> nationality,
               std::int32_t badge, Models::Rank rank, Models::Gender gender, std::int32_t avatar)
    : Uid(std::move(uid)),
      Name(std::move(name)),
      Nationality(std::move(nationality)),
      Badge(badge),
      Rank(rank),
      Gender(gender),
      Avatar(avatar) {}

Player::Player(const PlayerSave& s) : Player(s.Uid, s.Name, s.Nationality, s.Badge, s.Rank, s.Gender, s.Avatar) {}

PlayerSave Player::ToSave() const { return PlayerSave(*this); }

void Player::AddBadge(int badge) {
    if (badge == 0) return;
    const std::int32_t previous = Badge;
    // Plain 32-bit addition: the total has no bounds, and wrapping is what the stored type does.
    Badge = static_cast<std::int32_t>(static_cast<std::uint32_t>(previous) + static_cast<std::uint32_t>(badge));
    engine::Log::Info("Badge [{}] added to [{}], total: {}", badge, previous, Badge);
}

void Player::SetRank(int rank) {
    const Models::Rank previousRank = Rank;
    // The sum is taken in 64 bits so that an extreme step cannot overflow before the clamp:
    // GoldLow (6) plus 2147483647 becomes 19.
    const std::int64_t lo = static_cast<std::int32_t>(kLowestRank);
    const std::int64_t hi = static_cast<std::int32_t>(kHighestRank);
    const std::int64_t moved =
        std::clamp<std::int64_t>(std::int64_t(static_cast<std::int32_t>(previousRank)) + rank, lo, hi);
    const auto afterRank = static_cast<Models::Rank>(moved);
    Rank = afterRank;
    const int before = static_cast<int>(previousRank);
    const int after = static_cast<int>(afterRank);
    // Compares the stored ranks, not the requested step: +5 from MasterHigh (17) reports 17 to 19,
    // while +1 at GrandMaster changes nothing and stays silent.
    if (after < before) {
        engine::Log::Info("Player down level from [{}] to [{}]", ToString(previousRank), ToString(afterRank));
        RankChanged.Invoke(before, after);
    } else if (after > before) {
        engine::Log::Info("Player level up from [{}] to [{}]", ToString(previousRank), ToString(afterRank));
        RankChanged.Invoke(before, after);
    }
}

}  // namespace Models

}  // namespace tankrank
