#pragma once
// Localises the kit text on its object: at creation (and on Refresh) its text becomes the word in
// the current language and its font the language's font. Without a text component it does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/screens/language_translater.h"
#include "game/screens/ugui_text.h"

class MultLanguageText : public engine::Component {
public:
    // Scene data.
    LanguageTranslater::WordId wordId = LanguageTranslater::WordId::Settings;
    int debugLang = 0;  // not used
    engine::Handle<QuillonUtilities::AbstractUGUIText> text;  // taken from the same object when not set

    void Refresh();
    void SetText(const std::string& message);
    void SetWordId(LanguageTranslater::WordId id) {
        wordId = id;
        Refresh();
    }

protected:
    // At creation, so a text the builder sets in the same frame is not overwritten later.
    void Awake() override { Refresh(); }

private:
    QuillonUtilities::AbstractUGUIText* Target();
};

// Shows, of its elements, exactly the ones for the current language.
class MultiLanguageImage : public engine::Component {
public:
    struct Element {
        engine::SystemLanguage Lang = engine::SystemLanguage::English;
        engine::Handle<engine::GameObject> Image_;
    };
    std::vector<Element> elements;

    void Refresh();

protected:
    void Awake() override { Refresh(); }
};
