#include "autoplay/AimPlanner.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShellRadius = 0.12f;
/// Part of a tank's drawn box that surely belongs to its body.
constexpr float kBodyShare = 0.8f;
/// Extra room kept around animals.
constexpr float kAnimalRoom = 0.25f;
constexpr float kStep = 1.0f / 120.0f;  ///< seconds per step of the simulated flight

bool Inside(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 half) {
    return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
}

}  // namespace

AimChoice AimPlanner::Evaluate(const AimSample& sample, const std::vector<TrackedThing>& things, const Shot& shot) {
    AimChoice c;
    c.angle = sample.angle;
    c.score = -1;
    if (sample.points.size() < 2) return c;
    // The path the shot flies: the whole line for a rebounding shot, else up to its first bend.
    std::vector<engine::Vector2> path(sample.points.begin(),
                                      shot.rebounds ? sample.points.end() : sample.points.begin() + 2);
    const engine::Vector2 start = path.front();
    float travelled = 0;
    for (size_t seg = 0; seg + 1 < path.size(); ++seg) {
        const engine::Vector2 a = path[seg], b = path[seg + 1];
        const float length = (b - a).magnitude();
        if (length <= 1e-4f) continue;
        const engine::Vector2 dir = (b - a) / length;
        const float stepLength = shot.speed * kStep;
        const bool lastSegment = seg + 2 == path.size();
        for (float s = 0;; s += stepLength) {
            const bool end = s >= length;
            if (end) s = length;
            const engine::Vector2 p = a + dir * s;
            const float t = shot.delay + (travelled + s) / shot.speed;
            for (const auto& th : things) {
                if (th.tag == "Player") continue;
                const engine::Vector2 at = th.position + th.velocity * t;
                if (th.tag == "Animal") {
                    const engine::Vector2 room = th.halfSize + engine::Vector2(kShellRadius + kAnimalRoom, kShellRadius + kAnimalRoom);
                    if (Inside(p, at, room)) return c.score = -100, c;
                    continue;
                }
                // The line ends on a thing's outline: there the whole drawn box counts.
                const float share = end && lastSegment ? 1.0f : kBodyShare;
                const engine::Vector2 body = th.halfSize * share + engine::Vector2(kShellRadius, kShellRadius);
                // Things met close to the turret are the turret's own surroundings only when
                // the line starts inside them.
                if ((p - start).magnitude() < 0.3f && Inside(start, at, body)) continue;
                if (!Inside(p, at, body)) continue;
                if (th.tag != "Enemy") return c.score = -1, c;
                // A hit: the closer to the middle of the tank, the surer.
                const engine::Vector2 off = p - at;
                const float centred = 1.0f - std::min(1.0f, std::max(std::fabs(off.x) / body.x, std::fabs(off.y) / body.y));
                c.bounces = int(seg);
                c.flightSeconds = t;
                c.score = 10.0f + 10.0f * centred - 2.0f * float(seg) - 0.2f * t;
                return c;
            }
            if (end) break;
        }
        travelled += length;
    }
    (void)start;
    return c;
}

std::optional<AimChoice> AimPlanner::Best(const std::vector<AimSample>& samples, const std::vector<TrackedThing>& things,
                                          const Shot& shot) {
    std::optional<AimChoice> best;
    for (const auto& s : samples) {
        AimChoice c = Evaluate(s, things, shot);
        if (c.score <= 0) continue;
        if (!best || c.score > best->score) best = c;
    }
    return best;
}
