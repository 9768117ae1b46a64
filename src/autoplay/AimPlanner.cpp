#include "autoplay/AimPlanner.h"

#include <algorithm>
#include <cmath>

namespace tankrank {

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
    // The path the shot flies: the whole line for a rebounding shot (and on along the rebound
    // guide when the line was drawn for another shot), else up to its first bend.
    std::vector<engine::Vector2> path(sample.points.begin(),
                                      shot.rebounds ? sample.points.end() : sample.points.begin() + 2);
    if (shot.rebounds && sample.guide.size() >= 2)
        path.insert(path.end(), sample.guide.begin() + 1, sample.guide.end());
    if (shot.tanksOnly || shot.piercing) {
        const engine::Vector2 d = path[1] - path[0];
        path[1] = path[0] + d / std::max(1e-4f, d.magnitude()) * shot.range;
    }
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
                if (th.tag == "Player" || (shot.tanksOnly && th.tag != "Enemy") ||
                    (shot.piercing && th.tag != "Enemy" && th.tag != "Animal"))
                    continue;
                const engine::Vector2 at = th.position + th.velocity * t;
                if (th.tag == "Animal") {
                    const engine::Vector2 room =
                        th.halfSize + engine::Vector2(kShellRadius + kAnimalRoom, kShellRadius + kAnimalRoom);
                    if (Inside(p, at, room)) return c.score = -100, c;
                    continue;
                }
                // The line ends on a thing's outline: there the whole drawn box counts.
                const float share = end && lastSegment && !shot.tanksOnly && !shot.piercing ? 1.0f : kBodyShare;
                const engine::Vector2 body = th.halfSize * share + engine::Vector2(kShellRadius, kShellRadius);
                // Things met close to the turret are the turret's own surroundings only when
                // the line starts inside them.
                if ((p - start).magnitude() < 0.3f && Inside(start, at, body)) continue;
                if (!Inside(p, at, body)) continue;
                // The closer to the middle of the thing, the surer.
                const engine::Vector2 off = p - at;
                const float centred =
                    1.0f - std::min(1.0f, std::max(std::fabs(off.x) / body.x, std::fabs(off.y) / body.y));
                c.met = th.tag;
                c.metAt = at;
                c.centred = centred;
                if (th.tag != "Enemy") return c.score = -1, c;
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

std::optional<AimChoice> AimPlanner::Best(const std::vector<AimSample>& samples,
                                          const std::vector<TrackedThing>& things, const Shot& shot) {
    // The middle of the widest run of neighbouring directions that all hit: a shell is wider
    // than the line and the rebound off a real wall is not exact, so the middle is the safe aim.
    std::vector<AimChoice> scored;
    scored.reserve(samples.size());
    for (const auto& s : samples) scored.push_back(Evaluate(s, things, shot));
    // Stable: samples of the same direction keep the order they were taken in, so every standard
    // library (the browser build's too) picks the same aim from them.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const AimChoice& x, const AimChoice& y) { return x.angle < y.angle; });
    std::optional<AimChoice> best;
    float bestWidth = -1, bestScore = 0;
    for (size_t i = 0; i < scored.size();) {
        if (scored[i].score <= 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < scored.size() && scored[j + 1].score > 0 && scored[j + 1].angle - scored[j].angle < 3.5f) ++j;
        const float width = scored[j].angle - scored[i].angle;
        const AimChoice& middle = scored[(i + j) / 2];
        float top = 0;
        for (size_t k = i; k <= j; ++k) top = std::max(top, scored[k].score);
        if (width > bestWidth + 0.01f || (std::fabs(width - bestWidth) <= 0.01f && top > bestScore)) {
            bestWidth = width;
            bestScore = top;
            best = middle;
            if (best->score <= 0) best->score = top;
        }
        i = j + 1;
    }
    return best;
}

std::optional<AimChoice> AimPlanner::BestOn(const std::vector<AimSample>& samples,
                                            const std::vector<TrackedThing>& things, const Shot& shot,
                                            const std::string& tag, float nearTankRadius) {
    std::optional<AimChoice> best;
    for (const auto& s : samples) {
        AimChoice c = Evaluate(s, things, shot);
        if (c.met != tag || c.score <= -100) continue;
        if (nearTankRadius > 0) {
            bool near = false;
            for (const auto& th : things)
                near = near || (th.tag == "Enemy" && (th.position - c.metAt).magnitude() <= nearTankRadius);
            if (!near) continue;
        }
        c.score = 1 + c.centred;
        if (!best || c.score > best->score) best = c;
    }
    return best;
}

}  // namespace tankrank
