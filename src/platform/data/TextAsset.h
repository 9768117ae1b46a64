#pragma once
// A text file under assets/ (for example a comma-separated table), read whole.
#include "platform/core/Asset.h"

#include <string>

namespace engine {

class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace engine
