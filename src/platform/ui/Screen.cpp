/*
 * Answers size and area queries for the UI, taking the first source available: an override, then
 * the current renderer, then the screen settings. Both areas and the window conversions build on
 * width() and height(), so a size override reaches them too. The overrides are shared by the whole
 * process and last until set to nullopt.
 */
#include "platform/ui/Screen.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSettings.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

std::optional<Vector2> sizeOverride;
std::optional<Rect> safeOverride;

}  // namespace

int Screen::width() {
    if (sizeOverride) return int(sizeOverride->x);
    if (Renderer* r = Renderer::Current()) return r->ScreenWidth();
    return ScreenSettings::Current().width;
}

int Screen::height() {
    if (sizeOverride) return int(sizeOverride->y);
    if (Renderer* r = Renderer::Current()) return r->ScreenHeight();
    return ScreenSettings::Current().height;
}

Rect Screen::safeArea() {
    const float w = float(width()), h = float(height());
    // An override is returned as given, already in screen space and not cut to the screen.
    if (safeOverride) return *safeOverride;
    const auto& text = ScreenSettings::Current().safeArea;
    if (!text) return {0, 0, w, h};
    float x = 0, y = 0, sw = 0, sh = 0;
    if (std::sscanf(text->c_str(), "%f,%f,%f,%f", &x, &y, &sw, &sh) != 4 || sw <= 0 || sh <= 0) {
        static std::string warned;
        if (warned != *text) {
            warned = *text;
            Log::Warning("safe area '{}' is not x,y,w,h: using the whole screen", *text);
        }
        return {0, 0, w, h};
    }
    // Window pixels from the top-left to screen space from the bottom-left, kept on the screen.
    Rect r{x, h - (y + sh), sw, sh};
    // On a screen 800 high, "0,40,400,700" gets y = 800 - (40 + 700) = 60.
    return r.Intersect({0, 0, w, h});
}

Rect Screen::interfaceArea() {
    const float w = float(width()), h = float(height());
    if (h <= 0 || w <= h * kWidestInterface) return {0, 0, w, h};
    // A 1600 by 900 screen gives a column 675 wide starting at x = 462.5.
    const float column = h * kWidestInterface;
    return {(w - column) / 2, 0, column, h};
}

Vector2 Screen::FromWindow(Vector2 p) { return {p.x, float(height()) - p.y}; }
Vector2 Screen::ToWindow(Vector2 p) { return {p.x, float(height()) - p.y}; }

void Screen::SetOverride(std::optional<Vector2> size) { sizeOverride = size; }
void Screen::SetSafeAreaOverride(std::optional<Rect> area) { safeOverride = area; }

}  // namespace engine
