#pragma once
// Parses the tankrank command line:
//   tankrank [--data-dir DIR] [--headless] [--scene NAME] [--size WxH] [--seed N]
//            [--seconds S | --frames N] [--script FILE] [--screenshot FILE] [--log FILE]
//            [--safe-area x,y,w,h] [--validate] [--help] [--version]
//            [--account logged-in|logged-out]
#include "platform/app/AppOptions.h"

#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    /// False with `error` naming the flag when an argument is unknown or malformed.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    [[nodiscard]] static std::string Usage();
};

}  // namespace engine
