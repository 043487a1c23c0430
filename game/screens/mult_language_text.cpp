/*
 * Finds the text component on first use and keeps its handle, then pushes the translater's word
 * and font into it; the image component compares each element's language with the current one and
 * switches its object to match.
 */
#include "game/screens/mult_language_text.h"

#include "engine/core/game_object.h"

QuillonUtilities::AbstractUGUIText* MultLanguageText::Target() {
    if (!text) text = GetGameObject().GetComponent<QuillonUtilities::AbstractUGUIText>();
    return text.Get();
}

void MultLanguageText::Refresh() {
    QuillonUtilities::AbstractUGUIText* t = Target();
    LanguageTranslater* translater = LanguageTranslater::Instance();
    if (!t || !translater) return;
    t->SetText(translater->GetText(wordId));
    t->SetFont(translater->GetFont());
}

void MultLanguageText::SetText(const std::string& message) {
    if (QuillonUtilities::AbstractUGUIText* t = Target()) t->SetText(message);
}

void MultiLanguageImage::Refresh() {
    const engine::SystemLanguage lang = LanguageTranslater::GetLang();
    for (Element& e : elements) {
        if (e.Image_) e.Image_->SetActive(e.Lang == lang);
    }
}
