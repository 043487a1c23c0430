#pragma once
// UTF-8 to code points and back. Malformed bytes decode to U+FFFD, one per bad byte, so a broken
// string still shows where it broke instead of losing the rest.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// Removes the last code point of `text` (a text field's backspace).
void PopBackUtf8(std::string& text);

}  // namespace engine
