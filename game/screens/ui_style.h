#pragma once
// The game's one interface look: rounded white panels tinted per use, bold outlined text, bright
// buttons whose face sits on a darker lip and sinks when pressed, and the pictures of
// content/ui (drawn by app/tools/uigen). Screens build their elements through UiBuilder so every
// screen looks alike.
#include <memory>
#include <utility>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/screens/language_translater.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

namespace ui_style {

using engine::Color;

inline constexpr Color kInk{0.16f, 0.12f, 0.26f, 1};       // outlines and dark text
inline constexpr Color kPaper{1.0f, 1.0f, 1.0f, 1};
inline constexpr Color kYellow{1.0f, 0.80f, 0.16f, 1};
inline constexpr Color kGreen{0.27f, 0.82f, 0.36f, 1};
inline constexpr Color kBlue{0.22f, 0.60f, 1.0f, 1};
inline constexpr Color kPurple{0.66f, 0.30f, 1.0f, 1};
inline constexpr Color kRed{1.0f, 0.36f, 0.38f, 1};
// The dark card behind a screen's content; opaque, so the stage, its cables and the tutorial
// hand never show through the words and buttons on it.
inline constexpr Color kPanel{0.20f, 0.16f, 0.36f, 1};
inline constexpr Color kShade{0.05f, 0.04f, 0.12f, 0.55f};  // a screen's dimming backdrop
inline constexpr Color kMuted{0.55f, 0.52f, 0.68f, 1};

// The darker lip under a button face of this colour.
Color LipOf(const Color& face);

// The pictures, read once from content/ui; a missing file gives a plain rounded shape and a log
// line naming the file.
struct Sprites {
    std::shared_ptr<engine::Sprite> panel, buttonFace, buttonLip, coin, glow;
    std::shared_ptr<engine::Sprite> video, lock, chest, settings, skip, restart, check, star;
    std::shared_ptr<engine::Sprite> handOpen, handPressing;
    std::shared_ptr<engine::Sprite> disc;
    static const Sprites& Get();
};

// A kit button made by UiBuilder::Button: its face (which sinks) and its label.
struct ButtonParts {
    QuillonUtilities::UGUIButton* button = nullptr;
    engine::GameObject* face = nullptr;
    QuillonUtilities::UGUIText* label = nullptr;
};

class UiBuilder {
public:
    explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}
    // Labels in `font` rather than the language's (a dialog built before the translator exists).
    UiBuilder(engine::Scene& scene, std::shared_ptr<engine::Font> font) : scene_(scene), font_(std::move(font)) {}
    engine::Scene& Scene() { return scene_; }

    // An element centred at `position` relative to the `anchor` point of its parent (0..1 each).
    engine::GameObject& Element(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Stretched over its parent.
    engine::GameObject& Fill(const std::string& name, engine::GameObject& parent);

    engine::Image& Panel(engine::GameObject& object, const Color& color);
    engine::Image& Picture(engine::GameObject& object, const std::shared_ptr<engine::Sprite>& sprite, const Color& color = kPaper);
    // A bold outlined label stretched over `parent`; in the language's font.
    QuillonUtilities::UGUIText& Label(engine::GameObject& parent, const std::string& text, float size, const Color& color = kPaper,
                                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool outline = true);
    // A label showing a word of the table in the current language.
    QuillonUtilities::UGUIText& Word(engine::GameObject& parent, LanguageTranslater::WordId id, float size, const Color& color = kPaper,
                                     bool outline = true);
    // A bright button: lip, face, label area (the label is left empty when `word` is none).
    ButtonParts Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const Color& color);
    // The same look with a kit button of another kind (a reward button).
    template <class B>
    ButtonParts ButtonOf(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const Color& color) {
        return MakeButton(name, parent, anchor, position, size, color,
                          [](engine::GameObject& o) -> QuillonUtilities::UGUIButton& { return o.AddComponent<B>(); });
    }

    static std::shared_ptr<engine::Font> Font();

private:
    ButtonParts MakeButton(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           const Color& color, QuillonUtilities::UGUIButton& (*add)(engine::GameObject&));
    engine::Scene& scene_;
    std::shared_ptr<engine::Font> font_;
};

}  // namespace ui_style
