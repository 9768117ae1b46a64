/*
 * Types into a field through the event system, as a keyboard and an input method would, and checks
 * its text, caret, label and listeners. A click gives the field its focus, return ends the edit,
 * and a frame runs after each group of events before the label is read.
 */
#include "support/UiFixture.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

#include <SDL.h>

namespace engine::testing {

using InputFieldTyping = UiFixture;

TEST_F(InputFieldTyping, ChineseTextCountsCharactersAgainstTheLimit) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakePanel(canvas, "field", {0, 0}, {600, 120});
    auto* label = MakeRect(go, "text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject().AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    const Connection changed = field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    const Connection ended = field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
    engine.Frame(1.0 / 60);

    events().TextInput("x");  // not focused yet: ignored
    events().PointerDown({540, 960});
    events().PointerUp({540, 960});
    events().TextInput("坦克");
    // Two of the five places are taken, so 大战a goes in and bc is dropped. That text is 13 bytes in
    // UTF-8, which a limit counted in bytes would cut much earlier.
    events().TextInput("大战abc");
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "坦克大战a");
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(changes, (std::vector<std::string>{"坦克", "坦克大战a"}));

    events().KeyDown(SDLK_BACKSPACE);
    // The caret moves from 4 to 3, between 大 and 战, where the composition must then appear.
    events().KeyDown(SDLK_LEFT);
    events().TextEditing("zhong", 5);  // composition in progress: shown, not counted
    engine.Frame(1.0 / 60);
    EXPECT_EQ(field->text(), "坦克大战");
    EXPECT_EQ(label->text, "坦克大zhong战");
    events().TextInput("中");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(field->text(), "坦克大中战");
    EXPECT_EQ(label->text, "坦克大中战");

    events().KeyDown(SDLK_RETURN);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"坦克大中战"}));

    // Text set from code is cut to the limit too.
    field->SetText("一二三四五六七");
    EXPECT_EQ(field->text(), "一二三四五");
}

}  // namespace engine::testing
