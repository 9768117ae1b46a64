#pragma once
// The stored form of a profile: the save file's one object and each entry of the rival store.
// JSON members in this order: Uid, Name, Nationality (text or null), Badge, Rank, Gender, Avatar
// (integers; enumerations as their numbers).
#include "platform/core/JsonFwd.h"
#include "profile/Gender.h"
#include "profile/Rank.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tankrank {

namespace Models {
class Player;
}

class PlayerSave {
public:
    /// Texts absent, numbers 0 (what a JSON object without members reads as).
    PlayerSave() = default;
    /// Copies the profile; an exactly empty Name is replaced by the Uid (an absent one stays absent).
    explicit PlayerSave(const Models::Player& player);

    std::optional<std::string> Uid;
    std::optional<std::string> Name;
    std::optional<std::string> Nationality;
    std::int32_t Badge = 0;
    Models::Rank Rank = Models::Rank::BronzeLow;
    Models::Gender Gender = Models::Gender::Unknown;
    std::int32_t Avatar = 0;

    friend bool operator==(const PlayerSave&, const PlayerSave&) = default;
    /// True when this is what PlayerSave(player) would hold; compares in place, copying nothing
    /// (the game asks it every frame to decide whether the profile needs saving).
    [[nodiscard]] bool Describes(const Models::Player& player) const;

    /// A new profile with the seven values unchanged.
    [[nodiscard]] Models::Player ToModel() const;

    /// The JSON object, members in the stored order, absent texts as null.
    [[nodiscard]] engine::Json ToJson() const;
    /// Compact JSON text, UTF-8 with non-ASCII text written as itself (invalid bytes are replaced,
    /// never thrown on).
    [[nodiscard]] std::string ToJsonText() const;
    /// Reads a record from a JSON value: members in any order, unknown members ignored, missing
    /// members absent or 0, a whole number written as 5.0 read as 5. Nothing when the value is not
    /// an object or a member has the wrong type (a text that is not a string or null, a number that
    /// is not a whole 32-bit integer); the first such fault goes to `*fault` ("/Badge: expected an
    /// integer, got 5.5").
    [[nodiscard]] static std::optional<PlayerSave> FromJson(const engine::Json& j, std::string* fault = nullptr);
    /// Parses JSON text strictly (see engine::JsonReader: no duplicate keys, bounded nesting; never
    /// throws); nothing for null, malformed text or a record FromJson refuses, with the fault.
    [[nodiscard]] static std::optional<PlayerSave> FromJsonText(std::string_view text, std::string* fault = nullptr);

    /// Brings a Rank outside the ladder (clamped) and a Gender outside the enumeration (Unknown) into
    /// range, logging each change with `source` (the file it came from). True when nothing changed.
    bool BringIntoRange(std::string_view source);
};

}  // namespace tankrank
