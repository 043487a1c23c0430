/*
 * Builds the settings panel with its sound and vibration rows, the gear button that opens it and,
 * on request, a debug panel opened from the same card. Small helpers make the switch, row and
 * caption, and the resulting widgets are then linked to ConfigMenu or DebugPanel, which hold the
 * behaviour. MakePanel creates each panel and returns it through a pointer argument, so the
 * linking has to come after that call.
 */
#include "game/screens/panels/settings_menu.h"

#include "engine/ui/check_box.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "game/screens/panels/anchors.h"
#include "game/screens/panels/panel_objects.h"
#include "game/screens/panels/config_menu.h"
#include "game/screens/panels/debug_panel.h"

namespace {

using engine::GameObject;
using glm::vec2;
using WordId = LanguageTranslater::WordId;
using namespace ui_style;

using namespace anchors;

// A track with a knob; on at the right, off at the left marker.
ToggleSwitch& Switch(UiBuilder& b, GameObject& parent, vec2 at) {
    GameObject& root = b.Element("Switch", parent, kRight, at, {230, 110});
    // A fully transparent image gives the whole 230 by 110 area to the touch, which is larger than
    // the knob. It is also the button's target graphic.
    auto& hit = root.AddComponent<engine::Image>();
    hit.SetColor({0, 0, 0, 0});
    GameObject& track = b.Fill("Track", root);
    // The track ignores touches so that they reach the hit area on the root.
    b.Panel(track, kGreen).SetRaycastTarget(false);
    auto& trackPart = track.AddComponent<QuillonUtilities::UGUIImage>();
    // This object draws nothing; it only marks where the knob goes when off. The knob is built at
    // x = 60 and the marker at -60, so the knob travels 120 units.
    GameObject& offMark = b.Element("OffPosition", root, kCenter, {-60, 0}, {10, 10});
    GameObject& knob = b.Element("Knob", root, kCenter, {60, 0}, {92, 92});
    b.Picture(knob, Sprites::Get().disc, kPaper);
    auto& knobPart = knob.AddComponent<QuillonUtilities::UGUIImage>();
    auto& button = root.AddComponent<QuillonUtilities::UGUIButton>();
    button.GetButton().SetTargetGraphic(&hit);
    auto& toggle = root.AddComponent<ToggleSwitch>();
    toggle.button = &button;
    toggle.circle = &knobPart;
    // The track is built green and the knob light, which is the look of the on state; the off
    // state gets its own knob colour below.
    toggle.bg = &trackPart;
    toggle.unselectCirclePositionTransform = offMark.GetComponent<engine::RectTransform>();
    toggle.unSelectedCircleColor = kRed;
    return toggle;
}

// Makes one labelled setting with its switch. The row's valueName tells the ConfigButton which
// setting it stands for, so two rows must not share a value.
QuillonUtilities::ConfigButton& Row(UiBuilder& b, GameObject& card, const char* name, WordId word, ConfigValueName value, float y) {
    GameObject& row = b.Element(name, card, kCenter, {0, y}, {700, 130});
    GameObject& label = b.Element("Word", row, kLeft, {200, 0}, {380, 110});
    // Without a translator the label stays empty and the switch is still built.
    b.Label(label, LanguageTranslater::Instance() ? LanguageTranslater::Instance()->GetText(word) : "", 56, kPaper,
            engine::TextAnchor::MiddleLeft);
    auto& config = row.AddComponent<QuillonUtilities::ConfigButton>();
    config.valueName = value;
    config.toggleSwitch = &Switch(b, row, {-125, 0});
    return config;
}

GameObject& Caption(UiBuilder& b, GameObject& parent, const char* text, vec2 at) {
    GameObject& o = b.Element("Caption", parent, kCenter, at, {560, 60});
    b.Label(o, text, 36, kPaper, engine::TextAnchor::MiddleLeft);
    return o;
}

// Puts the opening button on the settings card but the panel itself under ui, so the panel is not
// a child of the card that opens it.
void BuildDebugPanel(UiBuilder& b, GameObject& ui, GameObject& settingsCard) {
    ButtonParts open = b.Button("DebugButton", settingsCard, kBottomLeft, {130, 70}, {200, 90}, kMuted);
    open.label->SetText("DEBUG");
    open.label->GetEngineText().SetFontSize(34);

    // MakePanel fills this pointer, which also tells it which panel type to create.
    DebugPanel* panel = nullptr;
    PanelObjects o = MakePanel(b, ui, "DebugPanel", kShade, true, panel);
    GameObject& card = b.Element("Card", *o.content, kCenter, {0, 0}, {860, 900});
    b.Panel(card, kPanel);
    GameObject& title = b.Element("Title", card, {0.5f, 1.0f}, {0, -80}, {700, 100});
    b.Label(title, "DEBUG", 64, kYellow);

    Caption(b, card, "pattern", {-40, 260});
    GameObject& drop = b.Element("StagePattern", card, kCenter, {0, 180}, {640, 96});
    b.Panel(drop, kPaper);
    auto& dropDown = drop.AddComponent<engine::DropDown>();
    // The drop-down gets just a caption here; no options are added, so the list has to be filled
    // by the panel.
    dropDown.SetCaption(&b.Label(drop, "", 40, kInk, engine::TextAnchor::MiddleCenter, false).GetEngineText());

    Caption(b, card, "level", {-40, 60});
    GameObject& field = b.Element("StageLevel", card, kCenter, {0, -20}, {640, 96});
    b.Panel(field, kPaper);
    auto& input = field.AddComponent<engine::TextField>();
    input.SetTextComponent(&b.Label(field, "", 44, kInk, engine::TextAnchor::MiddleCenter, false).GetEngineText());
    // The placeholder is a second label on the same field, showing a muted 1 while nothing is
    // typed.
    input.SetPlaceholder(&b.Label(field, "1", 44, kMuted, engine::TextAnchor::MiddleCenter, false).GetEngineText());
    input.SetContentType(engine::TextField::ContentType::IntegerNumber);
    // Seven characters allow at most 9999999, which fits a 32-bit integer.
    input.SetCharacterLimit(7);

    GameObject& check = b.Element("NoAds", card, kCenter, {-250, -170}, {90, 90});
    b.Panel(check, kPaper);
    GameObject& mark = b.Element("Mark", check, kCenter, {0, 0}, {60, 60});
    auto& markImage = b.Picture(mark, Sprites::Get().check, kGreen);
    auto& box = check.AddComponent<engine::CheckBox>();
    // The check box shows or hides this mark, so the picture must exist before it is linked.
    box.SetCheckMark(&markImage);
    Caption(b, card, "no ads", {120, -170});

    ButtonParts close = b.Button("CloseButton", card, kCenter, {0, -330}, {300, 120}, kGreen);
    GameObject& icon = b.Element("Icon", *close.face, kCenter, {0, 0}, {80, 80});
    b.Picture(icon, Sprites::Get().check);

    // From here on the panel gets its widgets; they stay owned by the scene.
    panel->showButton = open.button;
    panel->hideButton = close.button;
    panel->stagePatternDropDown = &dropDown;
    panel->stageLevelInput = &input;
    panel->noAds = &box;
}

}  // namespace

// The gear belongs to the title's content and so shows and hides with it, while the settings panel
// is built under ui and does not depend on the title staying visible.
void BuildSettingsMenu(UiBuilder& b, GameObject& ui, GameObject& titleContent, bool withDebugPanel) {
    ButtonParts gear = b.Button("SettingsButton", titleContent, kTopRight, {-95, -215}, {130, 130}, kBlue);
    GameObject& icon = b.Element("Icon", *gear.face, kCenter, {0, 0}, {92, 92});
    b.Picture(icon, Sprites::Get().settings);

    QuillonUtilities::Panel* panel = nullptr;
    PanelObjects o = MakePanel(b, ui, "SettingsPanel", kShade, true, panel);
    GameObject& card = b.Element("Card", *o.content, kCenter, {0, 0}, {820, 760});
    b.Panel(card, kPanel);
    GameObject& title = b.Element("Title", card, {0.5f, 1.0f}, {0, -90}, {700, 110});
    b.Word(title, WordId::Settings, 76, kYellow);
    ButtonParts x = b.Button("CloseX", card, kTopRight, {-20, -20}, {100, 100}, kRed);
    x.label->SetText("X");
    // The menu component sits on the panel's root, next to the panel it controls.
    auto& menu = o.root->AddComponent<QuillonUtilities::ConfigMenu>();
    // The rows are 130 high and their centres 170 apart, which leaves a gap of 40. A third row
    // would need the card or the button below to move.
    menu.configButtons.emplace_back(&Row(b, card, "Sound", WordId::Sound, ConfigValueName::AudioEnable, 90));
    menu.configButtons.emplace_back(&Row(b, card, "Vibration", WordId::Vibration, ConfigValueName::UseVibration, -80));
    ButtonParts done = b.Button("CloseButton", card, kCenter, {0, -270}, {300, 120}, kGreen);
    GameObject& check = b.Element("Icon", *done.face, kCenter, {0, 0}, {80, 80});
    b.Picture(check, Sprites::Get().check);
    menu.showButton = gear.button;
    // The corner X and the check button both close the panel.
    menu.hideButtons = {x.button, done.button};
    menu.configPanel = panel;
    // Built last, so the debug panel comes after the settings panel under ui and draws over it.
    if (withDebugPanel) BuildDebugPanel(b, ui, card);
}
