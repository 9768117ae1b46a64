/*
 * Holds the single shared settings object, created on first use.
 */
#include "platform/render/ScreenSettings.h"

namespace engine {

ScreenSettings& ScreenSettings::Current() {
    static ScreenSettings s;
    return s;
}

}  // namespace engine
