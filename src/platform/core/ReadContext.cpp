#include "platform/core/ReadContext.h"

#include "platform/core/Log.h"
#include "platform/data/LoadReport.h"

namespace engine {

void ReadContext::Problem(const std::string& where, const std::string& message) {
    ++problems;
    if (report) report->Add(file, where, message);
    else Log::Error("{}: {}: {}", file, where.empty() ? "/" : where, message);
}

}  // namespace engine
