#include "autoplay/AutoplayBot.h"

#include "platform/app/ScreenView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tankrank {

namespace {

using engine::GameObject;
using engine::ScreenView;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
constexpr int kSweepSteps = 120;  ///< 3 degrees apart, all round
/// How far the finger moves from the knob's centre on a 960-pixel-high screen (more on a taller
/// one, as a finger does): well beyond the joystick's cancel zone around the press.
constexpr float kDragPixels = 80;
constexpr int kSettleFrames = 90;                        ///< longest wait for a moving tank to line up
constexpr int kMaxSweepsWithoutShot = 3;                 ///< then fire at the nearest tank anyway
constexpr int64_t kStuckFrames = int64_t{60} * 240;      ///< four minutes with nothing happening
constexpr int64_t kFirstStageFrames = int64_t{60} * 30;  ///< waiting for the first stage to appear
constexpr int kPressesWithoutStage = 5;     ///< presses of start or next that open no stage before the bot gives up
constexpr int kFramesToOverPanel = 60 * 8;  ///< counters say over, but no result panel
constexpr float kBarrelReach = 2.5f;        ///< a barrel this close to a tank is worth a shot
constexpr int64_t kSteadyFrames = 6;        ///< a button stands still this long before a tap

/// What the bot makes of an ammunition button's label (as a player learns the bar): shells that
/// rebound from walls, shells that touch tanks only, and plain shells.
AutoplayBot::AmmoKind KindOfLabel(const std::string& label) {
    auto has = [&](const char* part) { return label.find(part) != std::string::npos; };
    if (has("反弹") || has("Bounce")) return AutoplayBot::AmmoKind::Rebound;
    if (has("猎车") || has("Hunter")) return AutoplayBot::AmmoKind::TanksOnly;
    if (has("穿甲") || has("Pierce")) return AutoplayBot::AmmoKind::Piercing;
    if (has("爆破") || has("Blast")) return AutoplayBot::AmmoKind::Blast;
    if (has("普通") || has("Shell")) return AutoplayBot::AmmoKind::Plain;
    return AutoplayBot::AmmoKind::Other;
}

float AngleOf(Vector2 v) { return std::atan2(v.y, v.x) * 180.0f / kPi; }

float AngleDifference(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

int ParseInt(const std::string& s, int fallback) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        return v;
    } catch (...) { return fallback; }
}

}  // namespace

void AutoplayBot::Install() {
    engine::Autoplay::RegisterPlayer(
        [](const engine::AutoplaySettings& s) { return std::make_unique<AutoplayBot>(s); });
}

AutoplayBot::AutoplayBot(const engine::AutoplaySettings& settings)
    : settings_(settings), rng_(settings.seed * 2654435761u + 0x9e3779b9u) {}

uint32_t AutoplayBot::Draw() {
    // xorshift32: small, fast and the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

// ---- reading the screen ----------------------------------------------------------------------

std::vector<AutoplayBot::AmmoButton> AutoplayBot::AmmoButtons() const {
    std::vector<AmmoButton> out;
    GameObject* bar = ScreenView::Shown("AmmoBar");
    GameObject* row = bar ? ScreenView::Shown("Buttons", bar) : nullptr;
    if (!row) return out;
    for (GameObject* b : ScreenView::ShownChildren(*row)) {
        AmmoButton a;
        a.button = b;
        a.label = ScreenView::TextOf(*b);
        a.selected = ScreenView::Shown("img_selected", b) != nullptr;
        out.push_back(a);
    }
    return out;
}

std::optional<AimSample> AutoplayBot::ReadAimLine() const {
    // The aim line is the drawn line that starts at the player's turret.
    std::optional<Vector2> turret;
    for (const auto& s : ScreenView::Sprites())
        if (s.tag == "Player") turret = s.center();
    if (!turret) return std::nullopt;
    std::optional<AimSample> best;
    float bestDistance = 1.2f;
    for (auto& line : ScreenView::Lines()) {
        float d = (line.front() - *turret).magnitude();
        if (d >= bestDistance || (line[1] - line[0]).magnitude() < 1e-3f) continue;
        bestDistance = d;
        AimSample s;
        s.angle = AngleOf(line[1] - line[0]);
        s.points = std::move(line);
        best = std::move(s);
    }
    // The rebound guide, if one shows, starts where the aim line ends.
    if (best)
        for (auto& line : ScreenView::Lines())
            if (line != best->points && (line.front() - best->points.back()).magnitude() < 1e-3f)
                best->guide = std::move(line);
    return best;
}

std::string AutoplayBot::CounterText(const char* counter) const {
    GameObject* bar = ScreenView::Shown("TopUI");
    GameObject* c = bar ? ScreenView::Shown(counter, bar) : nullptr;
    return c ? ScreenView::TextOf(*c) : std::string();
}

int AutoplayBot::CounterValue(const char* counter, int fallback) const {
    return ParseInt(CounterText(counter), fallback);
}

int AutoplayBot::StarsOnClearPanel(GameObject& panel) const {
    // Filled star pictures shown on the clear panel; the counters tell when the panel has none.
    int shown = 0;
    std::vector<GameObject*> stack{&panel};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (GameObject* c : ScreenView::ShownChildren(*g)) {
            std::string n = c->name;
            std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
            std::string parent = g->name;
            std::transform(parent.begin(), parent.end(), parent.begin(),
                           [](unsigned char ch) { return char(std::tolower(ch)); });
            const bool star = n.find("star") != std::string::npos || parent.find("star") != std::string::npos;
            if (star && n.find("fill") != std::string::npos) ++shown;
            stack.push_back(c);
        }
    }
    return shown;
}

// ---- touching ---------------------------------------------------------------------------------

bool AutoplayBot::Tap(GameObject* element, int coolDownFrames) {
    if (!element) return false;
    auto at = ScreenView::TapPoint(*element);
    if (!at) return false;
    // A finger waits for a button that is still growing or sliding in to stand still.
    if (steadyTarget_.get() != element || (*at - steadyPoint_).magnitude() > 0.5f) {
        steadyTarget_ = element;
        steadyPoint_ = *at;
        steadySince_ = frame_;
        return false;
    }
    if (frame_ - steadySince_ < kSteadyFrames) return false;
    steadyTarget_ = nullptr;
    ScreenView::Press(*at);
    pendingRelease_ = *at;
    coolDown_ = coolDownFrames;
    lastProgressFrame_ = frame_;
    return true;
}

Vector2 AutoplayBot::KnobTarget(float degrees) const {
    const float r = degrees * kPi / 180.0f;
    const float drag = kDragPixels * std::max(1.f, float(engine::Screen::height()) / 960.f);
    return knobCentre_ + Vector2(std::cos(r), std::sin(r)) * drag;
}

// ---- the stage record ---------------------------------------------------------------------------

bool AutoplayBot::StageRefused(const char* button) {
    // The button was pressed and no stage came: the game refused it (it says so in a toast), or
    // ignores the press. Pressing on would go on for ever.
    const std::string toast = ScreenView::ToastText();
    const bool refused = stagePresses_ > 0 && !toast.empty() && toast != toastAtPress_;
    if (!refused && stagePresses_ < kPressesWithoutStage) return false;
    const std::string why = refused ? fmt::format("pressing \"{}\" opened no stage (the game says: {})", button, toast)
                                    : fmt::format("pressing \"{}\" {} times opened no stage", button, stagePresses_);
    std::printf("autoplay: %s on scene '%s'; stopping\n", why.c_str(), ScreenView::SceneName().c_str());
    std::fflush(stdout);
    stuck_ = true;
    return true;
}

void AutoplayBot::PressForStage(GameObject* button) {
    const std::string toast = ScreenView::ToastText();
    if (!Tap(button, 30)) return;
    ++stagePresses_;
    toastAtPress_ = toast;
}

void AutoplayBot::OpenStage(const std::string& rank) {
    stagePresses_ = 0;
    StageRecord r;
    r.number = int(records_.size()) + 1;
    r.scene = ScreenView::SceneName();
    r.rankBefore = rank.empty() ? "?" : rank;
    r.rankAfter = "?";
    current_ = r;
    stageStartFrame_ = frame_;
    lastProgressFrame_ = frame_;
    initialAnimals_ = -1;
    countersEndFrame_ = -1;
    wantKind_ = AmmoKind::Plain;
    aim_ = Aim::Idle;
    samples_.clear();
    tracker_.Clear();
}

void AutoplayBot::CloseStage(const std::string& result, int stars) {
    if (!current_) return;
    if (aim_ == Aim::Sweep || aim_ == Aim::Settle) ScreenView::Release(KnobTarget(chosenAngle_));
    aim_ = Aim::Idle;
    current_->result = result;
    current_->stars = stars;
    current_->seconds = double(frame_ - stageStartFrame_) / 60.0;
    records_.push_back(*current_);
    current_.reset();
    lastProgressFrame_ = frame_;
    prepareHandled_ = false;
    if (int(records_.size()) >= settings_.stages) awaitingRankAfter_ = true;
}

// ---- the frame --------------------------------------------------------------------------------

bool AutoplayBot::BeforeFrame() {
    ++frame_;
    if (done_) return false;
    if (secondFingerRelease_) {
        ScreenView::Release(*secondFingerRelease_, 1);
        secondFingerRelease_.reset();
    }
    if (pendingRelease_) {
        ScreenView::Release(*pendingRelease_);
        pendingRelease_.reset();
        return true;
    }

    GameObject* qte = ScreenView::Shown("WindowQTE");
    if (!qte) clock_ += 1.0 / 60.0;
    else tracker_.Clear();
    if (!qte) tracker_.Observe(ScreenView::Sprites(), clock_);

    if (coolDown_ > 0) {
        --coolDown_;
        return true;
    }
    // Before the first stage the bot only waits for a start button or a stage to appear.
    const int64_t patience = records_.empty() && !current_ ? kFirstStageFrames : kStuckFrames;
    if (frame_ - lastProgressFrame_ > patience) {
        std::printf(
            "autoplay: nothing to press for %d s on scene '%s' (no \"btn_start\", no stage panel, no "
            "joystick); stopping\n",
            int(patience / 60), ScreenView::SceneName().c_str());
        if (current_) CloseStage("stuck", 0);
        stuck_ = true;
        return false;
    }

    // What lies on top is answered first: the ring, then the rank window over the panels, the
    // stage panels, the login sheet, home, and last the stage in play.
    if (qte) return OnQuickTimeRing(*qte);
    qteSeenFrame_ = -1;
    for (auto screen : {&AutoplayBot::OnRankWindow, &AutoplayBot::OnResultPanel, &AutoplayBot::OnSecondChance,
                        &AutoplayBot::OnPreparePanel, &AutoplayBot::OnLoginSheet, &AutoplayBot::OnHome})
        if (const std::optional<bool> answer = (this->*screen)()) return *answer;
    return InPlay();
}

// ---- one handler per screen: the frame's answer, or nothing when that screen is not shown ------

bool AutoplayBot::OnQuickTimeRing(GameObject& ring) {
    // Tap it after a human moment (the game runs at a tenth meanwhile).
    if (qteSeenFrame_ < 0) {
        qteSeenFrame_ = frame_;
        qteReaction_ = 6 + int(Draw() % 20);
    }
    if (frame_ - qteSeenFrame_ >= qteReaction_ && Tap(ScreenView::Shown("img_circle", &ring), 4)) qteSeenFrame_ = -1;
    return true;
}

std::optional<bool> AutoplayBot::OnRankWindow() {
    GameObject* w = ScreenView::Shown("WindowRankUp");
    if (w && Tap(ScreenView::Shown("btn_close", w))) return true;
    return std::nullopt;
}

std::optional<bool> AutoplayBot::OnResultPanel() {
    // Only once their buttons can be pressed (after the reveal).
    for (const char* name : {"PanelClear", "PanelFail"}) {
        GameObject* panel = ScreenView::Shown(name);
        if (!panel) continue;
        GameObject* next = ScreenView::Shown("btn_next", panel);
        if (!next || !ScreenView::TapPoint(*next)) continue;
        if (current_) {
            // Look at the panel for a second (its stars may come in one by one), then go on.
            const bool clear = std::string(name) == "PanelClear";
            if (resultSeenFrame_ < 0) {
                resultSeenFrame_ = frame_;
                resultStars_ = 0;
            }
            if (clear) resultStars_ = std::max(resultStars_, StarsOnClearPanel(*panel));
            if (frame_ - resultSeenFrame_ < 60) return true;
            int stars = resultStars_;
            if (clear && stars == 0) {
                stars = 1 + (CounterValue("Shots", 0) > 0 ? 1 : 0) +
                        (initialAnimals_ >= 0 && CounterValue("Animals", -1) == initialAnimals_ ? 1 : 0);
            }
            CloseStage(clear ? "clear" : "fail", stars);
            resultSeenFrame_ = -1;
        }
        if (StageRefused("btn_next")) return false;
        PressForStage(next);
        return true;
    }
    return std::nullopt;
}

std::optional<bool> AutoplayBot::OnSecondChance() {
    // Take it.
    GameObject* chance = ScreenView::Shown("PanelChance");
    if (!chance) return std::nullopt;
    if (GameObject* ads = ScreenView::Shown("btn_ads", chance); ads && ScreenView::TapPoint(*ads)) {
        if (current_) current_->usedChance = true;
        Tap(ads, 20);
    }
    return true;
}

std::optional<bool> AutoplayBot::OnPreparePanel() {
    // A new stage: wait out its countdown or take its advert.
    GameObject* prepare = ScreenView::Shown("PanelPrepare");
    if (!prepare) {
        prepareSeenFrame_ = -1;
        return std::nullopt;
    }
    // Read the panel once it has been up a moment (its texts are filled as it first shows).
    if (prepareSeenFrame_ < 0 || preparePanel_.get() != prepare) {
        prepareSeenFrame_ = frame_;
        preparePanel_ = prepare;
    }
    if (frame_ - prepareSeenFrame_ < 6) return true;
    GameObject* rankText = ScreenView::Shown("text_rank", prepare);
    std::string rank = rankText ? ScreenView::TextOf(*rankText) : "";
    if (current_ && current_->rankBefore == "?" && !rank.empty()) current_->rankBefore = rank;
    if (awaitingRankAfter_) {
        if (!records_.empty()) records_.back().rankAfter = rank.empty() ? "?" : rank;
        awaitingRankAfter_ = false;
    }
    if (!records_.empty() && records_.back().rankAfter == "?" && !rank.empty()) records_.back().rankAfter = rank;
    if (int(records_.size()) >= settings_.stages) {
        done_ = true;
        return false;
    }
    if (!current_) OpenStage(rank);
    if (!prepareHandled_) {
        prepareHandled_ = true;
        wantAdvert_ = Draw() % 2 == 0;
    }
    if (wantAdvert_ && !current_->usedAdvert) {
        GameObject* ads = ScreenView::Shown("btn_ads", prepare);
        if (ads && Tap(ads, 20)) current_->usedAdvert = true;
    }
    return true;
}

std::optional<bool> AutoplayBot::OnLoginSheet() {
    // The login platform's sheet (first start on a fresh data directory): log in.
    GameObject* login = ScreenView::Shown("btn_accountLogin");
    if (!login) return std::nullopt;
    Tap(login, 30);
    return true;
}

std::optional<bool> AutoplayBot::OnHome() {
    GameObject* start = ScreenView::Shown("btn_start");
    if (!start) return std::nullopt;
    if (awaitingRankAfter_) {
        done_ = true;
        return false;
    }
    if (StageRefused("btn_start")) return false;
    PressForStage(start);
    return true;
}

bool AutoplayBot::InPlay() {
    GameObject* knob = ScreenView::Shown("Knob");
    if (!current_ && knob) {
        if (int(records_.size()) >= settings_.stages) {
            done_ = true;
            return false;
        }
        OpenStage("");
    }
    if (!current_) return true;

    // Stages without result panels: the counters tell the end.
    const int tanks = CounterValue("Tanks", 1), shots = CounterValue("Shots", 1);
    if (tanks <= 0 || (shots <= 0 && !knob && aim_ != Aim::Fired)) {
        if (countersEndFrame_ < 0) countersEndFrame_ = frame_;
        if (frame_ - countersEndFrame_ > kFramesToOverPanel) {
            const bool clear = tanks <= 0;
            int stars = clear ? 1 + (shots > 0 ? 1 : 0) + (CounterValue("Animals", -1) == initialAnimals_ ? 1 : 0) : 0;
            CloseStage(clear ? "clear" : "fail", stars);
            done_ = true;  // nothing on screen leads on
            return false;
        }
    } else {
        countersEndFrame_ = -1;
    }

    // Loot lying in the field: tap it up (not while the finger aims).
    if (aim_ == Aim::Idle || aim_ == Aim::Fired) {
        for (const auto& thing : tracker_.Things()) {
            if (thing.tag != "Loot") continue;
            if (GameObject* item = ScreenView::ShownAt("Loot", thing.position)) {
                if (Tap(item, 20)) return true;
                if (steadyTarget_.get() == item) return true;  // waiting for it to lie still
            }
        }
    }

    if (aim_ == Aim::Fired) {
        FinishShot();
        return true;
    }
    if (knob) PlayAim(*knob);
    else if (aim_ == Aim::Sweep || aim_ == Aim::Settle) {
        // The joystick went away under the finger (the stage ended): lift it.
        ScreenView::Release(KnobTarget(chosenAngle_));
        aim_ = Aim::Idle;
    }
    return true;
}

// ---- aiming -----------------------------------------------------------------------------------

AimPlanner::Shot AutoplayBot::ShotFor(const std::string& label) const {
    AimPlanner::Shot s;
    const AmmoKind kind = KindOfLabel(label);
    s.rebounds = kind == AmmoKind::Rebound;
    s.tanksOnly = kind == AmmoKind::TanksOnly;
    s.piercing = kind == AmmoKind::Piercing;
    s.speed = s.rebounds ? 12.0f : 14.0f;
    for (const auto& [l, v] : measuredSpeeds_)
        if (l == label) s.speed = v;
    s.delay = 2.0f / 60.0f;
    return s;
}

void AutoplayBot::PlayAim(GameObject& knob) {
    if (aim_ == Aim::Idle) {
        // A player takes in the stage for a moment before the first touch.
        if (frame_ - stageStartFrame_ < 30) return;
        // Ammunition first: a press always ends in a shot.
        auto ammo = AmmoButtons();
        const AmmoButton* want = nullptr;
        for (const auto& a : ammo)
            if (KindOfLabel(a.label) == wantKind_) {
                want = &a;
                break;
            }
        if (!want && !ammo.empty()) want = &ammo.front();
        if (want && !want->selected) {
            Tap(want->button, 6);
            return;
        }
        auto at = ScreenView::TapPoint(knob);
        if (!at) return;
        // The counters are settled by the first press; the animals left then are the stage's own.
        if (initialAnimals_ < 0) initialAnimals_ = CounterValue("Animals", -1);
        knob_ = &knob;
        knobCentre_ = *at;
        firedLabel_.clear();
        for (const auto& a : ammo)
            if (a.selected) firedLabel_ = a.label;
        ScreenView::Press(knobCentre_);
        samples_.clear();
        sweepStep_ = 0;
        sweeps_ = 0;
        // Start the sweep where the last shot went, so that a still tank is found again at once.
        aim_ = Aim::Sweep;
        lastProgressFrame_ = frame_;
        return;
    }

    if (auto line = ReadAimLine()) samples_.push_back(*line);
    const auto things = tracker_.Things();
    const AimPlanner::Shot shot = ShotFor(firedLabel_);

    if (aim_ == Aim::Sweep) {
        if (sweepStep_ < kSweepSteps) {
            const float start = float(Draw() % 3);
            ScreenView::Move(KnobTarget(start + 3.0f * float(sweepStep_++)));
            return;
        }
        ++sweeps_;
        // Which ammunition reaches a tank: plain shells first (they open the quick-time event),
        // then rebounding ones, then shells that touch tanks only, then piercing ones.
        // The line is drawn for the selected shells: one that flies through everything says
        // nothing of where shells that stop would stop.
        const AmmoKind drawnFor = KindOfLabel(firedLabel_);
        const bool straightThrough = drawnFor == AmmoKind::TanksOnly || drawnFor == AmmoKind::Piercing;
        std::optional<AimChoice> best;
        for (AmmoKind kind : {AmmoKind::Plain, AmmoKind::Rebound, AmmoKind::TanksOnly, AmmoKind::Piercing}) {
            if (straightThrough && (kind == AmmoKind::Plain || kind == AmmoKind::Rebound)) continue;
            for (const auto& a : AmmoButtons()) {
                if (KindOfLabel(a.label) != kind) continue;
                best = AimPlanner::Best(samples_, things, ShotFor(a.label));
                if (!best) break;
                wantKind_ = kind;
                if (!a.selected) {
                    // A second finger picks it while the first one keeps the aim.
                    if (auto p = ScreenView::TapPoint(*a.button)) {
                        ScreenView::Press(*p, 1);
                        secondFingerRelease_ = *p;
                    }
                }
                firedLabel_ = a.label;
                break;
            }
            if (best) break;
        }
        if (!best) best = AimPlanner::Best(samples_, things, shot);
        // No tank in reach: open a reward box with a blast round (its loot is tapped up
        // afterwards), or blow up a barrel that stands by a tank.
        if (!best) {
            for (const auto& a : AmmoButtons()) {
                if (KindOfLabel(a.label) != AmmoKind::Blast) continue;
                best = AimPlanner::BestOn(samples_, things, ShotFor(a.label), "RewardBox");
                if (!best) break;
                if (!a.selected)
                    if (auto p = ScreenView::TapPoint(*a.button)) {
                        ScreenView::Press(*p, 1);
                        secondFingerRelease_ = *p;
                    }
                firedLabel_ = a.label;
                break;
            }
        }
        if (!best) best = AimPlanner::BestOn(samples_, things, shot, "Barrel", kBarrelReach);
        if (best || sweeps_ >= kMaxSweepsWithoutShot) {
            if (best) {
                chosenAngle_ = best->angle;
            } else {
                // Nothing reaches a tank: fire at the nearest one and learn from it.
                float nearest = 1e9f;
                for (const auto& th : things)
                    if (th.tag == "Enemy" && !samples_.empty()) {
                        float d = (th.position - samples_.front().points.front()).magnitude();
                        if (d < nearest) {
                            nearest = d;
                            chosenAngle_ = AngleOf(th.position - samples_.front().points.front());
                        }
                    }
            }
            aim_ = Aim::Settle;
            settleFrames_ = 0;
            ScreenView::Move(KnobTarget(chosenAngle_));
            return;
        }
        sweepStep_ = 0;  // keep holding and look again: a tank may come into reach
        return;
    }

    // Settle: fine samples around the choice, then fire once the drawn line is expected to hit.
    ++settleFrames_;
    const bool anyHit = AimPlanner::Best(samples_, things, shot).has_value();
    if (!samples_.empty()) {
        const AimSample& now = samples_.back();
        const bool onChoice = AngleDifference(now.angle, chosenAngle_) < 0.6f;
        const AimChoice c = AimPlanner::Evaluate(now, things, shot);
        if ((c.score > 0 && onChoice) || (!anyHit && onChoice && settleFrames_ > 3) || settleFrames_ > kSettleFrames) {
            ScreenView::Release(KnobTarget(now.angle));
            aim_ = Aim::Fired;
            firedFrame_ = frame_;
            firedFrom_ = now.points.front();
            if (current_) ++current_->shots;
            lastProgressFrame_ = frame_;
            return;
        }
    }
    if (auto best = AimPlanner::Best(samples_, things, shot)) chosenAngle_ = best->angle;
    // Look a little to both sides of the choice while a moving tank comes into line.
    const float jitter = float(int(settleFrames_ % 9) - 4) * 0.5f;
    ScreenView::Move(KnobTarget(chosenAngle_ + (settleFrames_ % 4 == 3 ? jitter : 0.0f)));
    if (settleFrames_ > kSettleFrames + 5) {
        aim_ = Aim::Sweep;
        sweepStep_ = 0;
    }
}

void AutoplayBot::FinishShot() {
    // Measure how fast this ammunition flies: the shell near the turret a few frames after firing.
    const int64_t since = frame_ - firedFrame_;
    auto shell = [this]() -> std::optional<Vector2> {
        std::optional<Vector2> found;
        float nearest = 6.0f;
        for (const auto& s : ScreenView::Sprites()) {
            if (s.name.find("Bullet") == std::string::npos || s.tag == "Enemy") continue;
            float d = (s.center() - firedFrom_).magnitude();
            if (d < nearest) {
                nearest = d;
                found = s.center();
            }
        }
        return found;
    };
    if (since == 3) {
        shellEarly_ = shell();
    } else if (since == 9 && shellEarly_ && !ScreenView::Shown("WindowQTE")) {
        if (auto p = shell()) {
            float speed = (*p - *shellEarly_).magnitude() / (6.0f / 60.0f);
            if (speed > 2 && speed < 80) {
                bool known = false;
                for (auto& [l, v] : measuredSpeeds_)
                    if (l == firedLabel_) v = speed, known = true;
                if (!known) measuredSpeeds_.emplace_back(firedLabel_, speed);
            }
        }
    }
    // The joystick hides while the turret reloads; the next press waits for it to come back.
    if (since > 12 && ScreenView::Shown("Knob")) aim_ = Aim::Idle;
}

int AutoplayBot::Finish() {
    // A run cut short (a frame limit, the window closed) leaves its stage unfinished.
    if (current_) {
        CloseStage("stuck", 0);
        stuck_ = true;
    }
    int cleared = 0, stars = 0, shots = 0;
    double seconds = 0;
    for (const auto& r : records_) {
        std::printf("%s\n", r.ToLine().c_str());
        cleared += r.result == "clear" ? 1 : 0;
        stars += r.stars;
        shots += r.shots;
        seconds += r.seconds;
    }
    const std::string first = records_.empty() ? "?" : records_.front().rankBefore;
    const std::string last = records_.empty() ? "?" : records_.back().rankAfter;
    std::printf("%s\n", fmt::format("autoplay: {} stage{} played of {}, {} cleared, {} failed, {} star{}, {} shot{}, "
                                    "{:.1f} s, rank {} → {}, seed {}",
                                    records_.size(), records_.size() == 1 ? "" : "s", settings_.stages, cleared,
                                    int(records_.size()) - cleared, stars, stars == 1 ? "" : "s", shots,
                                    shots == 1 ? "" : "s", seconds, first, last, settings_.seed)
                            .c_str());
    std::fflush(stdout);
    const bool complete = int(records_.size()) >= settings_.stages && !stuck_;
    return complete ? 0 : 1;
}

}  // namespace tankrank
