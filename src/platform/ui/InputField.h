#pragma once
// A one-line text entry (the player's name, Chinese included). A press focuses it: the caret
// blinks, SDL's text input is on (with the IME's candidate window next to the field), typed text
// is inserted at the caret and the composition in progress is shown underlined at the caret.
// characterLimit counts characters, not bytes (0 = no limit). Every change of the text raises
// onValueChanged(text); losing the focus (Enter, or a press elsewhere) raises onEndEdit(text).
// The text is shown through `textComponent`; `placeholder` shows while the field is empty.
#include "platform/core/HandlerList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
    ENGINE_COMPONENT(InputField, Selectable)
public:
    InputField() = default;
    InputField(const InputField& o);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Color caretColor{0.2f, 0.45f, 0.95f, 1};
    HandlerList<std::string> onValueChanged;
    HandlerList<std::string> onEndEdit;

    void Reflect(Reflector& r) override;
    void OnDisable() override;
    void LateUpdate() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit); raises onValueChanged when it changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    [[nodiscard]] bool isFocused() const { return focused_; }
    /// Caret position in characters.
    [[nodiscard]] int caretPosition() const { return caret_; }
    [[nodiscard]] const std::string& composition() const { return composition_; }
    /// Focus from code (as a press on the field would), and the way out.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnTextEditing(const std::string& composition, int cursor) override;
    void OnKeyDown(int sdlKey) override;

    /// Draws the caret and the composition underline over the text (called by the canvas).
    void DrawCaret(Graphic::DrawContext& ctx);

private:
    void Assign(std::string value, bool notify);
    void RefreshDisplay();
    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
    std::string composition_;
    float blinkStart_ = 0;
};

}  // namespace engine
