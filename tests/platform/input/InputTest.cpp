/*
 * Checks how queued input turns into per-frame state. Events are handed in through HandleSdlEvent
 * or the Inject calls, and the tests read the result after the next engine.Frame. One more frame
 * clears the press flags and event lists, while a held button stays held until its release.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int Downs() {
    int n = 0;
    for (auto& e : Input::pointerEvents()) n += e.type == PointerEvent::Type::Down;
    return n;
}

TEST(Input, PressIsDeliveredOnce) {
    Engine engine;
    // A touch also announced as a mouse press by the system, and a repeated press.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Input::HandleSdlEvent(mouse);
    Input::HandleSdlEvent(finger);
    // Arrives while the finger is already down, so it must not count as a second press.
    Input::InjectPointerDown({10, 10});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Downs(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));

    engine.Frame(1.0 / 60);
    EXPECT_EQ(Downs(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The press flag lasts one frame, but the button stays held because no release has come yet.
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Copied from the press so that the release carries the same finger id, 7.
    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    Input::HandleSdlEvent(up);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, Fire1IsAlsoLeftControl) {
    Engine engine;
    Input::InjectKey(SDLK_LCTRL, true);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    // Control feeds the named button only; the mouse button itself stays up.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::InjectKey(SDLK_LCTRL, false);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST(Input, TextAndEditingKeysQueueInOrder) {
    Engine engine;
    Input::InjectComposition("ni", 2);
    Input::InjectText("你");
    Input::InjectKey(SDLK_BACKSPACE, true);
    engine.Frame(1.0 / 60);
    const auto& t = Input::textEvents();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].type, TextInputEvent::Type::Composition);
    EXPECT_EQ(t[1].text, "你");
    EXPECT_EQ(t[2].key, SDLK_BACKSPACE);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::textEvents().empty());
}

}  // namespace
}  // namespace engine
