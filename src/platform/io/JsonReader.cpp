#include "platform/io/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// The keys of one open object, to refuse a key given twice, at a cost that grows with the number
/// of members n, not n^2. A small object is scanned (no memory at all). From kScan members on,
/// a flat hash table of member indices answers at once while it stays small enough to sit in the
/// processor's cache; an object that outgrows it (kTable members, only ever a file made to be
/// large) only notes each key's hash, and is checked once when it closes, by sorting the hashes.
class KeySet {
public:
    /// False when `key` already names a member; otherwise notes it as the member appended next.
    /// In a very large object repeats are left to RepeatedMember.
    bool Insert(const Json::object_t& members, const std::string& key) {
        const std::size_t n = members.size();
        if (n < kScan) {
            for (const auto& member : members)
                if (member.first == key) return false;
            return true;
        }
        if (hashes_.empty()) {
            hashes_.reserve(2 * n);
            for (const auto& member : members) hashes_.push_back(Hash(member.first));
        }
        const std::uint64_t h = Hash(key);
        if (n >= kTable) {
            if (!slots_.empty()) slots_ = {};
            hashes_.push_back(h);
            return true;
        }
        if (slots_.size() < (n + 1) + (n + 1) / 2) Rebuild(std::max<std::size_t>(4 * kScan, 2 * (n + 1)));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) {
                slots_[i] = Slot(h, n);
                hashes_.push_back(h);
                return true;
            }
            const std::size_t member = std::size_t(slot & kIndexBits) - 1;
            if ((slot & ~kIndexBits) == (h & ~kIndexBits) && Key(members, member) == key) return false;
        }
    }

    /// For an object whose repeats were left to the end: the first member (in file order) whose key
    /// an earlier member has, or nothing.
    [[nodiscard]] std::optional<std::size_t> RepeatedMember(const Json::object_t& members) const {
        if (members.size() <= kTable) return std::nullopt;  // every key was checked as it came
        std::vector<std::pair<std::uint64_t, std::uint32_t>> order(hashes_.size());
        for (std::size_t m = 0; m < hashes_.size(); ++m) order[m] = {hashes_[m], std::uint32_t(m)};
        std::sort(order.begin(), order.end());
        std::optional<std::size_t> first;
        for (std::size_t i = 0; i < order.size();) {
            std::size_t run = i + 1;
            while (run < order.size() && order[run].first == order[i].first) ++run;
            for (std::size_t a = i + 1; a < run; ++a)  // equal hashes: compare the keys (file order within a run)
                for (std::size_t b = i; b < a; ++b)
                    if (Key(members, order[a].second) == Key(members, order[b].second) &&
                        (!first || order[a].second < *first))
                        first = order[a].second;
            i = run;
        }
        return first;
    }

private:
    static constexpr std::size_t kScan = 16;
    static constexpr std::size_t kTable = 1u << 16;  ///< a table of up to 2^17 slots: 1 MiB
    /// A slot holds the member's index + 1 in its low half and the high half of its key's hash,
    /// so that most mismatches are seen without reading the member.
    static constexpr std::uint64_t kIndexBits = 0xffffffffu;
    static std::uint64_t Slot(std::uint64_t hash, std::size_t member) {
        return (hash & ~kIndexBits) | (std::uint64_t(member) + 1);
    }
    static std::uint64_t Hash(const std::string& key) { return std::hash<std::string>{}(key); }
    static const std::string& Key(const Json::object_t& members, std::size_t m) {
        return (members.begin() + std::ptrdiff_t(m))->first;
    }
    /// A table of at least `size` slots (a power of two), holding every member noted so far.
    void Rebuild(std::size_t size) {
        std::size_t pow2 = 1;
        while (pow2 < size) pow2 <<= 1;
        slots_.assign(pow2, 0);
        const std::size_t mask = pow2 - 1;
        for (std::size_t m = 0; m < hashes_.size(); ++m) {
            std::size_t i = hashes_[m] & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = Slot(hashes_[m], m);
        }
    }
    std::vector<std::uint64_t> slots_;   ///< 0: empty; else see Slot
    std::vector<std::uint64_t> hashes_;  ///< of member i, once the object has kScan members
};

/// Builds the document like nlohmann's own DOM parser, and stops at the first duplicate key or
/// at a container one level too deep. Pointers on the stack stay valid: a container only grows
/// after the child being built in it is finished.
// NOLINTNEXTLINE(bugprone-exception-escape): its implicit members only move JSON values and strings.
class StrictBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::string fault;

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool v) override { return Add(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Add(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Add(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Add(v) != nullptr; }
    bool string(string_t& v) override { return Add(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Appended without a lookup: ordered_json finds a key by walking every member before it,
        // which made reading an object of n members take n^2 steps. Repeats are found through the
        // object's KeySet instead.
        auto& members = stack_.back()->get_ref<Json::object_t&>();
        if (!keys_.back().Insert(members, k)) {
            fault = fmt::format("{}{}: key '{}' appears twice", Pointer(false), JsonReader::PointerSegment(k), k);
            return false;
        }
        members.emplace_back(std::move(k), nullptr);
        member_ = &members.back().second;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string why = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> the part after "]".
        if (auto close = why.find("] "); why.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            why.erase(0, close + 2);
        fault = fmt::format("at byte {}: {}", position, why);
        return false;
    }

private:
    template <class V>
    Json* Add(V&& v) {
        if (stack_.empty()) {
            root = Json(std::forward<V>(v));
            return &root;
        }
        Json* top = stack_.back();
        if (top->is_array()) {
            top->push_back(Json(std::forward<V>(v)));
            return &top->back();
        }
        *member_ = Json(std::forward<V>(v));
        return member_;
    }
    bool Open(Json empty) {
        Json* made = Add(std::move(empty));
        if (stack_.size() >= std::size_t(JsonReader::MaxDepth)) {
            fault = fmt::format("{}: nested deeper than {}", Pointer(true), JsonReader::MaxDepth);
            return false;
        }
        stack_.push_back(made);
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        if (stack_.back()->is_object()) {
            const auto& members = stack_.back()->get_ref<const Json::object_t&>();
            if (std::optional<std::size_t> m = keys_.back().RepeatedMember(members)) {
                const std::string& k = (members.begin() + std::ptrdiff_t(*m))->first;
                fault = fmt::format("{}{}: key '{}' appears twice", Pointer(false), JsonReader::PointerSegment(k), k);
                return false;
            }
        }
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }
    /// The pointer of the innermost open container; with `withLastChild`, of its newest child.
    [[nodiscard]] std::string Pointer(bool withLastChild) const {
        std::string out;
        const std::size_t n = stack_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 == n && !withLastChild) break;
            const Json& c = *stack_[i];
            if (c.empty()) break;
            if (c.is_array()) out += "/" + std::to_string(c.size() - 1);
            else out += JsonReader::PointerSegment(std::prev(c.end()).key());
        }
        return out;
    }

    std::vector<Json*> stack_;
    std::vector<KeySet> keys_;  ///< per open container (unused for arrays)
    Json* member_ = nullptr;
};

}  // namespace

JsonReader::Result JsonReader::Parse(std::string_view text) {
    StrictBuilder b;
    Result r;
    bool ok = false;
    try {
        // sax_parse is strict by default: text left over after the value is a parse error too.
        ok = Json::sax_parse(text.begin(), text.end(), &b);
    } catch (const std::exception& ex) {  // the SAX interface reports through parse_error; belt and braces
        b.fault = ex.what();
    }
    if (!ok || !b.fault.empty()) {
        // ok() looks only at the fault, so a refusal must carry one. The half-built root is not
        // handed out.
        r.fault = b.fault.empty() ? "not valid JSON" : std::move(b.fault);
        r.value = Json(Json::value_t::discarded);
        return r;
    }
    r.value = std::move(b.root);
    return r;
}

std::optional<std::int64_t> JsonReader::WholeNumber(const Json& value, std::int64_t lo, std::int64_t hi,
                                                    std::string& fault) {
    auto outside = [&] {
        fault = fmt::format("got {}, outside {}..{}", Describe(value), lo, hi);
        return std::nullopt;
    };
    // is_number_integer is also true for unsigned values, so these are taken first; reading them
    // as int64 would wrap above 2^63-1.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // A negative hi would become a huge unsigned number, so it is tested first. Once v <= hi
        // holds, v fits the signed type for the comparison with lo.
        if (hi < 0 || v > std::uint64_t(hi)) return outside();
        if (std::int64_t(v) < lo) return outside();
        return std::int64_t(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return outside();
        return v;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Infinity equals its own trunc, hence isfinite. 5.5 stops here because trunc gives 5;
        // 1e18 is whole and goes on to the range check.
        if (!std::isfinite(d) || d != std::trunc(d)) {
            fault = "expected an integer, got " + Describe(value);
            return std::nullopt;
        }
        // Compared as doubles first: converting an out-of-range double to an integer is undefined.
        if (d < double(lo) || d > double(hi)) return outside();
        const auto v = static_cast<std::int64_t>(d);
        if (v < lo || v > hi) return outside();
        return v;
    }
    fault = "expected an integer, got " + Describe(value);
    return std::nullopt;
}

std::optional<std::int32_t> JsonReader::Int32(const Json& value, std::string& fault) {
    auto v =
        WholeNumber(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), fault);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// Escapes in a single pass, so the '~' that an escape adds is not escaped again: "a/b~c" becomes
// "/a~1b~0c".
std::string JsonReader::PointerSegment(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string JsonReader::Describe(const Json& value) {
    if (value.is_discarded()) return "nothing";
    // dump throws on invalid UTF-8 by default; replacing the bad bytes keeps a message about a
    // value from failing itself.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kMax = 40;
    if (text.size() > kMax) {
        text.resize(kMax);
        text += "...";
    }
    return text;
}

}  // namespace engine
