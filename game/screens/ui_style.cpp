/*
 * Loads the shared interface pictures on first use and builds screen elements out of scene objects
 * and engine components. Element and Fill create a placed or stretched object, while Panel and
 * Picture dress an object the caller supplies. Button and the header's ButtonOf both end in
 * MakeButton and differ only in the function that adds the button component. Text takes the
 * builder's own font when it has one, otherwise the language's.
 */
#include "game/screens/ui_style.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/screens/ugui_image.h"

namespace ui_style {
namespace {

std::shared_ptr<engine::Sprite> Load(const char* name, float border = 0) {
    const auto file = engine::Resources::ContentPath(std::string("ui/") + name + ".png");
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::LoadPng(file);
    if (!sprite) {
        engine::Log::Error("interface picture missing: " + file.string() + "; a plain shape stands in");
        sprite = engine::Sprite::RoundedRect(static_cast<int>(std::max(8.0f, border)));
        return sprite;
    }
    sprite->border = glm::vec4(border);
    return sprite;
}

}  // namespace

// Green is cut a little more than red and blue, and alpha is kept. kYellow (1.0, 0.80, 0.16)
// becomes about (0.62, 0.44, 0.10).
Color LipOf(const Color& face) { return {face.r * 0.62f, face.g * 0.55f, face.b * 0.62f, face.a}; }

const Sprites& Sprites::Get() {
    // Runs once, at the first call, and the result lives until the program ends, so a picture
    // changed on disk later is not picked up.
    static const Sprites sprites = [] {
        Sprites s;
        s.panel = Load("panel", 48);
        s.buttonFace = Load("button_face", 44);
        s.buttonLip = Load("button_lip", 44);
        s.coin = Load("coin");
        s.glow = Load("glow");
        s.video = Load("icon_video");
        s.lock = Load("icon_lock");
        s.chest = Load("icon_chest");
        s.settings = Load("icon_settings");
        s.skip = Load("icon_skip");
        s.restart = Load("icon_restart");
        s.check = Load("icon_check");
        s.star = Load("icon_star");
        s.handOpen = Load("hand_open");
        s.handPressing = Load("hand_pressing");
        s.disc = engine::Sprite::Disc(128);
        return s;
    }();
    return sprites;
}

engine::GameObject& UiBuilder::Element(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& o = engine::CreateUiObject(scene_, name, &parent);
    auto* rect = o.GetComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the element's full size and does not
    // depend on the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return o;
}

engine::GameObject& UiBuilder::Fill(const std::string& name, engine::GameObject& parent) {
    engine::GameObject& o = engine::CreateUiObject(scene_, name, &parent);
    o.GetComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Image& UiBuilder::Panel(engine::GameObject& object, const Color& color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(Sprites::Get().panel);
    image.SetType(engine::Image::Type::Sliced);
    image.SetBorderScale(0.5f);
    image.SetColor(color);
    return image;
}

engine::Image& UiBuilder::Picture(engine::GameObject& object, const std::shared_ptr<engine::Sprite>& sprite, const Color& color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    // Unlike Panel, a picture takes no touches, so an icon laid over a button does not block it.
    image.SetRaycastTarget(false);
    return image;
}

std::shared_ptr<engine::Font> UiBuilder::Font() {
    LanguageTranslater* words = LanguageTranslater::Instance();
    return words ? words->GetFont() : nullptr;
}

QuillonUtilities::UGUIText& UiBuilder::Label(engine::GameObject& parent, const std::string& text, float size, const Color& color,
                                             engine::TextAnchor align, bool outline) {
    engine::GameObject& o = Fill("Label", parent);
    auto& t = o.AddComponent<engine::Text>();
    // With neither a builder font nor a translator, the engine text keeps the font it was created
    // with.
    if (auto font = font_ ? font_ : Font()) t.SetFont(font);
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(align);
    t.SetWrap(false);
    t.SetRaycastTarget(false);
    // The outline grows with the text but never drops below 2: size 56 gives 4, and sizes up to 28
    // give 2.
    if (outline) t.SetOutline(true, kInk, glm::vec2(std::max(2.0f, size / 14.0f)));
    return o.AddComponent<QuillonUtilities::UGUIText>();
}

QuillonUtilities::UGUIText& UiBuilder::Word(engine::GameObject& parent, LanguageTranslater::WordId id, float size, const Color& color, bool outline) {
    LanguageTranslater* words = LanguageTranslater::Instance();
    // The word is looked up once, here, so the label does not follow a later change of language.
    // Without a translator it starts empty.
    return Label(parent, words ? words->GetText(id) : std::string(), size, color, engine::TextAnchor::MiddleCenter, outline);
}

ButtonParts UiBuilder::Button(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const Color& color) {
    return MakeButton(name, parent, anchor, position, size, color,
                      [](engine::GameObject& o) -> QuillonUtilities::UGUIButton& { return o.AddComponent<QuillonUtilities::UGUIButton>(); });
}

ButtonParts UiBuilder::MakeButton(const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                  const Color& color, QuillonUtilities::UGUIButton& (*add)(engine::GameObject&)) {
    ButtonParts parts;
    engine::GameObject& root = Element(name, parent, anchor, position, size);
    auto& lip = root.AddComponent<engine::Image>();
    lip.SetSprite(Sprites::Get().buttonLip);
    lip.SetType(engine::Image::Type::Sliced);
    lip.SetBorderScale(0.5f);
    lip.SetColor(LipOf(color));
    root.AddComponent<QuillonUtilities::UGUIImage>();
    // The face stands 12 units above the lip and sinks onto it when pressed.
    engine::GameObject& face = engine::CreateUiObject(scene_, "Face", &root);
    auto* faceRect = face.GetComponent<engine::RectTransform>();
    faceRect->Stretch();
    // Moving the face after stretching it keeps it at the root's size, which leaves 12 units of
    // lip visible below.
    faceRect->SetAnchoredPosition({0, 12});
    auto& faceImage = face.AddComponent<engine::Image>();
    faceImage.SetSprite(Sprites::Get().buttonFace);
    faceImage.SetType(engine::Image::Type::Sliced);
    faceImage.SetBorderScale(0.5f);
    faceImage.SetColor(color);
    // Touches go past the face to the lip image on the root, where the button component is.
    faceImage.SetRaycastTarget(false);
    auto& surface = face.AddComponent<QuillonUtilities::UGUIImage>();
    parts.face = &face;
    // The label starts empty for the caller to fill. A button 100 tall gets size 42, and the cap
    // of 64 applies from a height of about 153.
    parts.label = &Label(face, "", std::min(64.0f, size.y * 0.42f));
    // A plain function pointer, so only lambdas without captures fit. The button is added after
    // the lip and face exist, as it is pointed at both.
    QuillonUtilities::UGUIButton& button = add(root);
    button.GetButton().SetTargetGraphic(&lip);
    button.useAnimation = true;
    button.surfaceImage = &surface;
    parts.button = &button;
    return parts;
}

}  // namespace ui_style
