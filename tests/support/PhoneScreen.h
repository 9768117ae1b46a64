#pragma once
// A portrait phone screen of 1080 x 1920 pixels (one canvas unit is one pixel) for the life of
// the object, whatever the machine's display.
#include "platform/ui/Screen.h"

namespace test_support {

struct PhoneScreen {
    PhoneScreen() { engine::Screen::SetOverride(engine::Vector2{1080, 1920}); }
    ~PhoneScreen() { engine::Screen::SetOverride(std::nullopt); }
    PhoneScreen(const PhoneScreen&) = delete;
    PhoneScreen& operator=(const PhoneScreen&) = delete;
};

}  // namespace test_support
