#pragma once
// Faults found while reading content: each names the file, the JSON location and the problem.
#include <string>
#include <vector>

namespace engine {

struct LoadIssue {
    std::string file;
    std::string location;
    std::string problem;
    [[nodiscard]] std::string ToString() const {
        return file + ": " + (location.empty() ? "/" : location) + ": " + problem;
    }
};

class LoadReport {
public:
    /// Records the fault and writes it to the diagnostic log as an error.
    void Add(std::string file, std::string location, std::string problem);
    /// A fault the game answers with a fallback of its own (a roster line skipped, a stand-in for
    /// a picture it will not draw): written to the log as a warning, it refuses nothing; the
    /// validator lists it with the faults, since the content still needs mending.
    void AddFallback(std::string file, std::string location, std::string problem);
    [[nodiscard]] const std::vector<LoadIssue>& Issues() const { return issues_; }
    [[nodiscard]] const std::vector<LoadIssue>& Fallbacks() const { return fallbacks_; }
    [[nodiscard]] bool Empty() const { return issues_.empty(); }
    /// Every fault also lands in this report (the validator collects across loads).
    static void SetCollector(LoadReport* r);
    static LoadReport* Collector();

private:
    std::vector<LoadIssue> issues_;
    std::vector<LoadIssue> fallbacks_;
};

/// Checks of content beyond field types, made by Validate() of components and data assets.
class ValidationContext {
public:
    ValidationContext(LoadReport& r, std::string file, std::string location)
        : report_(r), file_(std::move(file)), location_(std::move(location)) {}
    void Problem(const std::string& message) const { report_.Add(file_, location_, message); }
    void Problem(const std::string& where, const std::string& message) const {
        report_.Add(file_, location_ + "/" + where, message);
    }
    /// A fault the game works around in play (see LoadReport::AddFallback).
    void Fallback(const std::string& where, const std::string& message) const {
        report_.AddFallback(file_, location_ + "/" + where, message);
    }
    /// A context for another place (a template or asset that this content uses), same report.
    [[nodiscard]] ValidationContext At(std::string file, std::string location) const {
        return ValidationContext(report_, std::move(file), std::move(location));
    }
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const std::string& location() const { return location_; }

private:
    LoadReport& report_;
    std::string file_;
    std::string location_;
};

}  // namespace engine
