#include "profile/PlayerSave.h"

#include "platform/core/Log.h"
#include "profile/Player.h"

#include <algorithm>
#include <limits>

PlayerSave::PlayerSave(const Models::Player& player)
    : Uid(player.Uid),
      Name(player.Name && player.Name->empty() ? player.Uid : player.Name),
      Nationality(player.Nationality),
      Badge(player.Badge),
      Rank(player.Rank),
      Gender(player.Gender),
      Avatar(player.Avatar) {}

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

bool ReadText(const engine::Json& obj, const char* key, std::optional<std::string>& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out.reset();
        return true;
    }
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const engine::Json& obj, const char* key, std::int32_t& out) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        out = 0;
        return true;
    }
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

}  // namespace

std::optional<PlayerSave> PlayerSave::FromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    PlayerSave s;
    std::int32_t rank = 0, gender = 0;
    if (!ReadText(j, "Uid", s.Uid) || !ReadText(j, "Name", s.Name) || !ReadText(j, "Nationality", s.Nationality) ||
        !ReadInt(j, "Badge", s.Badge) || !ReadInt(j, "Rank", rank) || !ReadInt(j, "Gender", gender) ||
        !ReadInt(j, "Avatar", s.Avatar))
        return std::nullopt;
    s.Rank = static_cast<Models::Rank>(rank);
    s.Gender = static_cast<Models::Gender>(gender);
    return s;
}

std::optional<PlayerSave> PlayerSave::FromJsonText(std::string_view text) {
    // Without exceptions: malformed text (invalid UTF-8 included) gives a discarded value.
    engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return FromJson(j);
}

bool PlayerSave::BringIntoRange(std::string_view source) {
    bool unchanged = true;
    if (!Models::IsDefined(Rank)) {
        const auto n = static_cast<std::int32_t>(Rank);
        const auto clamped = std::clamp(n, static_cast<std::int32_t>(Models::kLowestRank),
                                        static_cast<std::int32_t>(Models::kHighestRank));
        Rank = static_cast<Models::Rank>(clamped);
        engine::Log::Warning("{}: Rank {} is outside 0-19; loaded as {}", source, n, Models::ToString(Rank));
        unchanged = false;
    }
    if (!Models::IsDefined(Gender)) {
        engine::Log::Warning("{}: Gender {} is outside 0-2; loaded as Unknown", source,
                             static_cast<std::int32_t>(Gender));
        Gender = Models::Gender::Unknown;
        unchanged = false;
    }
    return unchanged;
}
