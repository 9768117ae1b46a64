#pragma once
// The game's autoplay player (`tankrank --autoplay N`): plays N stages as a player would, looking
// only at the screen (ScreenView: shown panels and buttons by name, their texts, the sprites and
// the aim line drawn in the world) and touching only through the pointer. It presses start,
// waits out the prepare panel or takes its advert, drags the joystick to search aim directions
// with the game's own aim line, leads moving tanks, fires, taps the quick-time ring, picks the
// rebounding ammunition when only a rebound reaches a tank, takes the second chance and presses
// next. Its own choices come from the run's seed, so a run replays.
#include "autoplay/AimPlanner.h"
#include "autoplay/MotionTracker.h"
#include "autoplay/StageRecord.h"
#include "platform/app/Autoplay.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace tankrank {

class AutoplayBot : public engine::AutoplayPlayer {
public:
    /// What an ammunition button's label tells the bot about its shells.
    enum class AmmoKind { Plain, Rebound, TanksOnly, Piercing, Blast, Other };

    explicit AutoplayBot(const engine::AutoplaySettings& settings);
    /// Makes the bot the player that `--autoplay N` runs (done with the game's types at start).
    static void Install();

    bool BeforeFrame() override;
    int Finish() override;

    [[nodiscard]] const std::vector<StageRecord>& records() const { return records_; }

private:
    enum class Aim { Idle, Sweep, Settle, Fired };

    struct AmmoButton {
        engine::GameObject* button = nullptr;
        std::string label;
        bool selected = false;
    };

    // Screen reading.
    [[nodiscard]] std::vector<AmmoButton> AmmoButtons() const;
    [[nodiscard]] std::optional<AimSample> ReadAimLine() const;
    [[nodiscard]] std::string CounterText(const char* counter) const;
    [[nodiscard]] int CounterValue(const char* counter, int fallback) const;
    [[nodiscard]] int StarsOnClearPanel(engine::GameObject& panel) const;

    // Touch.
    /// Taps a shown element (press now, release next frame); false when it cannot be reached.
    bool Tap(engine::GameObject* element, int coolDownFrames = 12);
    [[nodiscard]] engine::Vector2 KnobTarget(float degrees) const;

    // One handler per screen, tried in BeforeFrame from the top of the screen down: each gives the
    // frame's answer (true: go on, false: the run ends), or nothing when its screen is not shown.
    bool OnQuickTimeRing(engine::GameObject& ring);
    std::optional<bool> OnRankWindow();
    std::optional<bool> OnResultPanel();
    std::optional<bool> OnSecondChance();
    std::optional<bool> OnPreparePanel();
    std::optional<bool> OnLoginSheet();
    std::optional<bool> OnHome();
    /// The stage in play (the last screen: always answers).
    bool InPlay();

    // Play.
    void OpenStage(const std::string& rank);
    /// True (the run stops, with a line saying why) when pressing `button` has opened no stage.
    bool StageRefused(const char* button);
    /// Taps a button that should open a stage, counting the press.
    void PressForStage(engine::GameObject* button);
    void CloseStage(const std::string& result, int stars);
    void PlayAim(engine::GameObject& knob);
    void FinishShot();
    [[nodiscard]] AimPlanner::Shot ShotFor(const std::string& label) const;
    [[nodiscard]] uint32_t Draw();

    engine::AutoplaySettings settings_;
    uint32_t rng_;
    int64_t frame_ = 0;
    int coolDown_ = 0;
    std::optional<engine::Vector2> pendingRelease_;
    engine::Ref<engine::GameObject> steadyTarget_;
    engine::Vector2 steadyPoint_;
    int64_t steadySince_ = 0;

    std::vector<StageRecord> records_;
    std::optional<StageRecord> current_;
    int64_t stageStartFrame_ = 0;
    int64_t lastProgressFrame_ = 0;
    int initialAnimals_ = -1;
    bool prepareHandled_ = false;
    bool wantAdvert_ = false;
    int64_t prepareSeenFrame_ = -1;
    int64_t resultSeenFrame_ = -1;  ///< when the result panel's buttons first took taps
    int resultStars_ = 0;           ///< the most filled stars seen on it
    engine::Ref<engine::GameObject> preparePanel_;
    bool awaitingRankAfter_ = false;
    int64_t countersEndFrame_ = -1;  ///< when the counters first said the stage is over
    bool done_ = false;
    bool stuck_ = false;
    /// Presses of "btn_start" or "btn_next" since a stage last opened, and the toast on screen at
    /// the last one: a new toast after a press that opened no stage is the game saying it cannot
    /// start one.
    int stagePresses_ = 0;
    std::string toastAtPress_;

    int64_t qteSeenFrame_ = -1;
    int qteReaction_ = 10;

    MotionTracker tracker_;
    double clock_ = 0;  ///< bot seconds: stands still while the game is in slow motion

    Aim aim_ = Aim::Idle;
    engine::Ref<engine::GameObject> knob_;
    engine::Vector2 knobCentre_;
    std::vector<AimSample> samples_;
    int sweepStep_ = 0;
    int sweeps_ = 0;
    int settleFrames_ = 0;
    float chosenAngle_ = 90;
    std::string firedLabel_;
    AmmoKind wantKind_ = AmmoKind::Plain;
    std::optional<engine::Vector2> secondFingerRelease_;
    int64_t firedFrame_ = 0;
    engine::Vector2 firedFrom_;
    std::optional<engine::Vector2> shellEarly_;                  ///< the shell a few frames after firing
    std::vector<std::pair<std::string, float>> measuredSpeeds_;  ///< by ammunition label
};

}  // namespace tankrank
