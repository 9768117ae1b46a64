/*
 * Converts a profile between the live Player, this record and JSON. Saving goes from a Player
 * through the constructor to ToJsonText; loading goes from FromJsonText through FromJson, and
 * BringIntoRange has to run before ToModel if the enumerations are to be valid, because neither
 * the parsing nor the copying checks their numbers. Reading is all or nothing: one member of the
 * wrong type refuses the whole record, while a missing one takes its empty value.
 */
#include "profile/PlayerSave.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/io/JsonReader.h"
#include "profile/Player.h"

#include <algorithm>

namespace tankrank {

PlayerSave::PlayerSave(const Models::Player& player)
    : Uid(player.Uid),
      Name(player.Name && player.Name->empty() ? player.Uid : player.Name),
      Nationality(player.Nationality),
      Badge(player.Badge),
      Rank(player.Rank),
      Gender(player.Gender),
      Avatar(player.Avatar) {}

bool PlayerSave::Describes(const Models::Player& player) const {
    // Must follow the same empty-name rule as the constructor, or a player with an empty Name and
    // a different Uid would never match its saved record. Both branches are lvalues of one type,
    // so the reference binds to the member itself and no string is copied.
    const std::optional<std::string>& name = player.Name && player.Name->empty() ? player.Uid : player.Name;
    return Uid == player.Uid && Name == name && Nationality == player.Nationality && Badge == player.Badge &&
           Rank == player.Rank && Gender == player.Gender && Avatar == player.Avatar;
}

Models::Player PlayerSave::ToModel() const { return Models::Player(*this); }

engine::Json PlayerSave::ToJson() const {
    auto text = [](const std::optional<std::string>& s) { return s ? engine::Json(*s) : engine::Json(nullptr); };
    engine::Json j = engine::Json::object();
    j["Uid"] = text(Uid);
    j["Name"] = text(Name);
    j["Nationality"] = text(Nationality);
    j["Badge"] = Badge;
    j["Rank"] = static_cast<std::int32_t>(Rank);
    j["Gender"] = static_cast<std::int32_t>(Gender);
    j["Avatar"] = Avatar;
    return j;
}

std::string PlayerSave::ToJsonText() const {
    return ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

namespace {

// False is returned only for a value that is neither text nor null, and out then keeps its old
// value.
bool ReadText(const engine::Json& obj, const char* key, std::optional<std::string>& out, std::string& fault) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_string()) {
        fault = fmt::format("/{}: expected a text or null, got {}", key, engine::JsonReader::Describe(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const engine::Json& obj, const char* key, std::int32_t& out, std::string& fault) {
    auto it = obj.find(key);
    // Only a missing member becomes 0; a null goes on to Int32 like any other value.
    if (it == obj.end()) {
        out = 0;
        return true;
    }
    std::string why;
    std::optional<std::int32_t> v = engine::JsonReader::Int32(*it, why);
    if (!v) {
        fault = fmt::format("/{}: {}", key, why);
        return false;
    }
    out = *v;
    return true;
}

}  // namespace

std::optional<PlayerSave> PlayerSave::FromJson(const engine::Json& j, std::string* fault) {
    std::string why;
    // Captures why by reference, so it hands over whatever the failing step wrote.
    auto refuse = [&] {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    if (!j.is_object()) {
        why = "expected an object, got " + engine::JsonReader::Describe(j);
        return refuse();
    }
    PlayerSave s;
    std::int32_t rank = 0, gender = 0;
    // The chain stops at the first failing member, so why holds that fault and later members are
    // not read.
    if (!ReadText(j, "Uid", s.Uid, why) || !ReadText(j, "Name", s.Name, why) ||
        !ReadText(j, "Nationality", s.Nationality, why) || !ReadInt(j, "Badge", s.Badge, why) ||
        !ReadInt(j, "Rank", rank, why) || !ReadInt(j, "Gender", gender, why) || !ReadInt(j, "Avatar", s.Avatar, why))
        return refuse();
    // The numbers are cast unchecked: a stored Rank of 25 is still 25 in the returned record.
    s.Rank = static_cast<Models::Rank>(rank);
    s.Gender = static_cast<Models::Gender>(gender);
    return s;
}

std::optional<PlayerSave> PlayerSave::FromJsonText(std::string_view text, std::string* fault) {
    engine::JsonReader::Result parsed = engine::JsonReader::Parse(text);
    if (!parsed.ok()) {
        if (fault) *fault = std::move(parsed.fault);
        return std::nullopt;
    }
    return FromJson(parsed.value, fault);
}

bool PlayerSave::BringIntoRange(std::string_view source) {
    bool unchanged = true;
    if (!Models::IsDefined(Rank)) {
        const auto n = static_cast<std::int32_t>(Rank);
        // 25 becomes 19 and -3 becomes 0, while n keeps the old number for the log.
        const auto clamped = std::clamp(n, static_cast<std::int32_t>(Models::kLowestRank),
                                        static_cast<std::int32_t>(Models::kHighestRank));
        Rank = static_cast<Models::Rank>(clamped);
        engine::Log::Warning("{}: Rank {} is outside 0-19; loaded as {}", source, n, Models::ToString(Rank));
        unchanged = false;
    }
    if (!Models::IsDefined(Gender)) {
        // Logged before the assignment, which overwrites the number being reported.
        engine::Log::Warning("{}: Gender {} is outside 0-2; loaded as Unknown", source,
                             static_cast<std::int32_t>(Gender));
        Gender = Models::Gender::Unknown;
        unchanged = false;
    }
    return unchanged;
}

}  // namespace tankrank
