/*
 * Builds two hidden windows that offer a skin, one for floor and socket skins and one for phone
 * skins, from the same card and buttons. MakeCard returns pointers to the pieces that change, and
 * each builder adds its own pictures to the frame and links everything to its window component.
 * Offer and unlocked captions, like the reward and close buttons, overlap in place, so the window
 * component has to pick which is active.
 */
#include "game/screens/panels/skin_reward_windows.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/screens/language_translater.h"
#include "game/screens/panels/anchors.h"

namespace {

using engine::GameObject;
using glm::vec2;
using WordId = LanguageTranslater::WordId;
using namespace ui_style;

using namespace anchors;

// An absent translator gives an empty label and does not stop the window from being built.
std::string SkinWord(WordId id) {
    LanguageTranslater* words = LanguageTranslater::Instance();
    return words ? words->GetText(id) : std::string();
}

// The window's card with a glow, its offer and unlocked captions, and the picture frame.
struct Card {
    // These are links to objects the scene owns; MakeCard sets them all, so they are null only in
    // a fresh Card.
    GameObject* root = nullptr;
    GameObject* offer = nullptr;
    GameObject* unlocked = nullptr;
    GameObject* frame = nullptr;
};

// Builds the part common to both windows. Shade, glow and body are made in the order they stack,
// from back to front.
Card MakeCard(UiBuilder& b, GameObject& parent, const char* name) {
    Card c;
    c.root = &b.Fill(name, parent);
    GameObject& shade = b.Fill("Shade", *c.root);
    shade.AddComponent<engine::Image>().SetColor(kShade);
    GameObject& glow = b.Element("Glow", *c.root, kCenter, {0, 200}, {1100, 1100});
    b.Picture(glow, Sprites::Get().glow, {1, 0.9f, 0.4f, 0.75f});
    GameObject& body = b.Element("Body", *c.root, kCenter, {0, 160}, {760, 820});
    b.Panel(body, kPanel).SetRaycastTarget(false);
    // First, so the offer's chest draws over it.
    c.frame = &b.Element("Frame", body, kCenter, {0, -20}, {440, 440});
    b.Panel(*c.frame, {1, 1, 1, 0.92f}).SetRaycastTarget(false);
    c.offer = &b.Element("Offer", body, kCenter, {0, 320}, {700, 120});
    b.Word(*c.offer, WordId::Reward, 86, kYellow);
    // The unlocked mark takes the same place as the offer text, and both are active on return, so
    // one must be hidden when the window is shown.
    c.unlocked = &b.Element("Unlocked", body, kCenter, {0, 320}, {700, 120});
    GameObject& check = b.Element("Check", *c.unlocked, kCenter, {0, 0}, {120, 120});
    b.Picture(check, Sprites::Get().disc, kGreen);
    GameObject& mark = b.Element("Mark", check, kCenter, {0, 0}, {84, 84});
    b.Picture(mark, Sprites::Get().check);
    // Until the skin is given the frame holds a closed chest; it goes with the offer text.
    GameObject& chest = b.Element("Chest", *c.offer, kCenter, {0, -340}, {300, 300});
    // The chest is a child of the offer at y = 320, so its offset of -340 puts it at 320 - 340 =
    // -20, the centre of the frame.
    b.Picture(chest, Sprites::Get().chest);
    return c;
}

ButtonParts NoThanks(UiBuilder& b, GameObject& parent) {
    ButtonParts n = b.Button("NoThanksButton", parent, kCenter, {0, -560}, {380, 100}, kMuted);
    n.label->SetText(SkinWord(WordId::NoThanks));
    n.label->GetEngineText().SetFontSize(36);
    // Lets the button fade as a whole; the group is not returned, so its user must find it on the
    // button's object.
    n.button->GetGameObject().AddComponent<engine::CanvasGroup>();
    return n;
}

// Takes the name as an argument because the two windows call this button differently. It shares
// its centre at y = -380 with the reward button.
ButtonParts Close(UiBuilder& b, GameObject& parent, const char* name) {
    ButtonParts c = b.Button(name, parent, kCenter, {0, -380}, {440, 150}, kBlue);
    GameObject& icon = b.Element("Icon", *c.face, kCenter, {0, 0}, {100, 100});
    b.Picture(icon, Sprites::Get().check);
    return c;
}

// The reward button: [0] the free caption, [1] the video caption.
ButtonParts Reward(UiBuilder& b, GameObject& parent, GameObject*& free, GameObject*& video) {
    // The free and video arguments are references to pointers, set here for the caller. Both
    // captions are left active on the same face.
    ButtonParts r = b.Button("RewardButton", parent, kCenter, {0, -380}, {520, 160}, kGreen);
    free = &b.Element("Free", *r.face, kCenter, {0, 0}, {480, 130});
    b.Word(*free, WordId::GetIt, 62);
    video = &b.Element("Video", *r.face, kCenter, {0, 0}, {480, 130});
    GameObject& icon = b.Element("Icon", *video, kCenter, {-170, 0}, {90, 90});
    b.Picture(icon, Sprites::Get().video, kYellow);
    GameObject& word = b.Element("Word", *video, kCenter, {50, 0}, {340, 120});
    b.Word(word, WordId::GetIt, 58);
    return r;
}

}  // namespace

GetSkinWindow& BuildGetSkinWindow(UiBuilder& b, GameObject& parent) {
    Card c = MakeCard(b, parent, "GetSkinWindow");
    auto& window = c.root->AddComponent<GetSkinWindow>();
    window.window = c.root;
    window.suggestSkinGetMessage = c.offer;
    window.skinUnlockMessage = c.unlocked;
    GameObject& floor = b.Element("FloorView", *c.frame, kCenter, {0, 0}, {400, 400});
    // The picture starts without a sprite, since the skin to show is known only when the window is
    // used.
    window.floorSkinImage = &b.Picture(floor, nullptr);
    GameObject& socket = b.Element("SocketView", *c.frame, kCenter, {0, 0}, {400, 400});
    window.socketSkinImage = &b.Picture(socket, nullptr);
    // Floor and socket views fill the same frame, and each has its own object so that one can be
    // switched off.
    window.floorView = &floor;
    window.socketView = &socket;
    GameObject* free = nullptr;
    GameObject* video = nullptr;
    // This call must come before the next line, which reads the two captions it sets.
    window.rewardButton = Reward(b, *c.root, free, video).button;
    // The order matters: index 0 is the free caption and index 1 the video one.
    window.rewardButtonMessages = {free, video};
    window.noThanksButton = NoThanks(b, *c.root).button;
    window.closeButton = Close(b, *c.root, "CloseButton").button;
    // The root goes inactive after the wiring; window.window points at this same object, so
    // activating it brings the window back.
    c.root->SetActive(false);
    return window;
}

PhoneSkinGetWindow& BuildPhoneSkinGetWindow(UiBuilder& b, GameObject& parent) {
    Card c = MakeCard(b, parent, "PhoneSkinGetWindow");
    auto& window = c.root->AddComponent<PhoneSkinGetWindow>();
    window.window = c.root;
    window.suggestSkinGetMessage = c.offer;
    window.skinUnlockMessage = c.unlocked;
    GameObject& model = b.Element("ModelView", *c.frame, kCenter, {0, 0}, {400, 400});
    window.skinPicture = &b.Picture(model, nullptr);
    window.modelView = &model;
    GameObject* free = nullptr;
    GameObject* video = nullptr;
    window.rewardButton = Reward(b, *c.root, free, video).button;
    // The phone window has no field for the captions, so the free one is hidden for good here and
    // the video caption remains.
    free->SetActive(false);
    window.noThanksButton = NoThanks(b, *c.root).button;
    window.gotSkinButton = Close(b, *c.root, "GotSkinButton").button;
    c.root->SetActive(false);
    return window;
}
