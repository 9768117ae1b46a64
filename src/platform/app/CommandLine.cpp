/*
 * Turns the argument vector into the run's AppOptions, holds the one shared instance of those
 * options, and supplies the help text. Parse walks the arguments once, checking each value as it
 * meets it, and afterwards looks for flags that contradict each other; it stops at the first
 * problem, describing it in the error string. It opens no file and starts nothing: AppRun::Start
 * acts on the filled options once Parse has succeeded, and turns a failure into exit code 2.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace engine {

// Hands out a reference to one function-local instance, built on the first call. AppRun::Start
// resets and fills it in place, and AppRun keeps a reference to it, so changes Start makes after
// parsing, such as falling back to headless, are what Step reads.
AppOptions& AppOptions::Current() {
    static AppOptions o;
    return o;
}

namespace {
// Accepts a number only when it takes up the whole string, so "12x" and an empty string both fail.
// Use `out` only after a true result: the integer branch may already have stored 12 from "12x"
// before it returns false.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            double v = std::stod(s, &used);
            // std::stod stops quietly at trailing text ("1.5s" gives used 3 of 4) and also reads
            // "inf" and "nan". NaN has to be refused here, because a range test like s < 0 || s >
            // 1e7 is false for it and would let it through.
            if (used != s.size() || !std::isfinite(v)) return false;
            out = T(v);
            return true;
        } catch (...) { return false; }
    } else {
        // The type of `out` sets the range: a value too large for it comes back as an error code,
        // and an unsigned type refuses a minus sign. Leading spaces and a plus sign are refused as
        // well.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

// Writes straight into `o`, so the caller passes freshly defaulted options, and after a failure
// `o` still holds the flags read before it. A flag given twice keeps its last value.
bool CommandLine::Parse(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    // Width and height are plain ints with defaults, so an explicit --size 540x960 would look the
    // same as none; the --replay check below needs to tell them apart.
    bool sizeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves `i` onto it, so the loop's own
        // step goes past it. `a` stays bound to the flag, which keeps its name usable in error
        // messages.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) {
                error = "missing value for " + a;
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--data-dir") {
            if (!value(v)) return false;
            // An empty name would quietly mean the player's real profile folder.
            if (v.empty()) {
                error = "empty value for --data-dir (name a directory)";
                return false;
            }
            o.dataDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            // The value is a bare name, not a path: a slash or ".." could lead out of the scenes
            // folder.
            if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos) {
                error = "bad scene name for --scene: '" + v + "'";
                return false;
            }
            o.scene = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            int w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960". The test for a missing x must come
            // first, since the pieces are cut relative to it. "540x960x2" fails because its second
            // piece, "960x2", is not a whole number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "bad value for --size: '" + v + "' (expected WxH, e.g. 540x960)";
                return false;
            }
            o.width = w;
            o.height = h;
            sizeGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint32_t s = 0;
            if (!ParseNumber(v, s)) {
                error = "bad value for --seed: '" + v + "'";
                return false;
            }
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            // The upper limit matches that of --frames: headless, 10000000 seconds at 60 frames
            // each is 600000000 frames.
            if (!ParseNumber(v, s) || s < 0 || s > 1e7) {
                error = "bad value for --seconds: '" + v + "' (expected 0 to 10000000 seconds)";
                return false;
            }
            o.seconds = s;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            int64_t n = 0;
            // Zero is allowed: the scene loads, Step ends the run before its first frame, and the
            // quit sequence still follows.
            if (!ParseNumber(v, n) || n < 0 || n > 600'000'000) {
                error = "bad value for --frames: '" + v + "' (expected a whole count from 0 to 600000000)";
                return false;
            }
            o.frames = n;
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--autoplay") {
            if (!value(v)) return false;
            int n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                error = "bad value for --autoplay: '" + v + "' (expected a number of stages, 1 or more)";
                return false;
            }
            o.autoplay = n;
        } else if (a == "--log") {
            if (!value(v)) return false;
            o.logFile = v;
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            int parts[4];
            size_t start = 0;
            // Needs exactly four integers. "0,40,540,880" yields 0, 40 and 540 at its three commas
            // and 880 from the rest; a comma missing before the fourth piece, or one after it, is
            // an error. The numbers only prove the form, as the text itself is stored.
            for (int k = 0; k < 4; ++k) {
                size_t comma = v.find(',', start);
                std::string piece = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!ParseNumber(piece, parts[k]) || (k < 3 && comma == std::string::npos) ||
                    (k == 3 && comma != std::string::npos)) {
                    error = "bad value for --safe-area: '" + v + "' (expected x,y,w,h)";
                    return false;
                }
                start = comma + 1;
            }
            o.safeArea = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v)) return false;
            o.replay = v;
        } else if (a == "--dump") {
            if (!value(v)) return false;
            o.dump = v;
        } else if (a == "--print-recording") {
            if (!value(v)) return false;
            o.printRecording = v;
        } else if (a == "--account") {
            if (!value(v)) return false;
            if (v != "logged-in" && v != "logged-out") {
                error = "bad value for --account: '" + v + "' (expected logged-in or logged-out)";
                return false;
            }
            o.accountLoggedIn = v == "logged-in";
        } else {
            error = "unknown flag: " + a;
            return false;
        }
    }
    // Given both, a headless run would obey only the frame count, while a window would stop at
    // whichever came first.
    if (o.seconds && o.frames) {
        error = "--seconds and --frames cannot be used together";
        return false;
    }
    // Both take a turn before every frame, so they would be playing the same game at once.
    if (o.autoplay && o.script) {
        error = "--autoplay and --script cannot be used together";
        return false;
    }
    // The chain tests whether an option was given, not its value, so --seed 0 and --account
    // logged-out conflict too. With several conflicts, the first in the chain's order is named,
    // whatever the order on the command line. A new option that Start takes from the recording
    // belongs in this chain.
    if (o.replay) {
        // A replay is the recorded run: its scene, screen, seed and inputs come from the file.
        const char* taken = o.record            ? "--record"
                            : o.scene           ? "--scene"
                            : o.seed            ? "--seed"
                            : o.script          ? "--script"
                            : o.autoplay        ? "--autoplay"
                            : o.frames          ? "--frames"
                            : o.seconds         ? "--seconds"
                            : o.safeArea        ? "--safe-area"
                            : o.accountLoggedIn ? "--account"
                            : sizeGiven         ? "--size"
                                                : nullptr;
        if (taken) {
            error = std::string(taken) + " cannot be used with --replay: the recording sets it";
            return false;
        }
    }
    // --help and --version get no shortcut: an unknown flag beside them still fails the whole
    // parse.
    return true;
}

// The defaults, limits and exit codes are written out by hand here, so a change to AppOptions,
// Parse or AppRun's codes must be repeated in this text. Start prints it as it is, which is why it
// ends with its own newline.
std::string CommandLine::Usage() {
    return "usage: tankrank [--data-dir DIR] [--headless] [--scene NAME] [--size WxH] [--seed N]\n"
           "                [--seconds S | --frames N] [--script FILE] [--screenshot FILE]\n"
           "                [--log FILE] [--safe-area x,y,w,h] [--autoplay N] [--validate]\n"
           "                [--help] [--version] [--account logged-in|logged-out]\n"
           "                [--record FILE] [--replay FILE] [--dump FILE] [--print-recording FILE]\n"
           "\n"
           "  --data-dir DIR     where the profile, rivals and preferences are kept\n"
           "  --headless         no window and no sound device; frames of exactly 1/60 s\n"
           "  --scene NAME       start in assets/scenes/NAME.json instead of the first scene\n"
           "  --size WxH         window size in pixels (default 540x960)\n"
           "  --seed N           seed the shared random source (same seed + script = same game)\n"
           "  --seconds S        quit after S seconds (headless: 60 frames a second)\n"
           "  --frames N         quit after N frames\n"
           "  --script FILE      play the steps of FILE (wait, frames, click, press, move, release,\n"
           "                     type, screenshot, dump, quit), then quit; press X Y and move DX DY\n"
           "                     are window pixels as in a screenshot: x right, y down from the top-left\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --log FILE         write the diagnostic log to FILE, one message per line\n"
           "  --safe-area RECT   pretend the device's safe area is x,y,w,h (window pixels from the top-left)\n"
           "  --autoplay N       a bot plays N stages from the home screen through the joystick and\n"
           "                     the panels, prints one line per stage and a summary (replay with\n"
           "                     the --seed it prints)\n"
           "  --validate         check every scene, template and data asset; exit 3 on faults\n"
           "  --account STATE    logged-in or logged-out: who the login platform has logged in\n"
           "                     before the first scene (default: the stored login session)\n"
           "  --record FILE      record the run: the stores at start, every frame's time step and\n"
           "                     input, the clock's answers (a window's run is also kept in the data\n"
           "                     directory's recordings/, the last three runs)\n"
           "  --replay FILE      replay a recording headless at full speed, in a scratch copy of its\n"
           "                     stores (--data-dir names an empty folder to keep them in)\n"
           "  --dump FILE        write the scene as JSON when the app quits\n"
           "  --print-recording FILE  list a recording: its header and one line per frame\n"
           "\n"
           "exit codes: 0 done, 1 error, 2 usage error, 3 content faults, 4 a script step failed\n";
}

}  // namespace engine
