/*
 * Matches each frame's watched sprites to the previous frame's tracks by tag and nearest centre,
 * then derives velocity from a track's oldest and newest samples. Observe rebuilds the whole track
 * list, so Things reflects only the latest call.
 */
#include "autoplay/MotionTracker.h"

#include <limits>

namespace tankrank {

namespace {

/// Kinds of things that matter for a shot; everything else (walls, ground, bullets) is scenery.
bool Watched(const std::string& tag) {
    return tag == "Enemy" || tag == "Animal" || tag == "RewardBox" || tag == "Barrel" || tag == "Loot" ||
           tag == "Player";
}

constexpr double kHistorySeconds = 0.5;
/// Farthest a thing moves between two frames and still counts as the same thing.
constexpr float kMatchDistance = 0.6f;

}  // namespace

void MotionTracker::Observe(const std::vector<engine::SeenSprite>& sprites, double seconds) {
    std::vector<Track> next;
    std::vector<bool> used(tracks_.size(), false);
    for (const auto& s : sprites) {
        if (!Watched(s.tag)) continue;
        const engine::Vector2 c = s.center();
        int best = -1;
        float bestDistance = kMatchDistance;
        for (size_t i = 0; i < tracks_.size(); ++i) {
            // Claimed tracks are skipped because their contents have been moved out; sprites
            // choose in list order, so an earlier one can take a later one's nearest track.
            if (used[i] || tracks_[i].tag != s.tag || tracks_[i].history.empty()) continue;
            float d = (tracks_[i].history.back().position - c).magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = int(i);
            }
        }
        Track t;
        if (best >= 0) {
            used[size_t(best)] = true;
            t = std::move(tracks_[size_t(best)]);
        }
        t.tag = s.tag;
        t.halfSize = (s.max - s.min) * 0.5f;
        // Trimming after this keeps at least two samples, so a long gap between frames still
        // leaves a span to measure.
        t.history.push_back({seconds, c});
        while (t.history.size() > 2 && seconds - t.history.front().seconds > kHistorySeconds) t.history.pop_front();
        next.push_back(std::move(t));
    }
    // Unmatched tracks are dropped here, so a thing unseen for one frame restarts its history.
    tracks_ = std::move(next);
}

std::vector<TrackedThing> MotionTracker::Things() const {
    std::vector<TrackedThing> out;
    for (const auto& t : tracks_) {
        TrackedThing th;
        th.tag = t.tag;
        th.halfSize = t.halfSize;
        th.position = t.history.back().position;
        const Sample& first = t.history.front();
        const double span = t.history.back().seconds - first.seconds;
        // Shorter spans, zero included, keep the default velocity; 1 unit over 0.5 s gives 2 units
        // per second.
        if (span >= 0.15) th.velocity = (th.position - first.position) / float(span);
        out.push_back(th);
    }
    return out;
}

}  // namespace tankrank
