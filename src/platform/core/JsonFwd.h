#pragma once
// The JSON document type by name only, for headers that pass documents along; the sources that
// build or read them include Json.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
