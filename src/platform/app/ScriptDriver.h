#pragma once
// Plays a script of steps, one per line ('#' starts a comment), in step with the frame loop:
//   wait S | frames N | dump FILE | quit        (built in)
//   click, press, move, release, type, screenshot (ScriptSteps: through input, UI and renderer)
// Points and moves (`press X Y`, `move DX DY`) are in screenshot axes: window pixels, x to the
// right and y down from the top-left corner. A step that cannot be done stops the run with exit
// code 4 and a line naming the script line.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ScriptStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  ///< split on spaces; "a quoted word" keeps its spaces (quotes removed)
    std::string rest;               ///< everything after the verb, as written (for `type`)
};

/// What a step asks of the loop: frames to run after it, with an action before each.
struct StepPlan {
    int frames = 0;
    std::function<void(int frameIndex)> perFrame;
    bool quit = false;
};

class ScriptDriver {
public:
    /// Returns false with `error` when the step cannot be done.
    using Handler = std::function<bool(const ScriptStep& step, StepPlan& plan, std::string& error)>;
    static void RegisterStep(const std::string& verb, Handler handler);
    [[nodiscard]] static bool HasStep(const std::string& verb);

    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error);

    enum class Status { RunFrame, Finished, Quit, Failed };
    /// Call before each frame: runs due steps and says whether to run a frame.
    Status BeforeFrame();
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    StepPlan plan_;
    int frameIndex_ = 0;
    std::string failure_;
};

}  // namespace engine
