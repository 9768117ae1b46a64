#pragma once
// State of reading one file: where we are (for messages) and the references to resolve once
// every object of the file exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class LoadReport;

struct ReadContext {
    std::string file;
    std::string location;  ///< JSON pointer of the value being read, e.g. /objects/2/components/0/speed
    LoadReport* report = nullptr;
    /// Resolves an object path within the file being read (scene roots or the template root).
    std::function<GameObject*(std::string_view path)> resolveObject;
    std::vector<std::function<void()>> fixups;
    int problems = 0;

    void Problem(const std::string& where, const std::string& message);
};

}  // namespace engine
