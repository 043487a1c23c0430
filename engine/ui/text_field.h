#pragma once
// A one-line text field: a click gives it the keyboard focus; typed text goes in (up to the
// character limit, and only digits for an integer field); Enter or a touch elsewhere ends the
// edit. The placeholder shows while it is empty. The caret blinks in real time.
#include <string>

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

class TextField : public Selectable, public PointerClickHandler, public TextInputReceiver {
public:
    enum class ContentType { Standard, IntegerNumber };

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the limit and to the content type) and raises OnValueChanged.
    void SetText(const std::string& text);
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* t);
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    bool IsFocused() const { return focused_; }

    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEventData& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;
    void OnFocusLost() override;

protected:
    void LateUpdate() override;

private:
    std::string Filter(std::string_view utf8) const;
    void Refresh();

    std::string text_;
    Handle<Text> textComponent_;
    Handle<Text> placeholder_;
    int characterLimit_ = 0;  // 0: no limit
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    bool caretShown_ = false;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
