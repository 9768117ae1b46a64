/*
 * Turns layer names into mask bits, for callers in code and for masks read from data, with the
 * project settings as the one source of names.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Reflector.h"
#include "platform/data/ProjectSettings.h"

namespace engine {

// ORs one bit per known name, so repeats are harmless: layers 2 and 8 give 4 | 256 = 260.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = ProjectSettings::NameToLayer(n);
        if (layer < 0) Log::Warning("LayerMask: unknown layer '{}'", n);
        else mask |= int(1u << unsigned(layer));
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) { return ProjectSettings::NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return ProjectSettings::LayerToName(layer); }

void LayerMask::Reflect(Reflector& r) {
    r.Field("value", value);
    r.Field("layers", layers);
    // Only reading folds names in. They are added to the bits already in `value`, so value 1 with
    // a name for layer 3 gives 9.
    if (r.mode != ReflectMode::Read) return;
    for (size_t i = 0; i < layers.size(); ++i) {
        int layer = ProjectSettings::NameToLayer(layers[i]);
        if (layer < 0)
            r.read->Problem(r.read->location + "/layers/" + std::to_string(i), "unknown layer '" + layers[i] + "'");
        else value |= int(1u << unsigned(layer));
    }
}

}  // namespace engine
