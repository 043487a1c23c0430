/*
 * Assembles face buttons, shine stripes and notification badges from UiBuilder pieces. FaceAndLip
 * makes the objects and leaves the root without a button component, so FaceButton can add any kind
 * there before WireFace joins the face to it.
 */
#include "game/screens/kit_style.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"

namespace kit_style {

using namespace ui_style;

FaceParts FaceAndLip(UiBuilder& b, const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     const engine::Color& color) {
    FaceParts parts;
    parts.root = &b.Element(name, parent, anchor, position, size);
    auto& lip = parts.root->AddComponent<engine::Image>();
    lip.SetSprite(Sprites::Get().buttonLip);
    lip.SetType(engine::Image::Type::Sliced);
    lip.SetBorderScale(0.5f);
    lip.SetColor(LipOf(color));
    parts.face = &b.Fill("Face", *parts.root);
    // The face fills the root; this shift uncovers a band of the lip, which is the root's own
    // image.
    parts.face->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 12});
    auto& faceImage = parts.face->AddComponent<engine::Image>();
    faceImage.SetSprite(Sprites::Get().buttonFace);
    faceImage.SetType(engine::Image::Type::Sliced);
    faceImage.SetBorderScale(0.5f);
    faceImage.SetColor(color);
    // The face takes no touches itself, leaving them to the root, where the button components sit.
    faceImage.SetRaycastTarget(false);
    // The caption is 42% of the height, at most 64: a height of 100 gives 42, while 200 would give
    // 84 and is cut to 64.
    parts.label = &b.Label(*parts.face, "", std::min(64.0f, size.y * 0.42f));
    return parts;
}

void WireFace(Cordane::ButtonParts& button, const FaceParts& parts) {
    // The face needs its own ImageParts, since a move follows the curve of the part being moved.
    // The curve set here is 1 at half time and 0 at the end, so a single move ends where it began.
    auto& face = parts.face->AddComponent<Cordane::ImageParts>();
    // Down onto the lip and back up within the press.
    face.movementCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
    button.buttonImage = &face;
}

Cordane::KagayakiEffect& Shine(UiBuilder& b, engine::GameObject& face) {
    engine::GameObject& clip = b.Fill("ShineClip", face);
    // The mask cuts the stripe off at the edges of the face.
    clip.AddComponent<engine::RectMask>();
    engine::GameObject& stripe = engine::CreateUiObject(b.Scene(), "Shine", &clip);
    auto* rect = stripe.GetComponent<engine::RectTransform>();
    rect->SetAnchors({Cordane::KagayakiEffect::kStartAnchor, 0}, {Cordane::KagayakiEffect::kStartAnchor, 1});
    rect->SetPivot({0.5f, 0.5f});
    // The anchors meet in x and span the parent in y, so this is a width of 70 and the parent's
    // height plus 40; the extra length covers the tilt.
    rect->SetSizeDelta({70, 40});
    rect->SetRotationZ(-18);
    auto& image = stripe.AddComponent<engine::Image>();
    image.SetColor({1, 1, 1, 0.45f});
    image.SetRaycastTarget(false);
    return stripe.AddComponent<Cordane::KagayakiEffect>();
}

Cordane::NotiifcationMark& Mark(UiBuilder& b, engine::GameObject& parent, float size, glm::vec2 inset) {
    engine::GameObject& root = b.Element("Mark", parent, {1, 1}, inset, {size, size});
    engine::GameObject& base = b.Fill("Base", root);
    b.Picture(base, Sprites::Get().disc, kRed);
    auto& baseParts = base.AddComponent<Cordane::ImageParts>();
    engine::GameObject& symbol = b.Fill("Symbol", base);
    auto& symbolImage = symbol.AddComponent<engine::Image>();
    // Fully transparent: the image is there for symbolParts to work on, while the label draws the
    // visible "!".
    symbolImage.SetColor({0, 0, 0, 0});
    symbolImage.SetRaycastTarget(false);
    auto& symbolParts = symbol.AddComponent<Cordane::ImageParts>();
    b.Label(symbol, "!", size * 0.8f, kPaper);
    auto& mark = root.AddComponent<Cordane::NotiifcationMark>();
    mark.baseImage = &baseParts;
    mark.markImage = &symbolParts;
    // Hidden last, once both parts are assigned.
    mark.Hide();
    return mark;
}

}  // namespace kit_style
