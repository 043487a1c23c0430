#pragma once
// The word of praise that flies over a cleared stage: always below level 4, then one clear in
// five and never on the level's last stage; at most once per game.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "game/services/positive_word_display.h"
#include "game/kit/singleton_component.h"
#include "game/screens/ugui_text.h"

class PositiveWordDisplayer : public QuillonUtilities::SingletonComponent<PositiveWordDisplayer> {
public:
    static constexpr std::string_view kTypeName = "PositiveWordDisplayer";
    static constexpr float kStartY = 350.0f;

    // Scene data.
    engine::Handle<QuillonUtilities::AbstractUGUIText> text;
    std::vector<std::string> words{"Nice!", "Great!", "Perfect!", "Yeah!", "Fantastic!"};

    void Init() { canShow = true; }
    void ShowWord();
    bool CanShow() const { return canShow; }

private:
    engine::Routine Animate();

    bool canShow = false;
};

// The flow's slot for the word display, reaching the scene's displayer.
class PositiveWordDisplayForScene final : public flow::IPositiveWordDisplay {
public:
    void Init() override;
    void ShowWord() override;
};
