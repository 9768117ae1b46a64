/*
 * Logs each reported fault, then stores it in the report that received it and, when one is set, in
 * a shared collector.
 */
#include "platform/core/LoadReport.h"

#include "platform/core/Log.h"

namespace engine {
namespace {
LoadReport* g_collector = nullptr;
}

void LoadReport::Add(std::string file, std::string location, std::string problem) {
    LoadIssue issue{std::move(file), std::move(location), std::move(problem)};
    Log::Error(issue.ToString());
    // Without the self check, a report serving as its own collector would record the fault twice.
    // The copy precedes the move below.
    if (g_collector && g_collector != this) g_collector->issues_.push_back(issue);
    issues_.push_back(std::move(issue));
}

void LoadReport::AddFallback(std::string file, std::string location, std::string problem) {
    LoadIssue issue{std::move(file), std::move(location), std::move(problem)};
    Log::Warning(issue.ToString());
    if (g_collector && g_collector != this) g_collector->fallbacks_.push_back(issue);
    fallbacks_.push_back(std::move(issue));
}

void LoadReport::SetCollector(LoadReport* r) { g_collector = r; }
LoadReport* LoadReport::Collector() { return g_collector; }

}  // namespace engine
