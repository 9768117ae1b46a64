/*
 * Counts each reading problem and sends it to the report, or straight to the log without one.
 */
#include "platform/core/ReadContext.h"

#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"

namespace engine {

void ReadContext::Problem(const std::string& where, const std::string& message) {
    ++problems;
    if (report) report->Add(file, where, message);
    else Log::Error("{}: {}: {}", file, where.empty() ? "/" : where, message);
}

}  // namespace engine
