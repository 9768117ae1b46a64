/*
 * Edits one line of UTF-8 text at a caret and mirrors it into a Text component. Typed text,
 * deletions and the setters build a new string and pass it to Assign, which cleans it, applies the
 * limit, updates the display and notifies. Focus runs through the event system when there is one;
 * OnSelect and OnDeselect then switch SDL text input on and off. The composition is kept apart
 * from text_ and merged only for display. The caret counts characters, so it is converted with
 * utf8::Offset before any byte position is used.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField)

InputField::InputField(const InputField& o)
    : Selectable(o),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      characterLimit(o.characterLimit),
      caretColor(o.caretColor),
      onValueChanged(o.onValueChanged),
      onEndEdit(o.onEndEdit),
      text_(o.text_) {}

void InputField::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text_);
    r.Field("textComponent", textComponent);
    r.Field("placeholder", placeholder);
    r.Field("characterLimit", characterLimit);
    r.Field("caretColor", caretColor);
    r.Field("onValueChanged", onValueChanged);
    r.Field("onEndEdit", onEndEdit);
}

void InputField::Assign(std::string value, bool notify) {
    value = utf8::Sanitize(value);
    if (characterLimit > 0 && utf8::Length(value) > characterLimit) value = utf8::Prefix(value, characterLimit);
    // Clamped even when the text turns out unchanged, so the caret never points past the end of
    // the new value.
    caret_ = std::min(caret_, utf8::Length(value));
    // Stopping here keeps onValueChanged to real changes, and lets a handler set the same text
    // again without looping.
    if (value == text_) return;
    text_ = std::move(value);
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Assign(value, true);
    // An unfocused field keeps its caret at the end; during an edit the caret stays where the user
    // put it, apart from the clamp in Assign.
    if (!focused_) caret_ = utf8::Length(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Assign(value, false);
    if (!focused_) caret_ = utf8::Length(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) {
        EventSystem* es = EventSystem::current();
        // When the event system holds this object, the selection is cleared there as well;
        // otherwise the edit is ended directly.
        if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
        else OnDeselect();
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame because text_ can also be set through Reflect, which does not pass
    // through Assign.
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (Text* t = textComponent.get()) {
        if (composition_.empty()) t->text = text_;
        else {
            // With text "abcd", the caret at 2 and composition "xy", the display reads "abxycd"
            // while text_ stays "abcd".
            const size_t at = utf8::Offset(text_, caret_);
            t->text = text_.substr(0, at) + composition_ + text_.substr(at);
        }
    }
    // The placeholder is hidden through tint, so its own colour data is left alone.
    if (Graphic* p = placeholder.get()) p->tint.a = text_.empty() && composition_.empty() ? 1.f : 0.f;
}

void InputField::ActivateInputField() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    else OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    else if (focused_) OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && !focused_) ActivateInputField();
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    caret_ = utf8::Length(text_);
    blinkStart_ = Time::unscaledTime;
    // The on-screen keyboard / IME, its candidate box next to the field.
    SDL_Rect area{0, 0, 0, 0};
    if (auto* rt = GetComponent<RectTransform>()) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0, 1 and 2 are used as bottom-left, top-left and top-right. Window y runs down,
        // so the area starts at the converted top-left corner.
        const Vector2 tl = Screen::ToWindow({c[1].x, c[1].y});
        area = {int(tl.x), int(tl.y), int(c[2].x - c[1].x), int(c[1].y - c[0].y)};
    }
    Input::StartTextInput(area);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before anything else, so a handler that deselects again returns at the check above.
    // The unfinished composition is dropped, not inserted, and onEndEdit comes last, when the
    // field is already in its final state.
    focused_ = false;
    composition_.clear();
    Input::StopTextInput();
    RefreshDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& typed) {
    if (!focused_) return;
    composition_.clear();
    std::string clean;
    for (char ch : utf8::Sanitize(typed))
        if (ch != '\n' && ch != '\r' && ch != '\t') clean += ch;
    int room = utf8::Length(clean);
    // With a limit of 8 and 6 characters present, typing 5 leaves room for 2, and the rest is cut
    // off.
    if (characterLimit > 0) room = std::min(room, characterLimit - utf8::Length(text_));
    if (room <= 0) {
        RefreshDisplay();
        return;
    }
    clean = utf8::Prefix(clean, room);
    const size_t at = utf8::Offset(text_, caret_);
    std::string value = text_.substr(0, at) + clean + text_.substr(at);
    // Moved before Assign so that an onValueChanged handler already sees the caret behind the
    // inserted text.
    caret_ += room;
    blinkStart_ = Time::unscaledTime;
    Assign(std::move(value), true);
}

void InputField::OnTextEditing(const std::string& composition, int) {
    if (!focused_) return;
    composition_ = utf8::Sanitize(composition);
    RefreshDisplay();
}

void InputField::OnKeyDown(int key) {
    if (!focused_) return;
    blinkStart_ = Time::unscaledTime;
    const int len = utf8::Length(text_);
    switch (key) {
        case SDLK_BACKSPACE:
            // While a composition is open, the deleting keys belong to the IME and must not touch
            // the committed text.
            if (!composition_.empty() || caret_ == 0) return;
            {
                const size_t a = utf8::Offset(text_, caret_ - 1), b = utf8::Offset(text_, caret_);
                // Must come before Assign, which clamps the caret: with "abc" and the caret at 3,
                // the clamp alone would give 2 and a later decrement 1, one character too far
                // left.
                --caret_;
                Assign(text_.substr(0, a) + text_.substr(b), true);
            }
            return;
        case SDLK_DELETE:
            if (!composition_.empty() || caret_ >= len) return;
            {
                const size_t a = utf8::Offset(text_, caret_), b = utf8::Offset(text_, caret_ + 1);
                Assign(text_.substr(0, a) + text_.substr(b), true);
            }
            return;
        case SDLK_LEFT: caret_ = std::max(0, caret_ - 1); return;
        case SDLK_RIGHT: caret_ = std::min(len, caret_ + 1); return;
        case SDLK_HOME: caret_ = 0; return;
        case SDLK_END: caret_ = len; return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE: DeactivateInputField(); return;
        default: return;
    }
}

void InputField::DrawCaret(Graphic::DrawContext& ctx) {
    Text* t = textComponent.get();
    if (!focused_ || !t || !t->isActiveAndEnabled()) return;
    auto* trt = t->GetComponent<RectTransform>();
    if (!trt || trt->cachedToScreen.Degenerate()) return;
    // The caret is placed in the text's own rectangle, which may differ from that of the field.
    Graphic::DrawContext tc{ctx.renderer, trt->cachedToScreen, trt->cachedRect, ctx.screenHeight};
    const SDL_FRect box = tc.WindowRect();
    const int px = std::max(1, int(std::lround(float(t->fontSize) * tc.pixelScale())));
    const std::string& shown = t->text;
    const float full = Renderer::MeasureText(shown, px, 0, t->bold).x;
    const float before = Renderer::MeasureText(utf8::Prefix(text_, caret_), px, 0, t->bold).x;
    const float lineH = std::max(float(px) * 1.15f, Renderer::MeasureText("Ag", px, 0, t->bold).y);
    const auto [fx, fy] = AnchorFractions(t->alignment);
    const float x0 = box.x + (box.w - full) * fx;
    const float y0 = box.y + (box.h - lineH) * fy;
    if (!composition_.empty()) {
        const float w = Renderer::MeasureText(composition_, px, 0, t->bold).x;
        ctx.renderer.FillRect({x0 + before, y0 + lineH - 2, w, 2}, t->color);
    }
    // The caret shows for the first 0.53 seconds of each 1.06. Focusing, typing and key presses
    // reset blinkStart_, so it is visible right after each of them.
    const float phase = std::fmod(Time::unscaledTime - blinkStart_, 1.06f);
    if (phase < 0.53f) {
        const float cw = std::max(2.f, float(px) * 0.08f);
        ctx.renderer.FillRect({x0 + before - cw / 2, y0 + lineH * 0.08f, cw, lineH * 0.84f}, caretColor);
    }
}

}  // namespace engine
