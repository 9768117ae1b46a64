#pragma once
// The profile record: the human player (one instance, owned by the game world and shared by
// reference with every screen) and every computer-made rival. Changes to the standing go through
// AddBadge and SetRank; neither saves anything.
#include "platform/core/Event.h"
#include "profile/Gender.h"
#include "profile/IPlayer.h"
#include "profile/Rank.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tankrank {

class PlayerSave;

namespace Models {

class Player : public IPlayer {
public:
    Player() = default;
    /// All seven values, stored unchanged.
    Player(std::optional<std::string> uid, std::optional<std::string> name, std::optional<std::string> nationality,
           std::int32_t badge, Models::Rank rank, Models::Gender gender, std::int32_t avatar);
    /// Copies the stored form unchanged.
    explicit Player(const PlayerSave& save);

    /// Texts may be absent (a save file that lacks them, or holds null).
    std::optional<std::string> Uid;
    std::optional<std::string> Name;
    std::optional<std::string> Nationality;
    std::int32_t Badge = 0;  ///< no bounds; may become negative
    Models::Rank Rank = Models::Rank::BronzeLow;
    Models::Gender Gender = Models::Gender::Unknown;
    std::int32_t Avatar = 0;  ///< index into the avatar pictures

    /// Raised by SetRank when a step actually moves a rank (rank numbers before and after); the
    /// rank-change window listens.
    static inline engine::Event<int, int> RankChanged;

    [[nodiscard]] Models::Rank GetRank() const override { return Rank; }
    [[nodiscard]] std::int32_t GetBadge() const override { return Badge; }

    /// The stored form (an empty Name is stored as the Uid).
    [[nodiscard]] PlayerSave ToSave() const;

    /// Adds a signed number of badges (0 does nothing) and logs the new total.
    void AddBadge(int badge);
    /// Moves the rank by a signed step, clamped to the ladder; when the rank moved, logs it and
    /// opens the rank-change window (after the new rank is stored).
    void SetRank(int rank);
};

}  // namespace Models

}  // namespace tankrank
