#pragma once
// The sentences of the framework's dialogs (consent, purchases, rating, cross-promotion) in the
// three languages, read once from content/strings/dialog_texts.json: {"texts": {"Id": {"English":
// ..., "Chinese": ..., "Japanese": ...}}}. A missing file, id or language is logged once and reads
// as the id itself, so a dialog never shows an empty button.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/system_language.h"
#include "engine/ui/font.h"

namespace dialog_texts {

inline constexpr const char* kFile = "strings/dialog_texts.json";

// In the translator's current language.
std::string Get(std::string_view id);
std::string Get(std::string_view id, engine::SystemLanguage lang);
// The font of the current language, loaded once (the dialogs may show before the translator exists).
std::shared_ptr<engine::Font> Font();
// For tests: the file is read again at the next Get.
void ResetForTests();

}  // namespace dialog_texts
