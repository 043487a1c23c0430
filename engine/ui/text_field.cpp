/*
 * Keeps the edited string apart from the label that shows it. Typing, Backspace and outside calls
 * all build a whole new string and hand it to SetText, which filters it, stores it and raises the
 * change event; Refresh then copies text, caret and focus into the two labels. OnFocusLost is the
 * one place that ends an edit.
 */
#include "engine/ui/text_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

std::string TextField::Filter(std::string_view utf8) const {
    std::u32string cps = DecodeUtf8(utf8);
    std::u32string kept;
    for (char32_t c : cps) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters never enter the text
        // A minus counts only while nothing has been kept, so "-5" stays and "1-2" becomes "12".
        if (contentType_ == ContentType::IntegerNumber && !(c >= U'0' && c <= U'9') && !(c == U'-' && kept.empty())) continue;
        kept.push_back(c);
    }
    // The limit counts code points, not bytes, so a multi-byte character is not cut in half.
    if (characterLimit_ > 0 && kept.size() > static_cast<std::size_t>(characterLimit_)) kept.resize(characterLimit_);
    return EncodeUtf8(kept);
}

void TextField::SetText(const std::string& text) {
    const std::string filtered = Filter(text);
    // Input that the filter drops entirely, such as a letter in an integer field, ends here
    // without an event.
    if (filtered == text_) return Refresh();
    text_ = filtered;
    Refresh();
    onValueChanged_.Invoke(text_);
}

void TextField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void TextField::SetPlaceholder(Text* t) {
    placeholder_ = t;
    Refresh();
}

void TextField::Refresh() {
    // The caret exists only in the label, so GetText and the events do not contain it.
    if (Text* t = textComponent_.Get()) t->SetText(focused_ && caretShown_ ? text_ + "|" : text_);
    if (Text* p = placeholder_.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void TextField::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (auto* ui = GetScene().GetSystem<UiSystem>()) ui->SetFocus(this);
    focused_ = true;
    Refresh();
}

void TextField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    SetText(text_ + std::string(utf8));
}

void TextField::OnKey(UiKey key) {
    if (!focused_) return;
    switch (key) {
        case UiKey::Backspace: {
            // Edits a copy: SetText compares with text_ and would see no change if that were
            // shortened directly.
            std::string t = text_;
            PopBackUtf8(t);
            SetText(t);
            break;
        }
        case UiKey::Enter:
        case UiKey::Escape:
            if (auto* ui = GetScene().GetSystem<UiSystem>(); ui && ui->Focus() == this) ui->SetFocus(nullptr);
            else OnFocusLost();
            break;
    }
}

void TextField::OnFocusLost() {
    // This guard and the early clearing of the flag raise the end event once per edit, even if a
    // listener calls back in.
    if (!focused_) return;
    focused_ = false;
    caretShown_ = false;
    Refresh();
    onEndEdit_.Invoke(text_);
}

void TextField::LateUpdate() {
    Selectable::LateUpdate();
    if (!focused_) return;
    // Shown during the first half of each second; the label is rewritten only when that flips.
    const bool shown = std::fmod(Time().unscaledTime, 1.0) < 0.5;
    if (shown != caretShown_) {
        caretShown_ = shown;
        Refresh();
    }
}

}  // namespace engine
