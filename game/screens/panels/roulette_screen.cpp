/*
 * Builds the prize wheel panel as a tree of UI objects and hands the parts that change at run time
 * to the panel, wheel, slot and reward window components. BuildRoulette lays out the backdrop, the
 * title, the normal and bonus wheels and the prize window, in that order, and later siblings draw
 * over earlier ones. Wheels get their slot data here but create slots through a stored callback.
 * The containers and the bonus buttons are switched off at the end, so the panel's logic decides
 * what appears.
 */
#include "game/screens/panels/roulette_screen.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/economy/roulette/rulet_settings.h"
#include "game/screens/language_translater.h"
#include "game/screens/panels/anchors.h"
#include "game/screens/ugui_image.h"

namespace {

using engine::GameObject;
using glm::vec2;
using WordId = LanguageTranslater::WordId;
using namespace ui_style;

using namespace anchors;
// Diameter of the slot area; the rings, sectors, prize distance and pointer position are derived
// from it.
constexpr float kWheel = 820;

engine::Image& Disc(UiBuilder& b, GameObject& o, const Color& color) { return b.Picture(o, Sprites::Get().disc, color); }

// A disc drawn as a pie slice that opens clockwise from the top. The fill amount is not set here,
// so the slice's angle has to come from the code that owns the slot.
engine::Image& Sector(UiBuilder& b, GameObject& o, const Color& color) {
    engine::Image& image = Disc(b, o, color);
    image.SetType(engine::Image::Type::Filled);
    image.SetFillMethod(engine::Image::FillMethod::Radial360);
    image.SetFillOrigin(engine::Image::FillOrigin::Top);
    image.SetFillClockwise(true);
    return image;
}

// One slot: a rim sector (the highlight layer), the sector inside it, and the prize on its axis.
RuletElement& Slot(engine::Scene& scene, GameObject& parent) {
    // Slot runs from the wheel's callback, possibly long after the building code has returned, so
    // it makes its own builder from the scene.
    UiBuilder b(scene);
    GameObject& slot = b.Fill("Slot", parent);
    auto& element = slot.AddComponent<RuletElement>();
    GameObject& rim = b.Element("Rim", slot, kCenter, {0, 0}, {kWheel, kWheel});
    element.image2 = &Sector(b, rim, kPaper);
    // The sector is 738 wide inside the 820 rim, which leaves a band of 41 units of the rim
    // showing at the outer edge.
    GameObject& inner = b.Element("Sector", slot, kCenter, {0, 0}, {kWheel * 0.9f, kWheel * 0.9f});
    element.image = &Sector(b, inner, kPaper);
    // The prize sits 0.31 * 820 = 254 units above the centre, between the hub and the sector's
    // edge at 369. It is a child of the slot, so it turns with it.
    GameObject& prize = b.Element("Prize", slot, kCenter, {0, kWheel * 0.31f}, {200, 220});
    GameObject& coin = b.Element("Coin", prize, kCenter, {0, 38}, {92, 92});
    b.Picture(coin, Sprites::Get().coin);
    // The coin and the skin box are both active when the slot is returned; the element holds a
    // pointer to each so that it can choose between them.
    element.coinImage = &coin;
    GameObject& box = b.Element("SkinBox", prize, kCenter, {0, 10}, {150, 150});
    Disc(b, box, {1, 1, 1, 0.9f});
    GameObject& thumb = b.Element("Thumbnail", box, kCenter, {0, 0}, {136, 136});
    // The chest is a placeholder picture until a thumbnail is set.
    element.skinThumbnail = &b.Picture(thumb, Sprites::Get().chest);
    element.skinBoxImage = &box;
    GameObject& count = b.Element("Count", prize, kCenter, {0, -40}, {200, 70});
    element.coinNumText = &b.Label(count, "", 54, kPaper).GetEngineText();
    return element;
}

// A wheel: rim, turning slots, hub and the pointer at the top.
Rulet& Wheel(UiBuilder& b, GameObject& parent, const char* name, vec2 at, const std::vector<RuletElement::ElementInfo>& slots, const Color& ringColor) {
    GameObject& root = b.Element(name, parent, kCenter, at, {kWheel, kWheel});
    // The three discs are 876, 848 and 820 wide, so the ink rim and the coloured ring each show as
    // a band of 14 units.
    GameObject& outer = b.Element("Rim", root, kCenter, {0, 0}, {kWheel + 56, kWheel + 56});
    Disc(b, outer, kInk);
    GameObject& ring = b.Element("Ring", root, kCenter, {0, 0}, {kWheel + 28, kWheel + 28});
    Disc(b, ring, ringColor);
    // Created after the rings and before the hub, so the slots cover the ring and the hub covers
    // the slots' inner points. The hub and pointer hang on the root instead and stay still while
    // this object turns.
    GameObject& turning = b.Fill("Elements", root);
    GameObject& hubRim = b.Element("HubRim", root, kCenter, {0, 0}, {150, 150});
    Disc(b, hubRim, kInk);
    GameObject& hub = b.Element("Hub", root, kCenter, {0, 0}, {122, 122});
    Disc(b, hub, kYellow);
    GameObject& star = b.Element("Star", hub, kCenter, {0, 0}, {96, 96});
    b.Picture(star, Sprites::Get().coin);
    // The pointer: a red tooth over the rim, pointing into the wheel.
    GameObject& pointerRim = b.Element("PointerRim", root, kCenter, {0, kWheel / 2 + 24}, {106, 106});
    // Turned by 45 degrees, the square stands on a corner. Its centre is at 434 and half its
    // diagonal is about 75, so the tip reaches down to about 359, inside the wheel's radius of
    // 410.
    pointerRim.GetComponent<engine::RectTransform>()->SetRotationZ(45);
    b.Panel(pointerRim, kInk).SetRaycastTarget(false);
    GameObject& pointer = b.Element("Pointer", root, kCenter, {0, kWheel / 2 + 28}, {80, 80});
    // The red square's tip ends at about 438 - 57 = 381, higher than the ink tip, which leaves a
    // dark outline around it.
    pointer.GetComponent<engine::RectTransform>()->SetRotationZ(45);
    b.Panel(pointer, kRed).SetRaycastTarget(false);

    auto& wheel = root.AddComponent<Rulet>();
    wheel.curve = RuletSettings::Instance().spinCurve;
    wheel.elementParent = turning.GetComponent<engine::RectTransform>();
    wheel.elementsInfo = slots;
    // The callback outlives this call, so it keeps the scene pointer and not the reference to the
    // caller's builder. The scene must live as long as the wheel.
    engine::Scene* scene = &b.Scene();
    wheel.original = [scene](GameObject& p) -> RuletElement& { return Slot(*scene, p); };
    return wheel;
}

// A caption on a button face that fades by its own opacity group.
engine::CanvasGroup& Caption(UiBuilder& b, GameObject& face, WordId word, float size, vec2 at, vec2 box) {
    // The opacity group is on the caption alone, so fading it leaves the button face and its icon
    // as they are. Two captions can share one face and fade separately.
    GameObject& o = b.Element("Caption", face, kCenter, at, box);
    auto& group = o.AddComponent<engine::CanvasGroup>();
    b.Word(o, word, size);
    return group;
}

GameObject& Icon(UiBuilder& b, GameObject& parent, const std::shared_ptr<engine::Sprite>& sprite, vec2 at, float size, const Color& color = kPaper) {
    GameObject& o = b.Element("Icon", parent, kCenter, at, {size, size});
    b.Picture(o, sprite, color);
    return o;
}

// Gives an empty string when the scene has no translator, so the panel can still be built with
// blank labels. The text is read once and does not follow a later language change by itself.
std::string Word(WordId id) {
    LanguageTranslater* words = LanguageTranslater::Instance();
    return words ? words->GetText(id) : std::string();
}

// Builds the prize window and returns it hidden, with its fields already assigned.
RuletRewardWindow& BuildRewardWindow(UiBuilder& b, GameObject& parent) {
    GameObject& root = b.Fill("RewardWindow", parent);
    auto& window = root.AddComponent<RuletRewardWindow>();
    GameObject& glow = b.Element("BackLight", root, kCenter, {0, 160}, {1100, 1100});
    b.Picture(glow, Sprites::Get().glow, {1, 0.9f, 0.4f, 0.8f});
    window.backLight = &glow;
    GameObject& body = b.Element("Body", root, kCenter, {0, 160}, {640, 640});
    b.Panel(body, kPanel).SetRaycastTarget(false);
    GameObject& picture = b.Element("Picture", body, kCenter, {0, 60}, {320, 320});
    window.rewardImage = &b.Picture(picture, Sprites::Get().coin);
    // The coin sprite is kept apart from the image, so the window can put it back after the image
    // has shown something else.
    window.coinSprite = Sprites::Get().coin;
    GameObject& text = b.Element("Prize", body, kCenter, {0, -200}, {600, 130});
    window.coinNumText = &b.Label(text, "", 96, kYellow);
    window.baseImage = &body;

    ButtonParts take = b.Button("CloseButton", root, kCenter, {0, -330}, {480, 150}, kGreen);
    take.label->SetText(Word(WordId::GetIt));
    window.closeButton = take.button;
    // GetButton has the same place and size as CloseButton. If both were active, this one would
    // cover the other, so the window should show one at a time.
    ButtonParts get = b.ButtonOf<QuillonUtilities::RewardButton>("GetButton", root, kCenter, {0, -330}, {480, 150}, kGreen);
    Icon(b, *get.face, Sprites::Get().video, {-150, 0}, 84);
    GameObject& getWord = b.Element("Word", *get.face, kCenter, {50, 0}, {300, 120});
    b.Word(getWord, WordId::GetIt, 58);
    // The cast is unchecked and holds because the button was created as a RewardButton just above.
    // Change the type in both places together.
    auto* reward = static_cast<QuillonUtilities::RewardButton*>(get.button);
    reward->key = "RuletReward";
    window.getButton = reward;
    ButtonParts noThanks = b.Button("NoThanksButton", root, kCenter, {0, -510}, {380, 100}, kMuted);
    noThanks.label->SetText(Word(WordId::NoThanks));
    noThanks.label->GetEngineText().SetFontSize(36);
    // This group allows the whole button to fade. No pointer to it is stored here, so code that
    // needs it must look it up on the button's object.
    noThanks.button->GetGameObject().AddComponent<engine::CanvasGroup>();
    window.noThanksButton = noThanks.button;
    window.Deactivate();
    return window;
}

}  // namespace

// Builds the whole panel under ui and returns it with its widgets assigned; the objects belong to
// the scene, and the panel holds plain links to them.
RuletPanel& BuildRoulette(UiBuilder& b, GameObject& ui) {
    GameObject& root = b.Fill("RuletPanel", ui);
    GameObject& back = b.Fill("Backdrop", root);
    auto& shade = back.AddComponent<engine::Image>();
    shade.SetColor(kShade);
    // The shade takes touches, so the screen behind the panel does not react while the backdrop is
    // active.
    shade.SetRaycastTarget(true);
    auto& backdrop = back.AddComponent<QuillonUtilities::UGUIImage>();
    GameObject& content = b.Fill("Content", root);
    // The opacity group covers the content and leaves the backdrop out, so the two can fade
    // separately.
    auto& group = content.AddComponent<engine::CanvasGroup>();
    auto& panel = root.AddComponent<RuletPanel>();
    panel.Setup(&backdrop, &group, false);

    // Over the stage-clear screen's level label.
    GameObject& title = b.Element("Title", content, {0.5f, 1}, {0, -195}, {940, 200});
    b.Panel(title, kPanel).SetRaycastTarget(false);
    b.Word(title, WordId::LuckyWheel, 104, kYellow);
    const RuletSettings& settings = RuletSettings::Instance();

    GameObject& normal = b.Element("NormalContainer", content, kCenter, {0, 20}, {1000, 1200});
    GameObject& normalGlow = b.Element("Background", normal, kCenter, {0, 120}, {1150, 1150});
    b.Picture(normalGlow, Sprites::Get().glow, {1, 0.85f, 0.3f, 0.55f});
    panel.normalBG = &normalGlow;
    panel.normalRulet = &Wheel(b, normal, "NormalRulet", {0, 120}, RuletSettings::Infos(settings.normal, "normal"), kYellow);
    ButtonParts spin = b.Button("SpinButton", normal, kCenter, {0, -450}, {480, 160}, kGreen);
    spin.label->SetText(Word(WordId::Spin));
    spin.label->GetEngineText().SetFontSize(70);
    panel.spinButton = spin.button;
    panel.normalContainer = &normal;

    GameObject& bonus = b.Element("BonusContainer", content, kCenter, {0, 20}, {1000, 1200});
    // Here the glow is on the container itself, so bonusBG is also the parent of the bonus wheel
    // and buttons, and deactivating it hides them too. The normal wheel's glow is a separate
    // child.
    b.Picture(bonus, Sprites::Get().glow, {0.8f, 0.45f, 1, 0.6f});
    panel.bonusBG = &bonus;
    panel.bonusRulet = &Wheel(b, bonus, "BonusRulet", {0, 120}, RuletSettings::Infos(settings.bonus, "bonus"), kPurple);
    ButtonParts bonusSpin = b.ButtonOf<QuillonUtilities::RewardButton>("BonusSpinButton", bonus, kCenter, {0, -450}, {560, 160}, kPurple);
    Icon(b, *bonusSpin.face, Sprites::Get().video, {-190, 0}, 90, kYellow);
    // Both captions occupy the same spot on the face and are both active here; the panel has to
    // set their opacity so that one is readable.
    panel.bonusSpinText = &Caption(b, *bonusSpin.face, WordId::Spin, 66, {50, 0}, {380, 130});
    panel.bonusSpinAgainText = &Caption(b, *bonusSpin.face, WordId::SpinAgain, 48, {50, 0}, {380, 130});
    auto* bonusReward = static_cast<QuillonUtilities::RewardButton*>(bonusSpin.button);
    bonusReward->key = "RuletSpin";
    panel.bonusSpinButton = bonusReward;
    // The button without a reward stands at the same place as the rewarded one, so one of the two
    // should be active at a time.
    ButtonParts plain = b.Button("BonusSpinButtonNoReward", bonus, kCenter, {0, -450}, {480, 160}, kPurple);
    plain.label->SetText(Word(WordId::Spin));
    plain.label->GetEngineText().SetFontSize(70);
    panel.bonusSpinButtonNoReward = plain.button;
    ButtonParts close = b.Button("CloseButton", bonus, {1, 1}, {-80, -40}, {120, 120}, kMuted);
    close.label->SetText("X");
    panel.closeButtonGroup = &close.button->GetGameObject().AddComponent<engine::CanvasGroup>();
    panel.closeButton = close.button;

    // Built after both containers, so the prize window draws over the wheels.
    panel.rewardWindow = &BuildRewardWindow(b, content);
    // The bonus buttons are switched off separately from their container, so activating the
    // container shows the wheel without them and each must be turned on by itself. The normal spin
    // button is not in the list and appears together with its container.
    for (GameObject* o : {&normal, &bonus, &bonusSpin.button->GetGameObject(), &plain.button->GetGameObject(), &close.button->GetGameObject()}) {
        o->SetActive(false);
    }
    return panel;
}
