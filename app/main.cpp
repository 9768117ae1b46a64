// tankrank: the game's executable. Everything is in the libraries; see App.
#include "GameTypes.h"
#include "platform/app/App.h"
#include "platform/app/PlatformTypes.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    engine::RegisterPlatformTypes();
    RegisterGameTypes();
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::App::Run(args);
}
