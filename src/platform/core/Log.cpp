/*
 * Passes each message to up to three outputs: the newest capture, the open log file, and the
 * terminal or browser console. File-level globals hold the current outputs, so a change affects
 * every later message. Captures link back to the one they replaced, so they must end in reverse
 * order of creation.
 */
#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace engine {
namespace {
std::FILE* g_file = nullptr;
bool g_stderr = true;
Log::Capture* g_capture = nullptr;
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (g_capture) g_capture->lines_.emplace_back(message);
    if (g_file) {
        std::fwrite(message.data(), 1, message.size(), g_file);
        std::fputc('\n', g_file);
        // Flushing per message hands the line to the system at once, so a later crash does not
        // lose it.
        std::fflush(g_file);
    }
#ifdef __EMSCRIPTEN__
    // In the browser the console is the log: one entry per message, warnings and errors at their
    // own levels; the console stamps the time itself.
    if (g_stderr) {
        // A string_view need not end in a null character, which the console calls require.
        const std::string line(message);
        if (level == LogLevel::Error) emscripten_console_error(line.c_str());
        else if (level == LogLevel::Warning) emscripten_console_warn(line.c_str());
        else emscripten_console_log(line.c_str());
    }
#else
    if (g_stderr && level != LogLevel::Detail) {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&t, &tm);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        const char* tag = level == LogLevel::Error ? " E " : level == LogLevel::Warning ? " W " : " ";
        std::fprintf(stderr, "%02d:%02d:%02d.%03d%s%.*s\n", tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms), tag,
                     int(message.size()), message.data());
    }
#endif
}

bool Log::OpenFile(const std::string& path) {
    // Closing first releases any earlier file. If the open then fails, g_file is null and file
    // output stays off.
    CloseFile();
    g_file = std::fopen(path.c_str(), "wb");
    return g_file != nullptr;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetStderr(bool on) { g_stderr = on; }

// While a nested capture lives, the outer one receives nothing.
Log::Capture::Capture() : previous_(g_capture) { g_capture = this; }
Log::Capture::~Capture() { g_capture = previous_; }

bool Log::Capture::Contains(std::string_view text) const { return Count(text) > 0; }

int Log::Capture::Count(std::string_view text) const {
    int n = 0;
    // Compares whole messages: "load" does not match "load failed".
    for (const auto& l : lines_)
        if (l == text) ++n;
    return n;
}

}  // namespace engine
