#pragma once
// An element that takes typed text while it has the keyboard focus (a text field).
#include <string_view>

namespace engine {

enum class UiKey { Backspace, Enter, Escape };

class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
    // The focus moved elsewhere (a touch outside, or another field took it).
    virtual void OnFocusLost() = 0;
};

}  // namespace engine
