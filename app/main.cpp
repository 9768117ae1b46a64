// tankrank: the game's executable. Everything is in the libraries; see App.
#include "platform/app/App.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::App::Run(args);
}
