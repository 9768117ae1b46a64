#pragma once
// The diagnostic log: one message per line, exactly the message text, to the log file (--log) and
// to standard error with a time prefix. Detail messages (bulky records such as a whole profile)
// go to the log file and captures only, never to the terminal. Tests capture it with Log::Capture.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Detail, Info, Warning, Error };

class Log {
public:
    static void Detail(std::string_view message) { Write(LogLevel::Detail, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    /// Sends every later message to this file as well (truncates it). Returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    /// Standard error output on or off (tests and benchmarks turn it off).
    static void SetStderr(bool on);

    /// Collects every message written while it lives (the newest capture receives them).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
        [[nodiscard]] bool Contains(std::string_view text) const;
        [[nodiscard]] int Count(std::string_view text) const;
        void Clear() { lines_.clear(); }

    private:
        std::vector<std::string> lines_;
        Capture* previous_ = nullptr;
        friend class Log;
    };
};

}  // namespace engine
