/*
 * Turns script text into a list of steps and plays them in step with the frame loop. Handlers sit
 * in one shared table keyed by verb, filled with the built-in steps during static initialisation;
 * a verb must be registered before a script that uses it is loaded, since loading refuses unknown
 * ones. BeforeFrame then runs handlers until one asks for frames, and hands those out one per call
 * before it takes the next step.
 */
#include "platform/app/ScriptDriver.h"

#include "platform/app/ScriptSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneDumper.h"
#include "platform/io/FileIO.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// A function-local static is built on first use, so registrations made during static
// initialisation find a live table.
std::map<std::string, ScriptDriver::Handler>& Steps() {
    static std::map<std::string, ScriptDriver::Handler> steps;
    return steps;
}

/// The longest a single `wait` or `frames` step may run: a day of game time.
constexpr double kMaxWaitSeconds = 86400;
// At 60 frames a second this is 86400 * 60 = 5184000, which fits a 32-bit int.
constexpr double kMaxFrames = kMaxWaitSeconds * 60;

/// A finite decimal number in [0, max]; "inf", "nan" and anything after the number are refused.
bool ParseCount(const std::string& s, double max, double& out) {
    // The character test comes first because stod would also take leading blanks, hexadecimal,
    // "inf" and "nan".
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // stod stops at the first character it cannot use: "1-2" reads as 1 with used = 1 of 3,
        // and is refused.
        return used == s.size() && std::isfinite(out) && out >= 0 && out <= max;
    } catch (...) { return false; }
}

/// Splits on spaces and tabs; a word in double quotes may hold spaces ("Canvas/My Button").
bool SplitWords(const std::string& text, std::vector<std::string>& out) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // A quoted word ends at its closing quote, with or without a blank after it, and "" gives
        // an empty word. A quote inside a plain word is an ordinary character.
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return false;
            out.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return true;
}

bool RegisterBuiltIns() {
    ScriptDriver::RegisterStep("wait", [](const ScriptStep& s, StepPlan& p, std::string& err) {
        double sec = 0;
        if (s.args.size() != 1 || !ParseCount(s.args[0], kMaxWaitSeconds, sec))
            return err = "wait needs a number of seconds from 0 to 86400", false;
        // 0.5 seconds gives 30 frames; 0.005 gives 0.3, which rounds to 0, so the next step runs
        // at once.
        p.frames = int(std::lround(sec * 60.0));
        return true;
    });
    ScriptDriver::RegisterStep("frames", [](const ScriptStep& s, StepPlan& p, std::string& err) {
        double n = 0;
        if (s.args.size() != 1 || !ParseCount(s.args[0], kMaxFrames, n) || n != std::floor(n))
            return err = "frames needs a whole count from 0 to 5184000", false;
        p.frames = int(n);
        return true;
    });
    ScriptDriver::RegisterStep("quit", [](const ScriptStep&, StepPlan& p, std::string&) {
        p.quit = true;
        return true;
    });
    // Leaves the plan at no frames, so the dump shows the state before the next frame and takes no
    // game time.
    ScriptDriver::RegisterStep("dump", [](const ScriptStep& s, StepPlan&, std::string& err) {
        if (s.args.size() != 1) return err = "dump needs a file name", false;
        Json j = SceneDumper::Dump(Engine::Current());
        // Bytes that are not valid UTF-8 are replaced; the default error handler would throw.
        std::string text = j.dump(2, ' ', false, Json::error_handler_t::replace);
        text += '\n';
        if (!FileIO::WriteAtomic(s.args[0], text, &err)) return false;
        return true;
    });
    RegisterInterfaceSteps();
    return true;
}
[[maybe_unused]] const bool builtIns = RegisterBuiltIns();

}  // namespace

void ScriptDriver::RegisterStep(const std::string& verb, Handler handler) { Steps()[verb] = std::move(handler); }
bool ScriptDriver::HasStep(const std::string& verb) { return Steps().count(verb) > 0; }

bool ScriptDriver::LoadFile(const std::string& path, std::string& error) {
    auto text = FileIO::ReadAll(path);
    if (!text) {
        error = "script '" + path + "' cannot be read";
        return false;
    }
    return LoadText(*text, error);
}

bool ScriptDriver::LoadText(const std::string& text, std::string& error) {
    steps_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The cut is made before quotes are looked at, so a '#' inside a quoted word starts a
        // comment too.
        size_t hash = line.find('#');
        std::string body = line.substr(0, hash);
        size_t b = body.find_first_not_of(" \t");
        if (b == std::string::npos) continue;
        body = body.substr(b);
        size_t e = body.find_last_not_of(" \t");
        body = body.substr(0, e + 1);
        ScriptStep s;
        s.line = number;
        size_t sp = body.find_first_of(" \t");
        s.verb = body.substr(0, sp);
        if (sp != std::string::npos) {
            s.rest = body.substr(body.find_first_not_of(" \t", sp));
            if (!SplitWords(s.rest, s.args)) {
                error = "script line " + std::to_string(number) + ": a quoted argument has no closing quote";
                return false;
            }
        }
        if (!HasStep(s.verb)) {
            error = "script line " + std::to_string(number) + ": unknown step '" + s.verb + "'";
            return false;
        }
        steps_.push_back(std::move(s));
    }
    return true;
}

ScriptDriver::Status ScriptDriver::BeforeFrame() {
    while (plan_.frames <= 0) {
        if (next_ >= steps_.size()) return Status::Finished;
        const ScriptStep& s = steps_[next_++];
        // A fresh plan keeps the last step's perFrame action from running again under this one.
        plan_ = StepPlan{};
        frameIndex_ = 0;
        std::string err;
        bool ok = false;
        try {
            ok = Steps()[s.verb](s, plan_, err);
        } catch (const std::exception& ex) { err = ex.what(); }
        if (!ok) {
            failure_ = "script line " + std::to_string(s.line) + ": " + s.verb + (s.rest.empty() ? "" : " " + s.rest) +
                       ": " + (err.empty() ? "step failed" : err);
            return Status::Failed;
        }
        if (plan_.quit) return Status::Quit;
    }
    // A plan of 2 frames calls perFrame with 0 and then 1; the call after that finds frames at 0
    // and moves on to the next step.
    if (plan_.perFrame) plan_.perFrame(frameIndex_);
    ++frameIndex_;
    --plan_.frames;
    return Status::RunFrame;
}

}  // namespace engine
