#pragma once
// Base of everything loaded from a file under assets/ and shared by reference (data assets,
// text, pictures, sounds). Loaded once per path by the AssetDatabase.
#include "platform/core/Object.h"

#include <string>

namespace engine {

class Asset : public Object {
public:
    /// The path relative to the assets folder, as references name it ("data/bullets/plain.json").
    std::string assetPath;
};

}  // namespace engine
