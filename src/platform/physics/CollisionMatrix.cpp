/*
 * Builds the table of which layers touch: one 32-bit row per layer, with bit b of row a telling
 * whether a and b collide. Load fills all rows with a single default and then applies the listed
 * pairs through Set, which writes both rows of a pair so that the table stays symmetric.
 * FromProject starts from a matrix where everything collides and loads the project's entry only if
 * there is one.
 */
#include "platform/physics/CollisionMatrix.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/data/ProjectSettings.h"

#include <string>

namespace engine {
namespace {

void ApplyPairs(CollisionMatrix& m, const nlohmann::ordered_json& j, const char* key, bool collide) {
    if (!j.contains(key)) return;
    const auto& list = j[key];
    if (!list.is_array()) {
        Log::Error("project.json: /collisionMatrix/{}: expected a list of layer pairs", key);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& pair = list[i];
        // Anything but a two-element list gives -1, so malformed pairs and unknown layers end in
        // the same error branch.
        int a = pair.is_array() && pair.size() == 2 ? ProjectSettings::LayerOf(pair[0]) : -1;
        int b = pair.is_array() && pair.size() == 2 ? ProjectSettings::LayerOf(pair[1]) : -1;
        if (a < 0 || b < 0) {
            Log::Error("project.json: /collisionMatrix/{}/{}: expected a pair of known layers, found {}", key, i,
                       pair.dump());
            continue;
        }
        m.Set(a, b, collide);
    }
}

}  // namespace

void CollisionMatrix::Load(const Json& j) {
    masks_.fill(0xffffffffu);
    if (j.is_null()) return;
    if (!j.is_object()) {
        Log::Error("project.json: /collisionMatrix: expected an object, every layer pair collides");
        return;
    }
    if (j.contains("default")) {
        // A default that isn't a bool leaves the all-ones fill from above in place.
        if (j["default"].is_boolean()) masks_.fill(j["default"].get<bool>() ? 0xffffffffu : 0u);
        else Log::Error("project.json: /collisionMatrix/default: expected a bool");
    }
    // The last write wins: a pair in both lists ends up ignored.
    ApplyPairs(*this, j, "collide", true);
    ApplyPairs(*this, j, "ignore", false);
}

CollisionMatrix CollisionMatrix::FromProject() {
    CollisionMatrix m;
    const auto& raw = ProjectSettings::Get().raw;
    if (raw.contains("collisionMatrix")) m.Load(raw["collisionMatrix"]);
    return m;
}

void CollisionMatrix::Set(int a, int b, bool collide) {
    // The cast turns -1 into 4294967295, so one comparison rejects both ends and keeps the shifts
    // below 32.
    if (unsigned(a) > 31 || unsigned(b) > 31) return;
    if (collide) {
        // Set(3, 5, true) sets bit 5 of row 3 and bit 3 of row 5.
        masks_[size_t(a)] |= 1u << unsigned(b);
        masks_[size_t(b)] |= 1u << unsigned(a);
    } else {
        masks_[size_t(a)] &= ~(1u << unsigned(b));
        masks_[size_t(b)] &= ~(1u << unsigned(a));
    }
}

}  // namespace engine
