/*
 * Builds the whole gallery as one tree of objects under a single canvas. BuildUiGallery first
 * finds or creates the word table, then makes the canvas and a Builder that carries the scene, the
 * canvas and the table through the section functions. Each section fills its own horizontal band
 * at fixed canvas coordinates, with y counted up from the lower edge, from the pictures at 1690
 * down to the table that starts at 905. Creation order matters: the touch panel and background
 * come first so that they lie beneath the rest, and components are added before others are pointed
 * at them.
 */
#include "game/screens/ui_gallery.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/check_box.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/ui_object.h"
#include "game/screens/button_parts.h"
#include "game/screens/language_translater.h"
#include "game/screens/mult_language_text.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SystemLanguage;
using engine::TextAnchor;
using WordId = LanguageTranslater::WordId;

constexpr Color kBackground{0.12f, 0.14f, 0.19f, 1};
constexpr Color kCard{0.20f, 0.23f, 0.30f, 1};
constexpr Color kAccent{0.98f, 0.76f, 0.18f, 1};
constexpr Color kBlue{0.25f, 0.55f, 0.95f, 1};
constexpr Color kGreen{0.30f, 0.78f, 0.45f, 1};
constexpr Color kRed{0.92f, 0.33f, 0.33f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.12f, 1};
constexpr Color kPaper{0.95f, 0.95f, 0.97f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.74f, 1};

// Holds references only, so it must not outlive the scene, canvas or word table; BuildUiGallery
// keeps it as a local for the length of the build. The two sprites are made once per Builder and
// shared by the images that use them.
struct Builder {
    engine::Scene& scene;
    GameObject& root;
    LanguageTranslater& words;
    std::shared_ptr<engine::Sprite> rounded = engine::Sprite::RoundedRect(18);
    std::shared_ptr<engine::Sprite> disc = engine::Sprite::Disc(128);

    // An element whose centre is at `center` (canvas units from the lower left) under `parent`.
    GameObject& Element(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        // A null parent means the canvas itself. The anchor is the parent's lower left corner and
        // the pivot is the element's middle, so a child centred in a 240 by 60 parent is given
        // {120, 30}.
        GameObject& o = engine::CreateUiObject(scene, name, parent ? parent : &root, {0, 0}, center, size);
        o.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        return o;
    }
    engine::Image& Box(GameObject& o, const Color& color, bool round = true) {
        auto& img = o.AddComponent<engine::Image>();
        img.SetColor(color);
        // With round off, the sprite and type stay untouched, which leaves the caller free to pick
        // another type, as the 60% bar does with Filled.
        if (round) {
            img.SetSprite(rounded);
            img.SetType(engine::Image::Type::Sliced);
        }
        return img;
    }
    engine::Text& Label(GameObject& parent, const std::string& text, float size, const Color& color, TextAnchor align = TextAnchor::MiddleCenter,
                        std::shared_ptr<engine::Font> font = nullptr) {
        GameObject& o = engine::CreateUiObject(scene, "Label", &parent);
        o.GetComponent<engine::RectTransform>()->Stretch();
        auto& t = o.AddComponent<engine::Text>();
        // Without a font of its own the label falls back to the English one, so text in another
        // script has to bring its font, as the table cells do.
        t.SetFont(font ? font : words.GetFont(engine::SystemLanguage::English));
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetAlignment(align);
        return t;
    }
    // A label that shows a word of the table in the current language, in its font.
    void Word(GameObject& parent, WordId id, float size, const Color& color) {
        GameObject& o = engine::CreateUiObject(scene, "Word", &parent);
        o.GetComponent<engine::RectTransform>()->Stretch();
        // The text part goes on before MultLanguageText, and the word id is set last, once size,
        // colour and alignment are in place. The outlined label in BuildGroupsAndPanel keeps the
        // same order.
        auto& t = o.AddComponent<QuillonUtilities::UGUIText>();
        t.GetEngineText().SetFontSize(size);
        t.GetEngineText().SetColor(color);
        t.GetEngineText().SetAlignment(TextAnchor::MiddleCenter);
        o.AddComponent<MultLanguageText>().SetWordId(id);
    }
    void Caption(glm::vec2 center, const std::string& text, float width = 250) {
        // Captions hang on the canvas rather than on the element they describe, so their centre is
        // in canvas units and must be moved along with the element.
        GameObject& o = Element("Caption", nullptr, center, {width, 30});
        Label(o, text, 20, kMuted);
    }
};

void BuildImages(Builder& b) {
    const float y = 1690;
    b.Box(b.Element("Plain", nullptr, {140, y}, {150, 150}), kBlue, false);
    b.Caption({140, y - 100}, "plain colour");
    b.Box(b.Element("Sliced", nullptr, {400, y}, {220, 150}), kGreen);
    b.Caption({400, y - 100}, "nine-slice");
    GameObject& bar = b.Element("HorizontalFill", nullptr, {680, y}, {240, 60});
    b.Box(bar, kCard);
    // Half of the bar's 240 by 60 puts the fill exactly over it, so the dark card shows wherever
    // the fill stops.
    GameObject& fillObject = b.Element("Fill", &bar, {120, 30}, {240, 60});
    auto& fill = b.Box(fillObject, kAccent, false);
    fill.SetType(engine::Image::Type::Filled);
    // Covers 0.6 of 240, which is 144 units. No fill method is set here, so the bar depends on the
    // engine's default being the horizontal one.
    fill.SetFillAmount(0.6f);
    b.Caption({680, y - 100}, "horizontal fill 60%");
    GameObject& ring = b.Element("RadialFill", nullptr, {940, y}, {150, 150});
    // Added by hand rather than through Box, because the ring needs the disc sprite in place of
    // the rounded rectangle.
    auto& radial = ring.AddComponent<engine::Image>();
    radial.SetSprite(b.disc);
    radial.SetColor(kRed);
    radial.SetType(engine::Image::Type::Filled);
    radial.SetFillMethod(engine::Image::FillMethod::Radial360);
    radial.SetFillOrigin(engine::Image::FillOrigin::Top);
    // 0.7 of a full turn is 252 degrees, counted from the top.
    radial.SetFillAmount(0.7f);
    b.Caption({940, y - 100}, "radial fill 70%");
}

void BuildButtons(Builder& b) {
    // The four buttons are 240 wide with centres 260 apart (150, 410, 670, 930), which leaves a
    // gap of 20 between neighbours. Captions sit 75 below the centre, clear of the 50 that half a
    // button takes.
    const float y = 1490;
    GameObject& normal = b.Element("Button", nullptr, {150, y}, {240, 100});
    b.Box(normal, kBlue);
    normal.AddComponent<engine::Button>();
    b.Word(normal, WordId::Start, 36, kPaper);
    b.Caption({150, y - 75}, "button");

    GameObject& disabled = b.Element("DisabledButton", nullptr, {410, y}, {240, 100});
    b.Box(disabled, kBlue);
    disabled.AddComponent<engine::Button>().SetInteractable(false);
    b.Word(disabled, WordId::Skip, 36, kPaper);
    b.Caption({410, y - 75}, "not interactable");

    // The kit button: a face over a shadow that sinks when pressed.
    GameObject& kit = b.Element("KitButton", nullptr, {670, y}, {240, 100});
    b.Box(kit, {0.62f, 0.45f, 0.05f, 1});
    kit.AddComponent<QuillonUtilities::UGUIImage>();
    // The root is 100 tall and the face spans y = 58 - 46 = 12 to 58 + 46 = 104, so 12 units of
    // the darker root show below it as the shadow and the face stands 4 above the root's top.
    GameObject& face = b.Element("Face", &kit, {120, 58}, {240, 92});
    b.Box(face, kAccent);
    auto& faceImage = face.AddComponent<QuillonUtilities::UGUIImage>();
    // Keeps the face image out of touch tests; the button component sits on the root behind it.
    face.GetComponent<engine::Image>()->SetRaycastTarget(false);
    b.Word(face, WordId::GetIt, 34, kInk);
    auto& kitButton = kit.AddComponent<QuillonUtilities::UGUIButton>();
    kitButton.useAnimation = true;
    kitButton.surfaceImage = &faceImage;
    b.Caption({670, y - 75}, "kit button");

    // The Cordane face button.
    GameObject& cordane = b.Element("FaceButton", nullptr, {930, y}, {240, 100});
    b.Box(cordane, {0.12f, 0.45f, 0.25f, 1});
    GameObject& cface = b.Element("Face", &cordane, {120, 58}, {240, 92});
    b.Box(cface, kGreen).SetRaycastTarget(false);
    auto& cfaceParts = cface.AddComponent<Cordane::ImageParts>();
    // The curve climbs from 0 to 1 at time 0.5 and is back at 0 at time 1, steep at both ends and
    // level at the peak, so the movement finishes where it began.
    cfaceParts.movementCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
    b.Word(cface, WordId::Spin, 34, kPaper);
    auto& cbutton = cordane.AddComponent<Cordane::ButtonParts>();
    cbutton.buttonImage = &cfaceParts;
    b.Caption({930, y - 75}, "face button");
}

void BuildFields(Builder& b) {
    const float y = 1330;
    GameObject& check = b.Element("CheckBox", nullptr, {90, y}, {70, 70});
    b.Box(check, kPaper);
    // Centred in the 70 by 70 box, the 44 unit mark leaves a margin of 13 on each side.
    GameObject& mark = b.Element("Mark", &check, {35, 35}, {44, 44});
    auto& markImage = b.Box(mark, kGreen);
    // The mark covers the middle of the box, so it must not catch the touches meant for the check
    // box under it.
    markImage.SetRaycastTarget(false);
    auto& box = check.AddComponent<engine::CheckBox>();
    // The mark is attached before the box is switched on, so the change of state has a mark to act
    // on.
    box.SetCheckMark(&markImage);
    box.SetIsOn(true);
    GameObject& checkLabel = b.Element("CheckLabel", nullptr, {230, y}, {200, 70});
    b.Word(checkLabel, WordId::Vibration, 30, kPaper);

    GameObject& field = b.Element("TextField", nullptr, {500, y}, {240, 80});
    b.Box(field, kPaper);
    auto& input = field.AddComponent<engine::TextField>();
    // Both labels stretch over the same field. The typed text starts empty because its content is
    // given through the input below, not through the label.
    auto& fieldText = b.Label(field, "", 32, kInk);
    auto& placeholder = b.Label(field, "level", 32, kMuted);
    input.SetTextComponent(&fieldText);
    input.SetPlaceholder(&placeholder);
    // The content type is set before the text, and the sample value is a whole number to suit it.
    input.SetContentType(engine::TextField::ContentType::IntegerNumber);
    input.SetText("12");
    b.Caption({500, y - 65}, "text field");

    GameObject& drop = b.Element("DropDown", nullptr, {820, y}, {300, 80});
    b.Box(drop, kPaper);
    auto& dropDown = drop.AddComponent<engine::DropDown>();
    dropDown.SetCaption(&b.Label(drop, "", 30, kInk));
    // The options go in before the value, so that the chosen index already has an entry to refer
    // to.
    dropDown.SetOptions({"pattern A", "pattern B", "pattern C"});
    dropDown.SetValue(1);
    b.Caption({820, y - 65}, "drop-down");
}

void BuildScrollRow(Builder& b) {
    const float y = 1170;
    GameObject& view = b.Element("ScrollView", nullptr, {540, y}, {1000, 130});
    b.Box(view, kCard);
    auto& scroll = view.AddComponent<engine::ScrollView>();
    GameObject& content = engine::CreateUiObject(b.scene, "Content", &view, {0, 0.5f}, {0, 0}, {100, 130});
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(16);
    row.SetPadding({16, 16, 0, 0});
    row.SetChildAlignment(TextAnchor::MiddleLeft);
    // The width given to the content above is only a starting value; the row fits it to the tiles.
    // Twelve tiles of 100, eleven gaps of 16 and 16 of padding at each end make 1408, wider than
    // the 1000 unit view, so there is something to scroll.
    row.SetFitWidth(true);
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    const Color tiles[] = {kBlue, kGreen, kAccent, kRed};
    for (int i = 0; i < 12; ++i) {
        // Tiles are created at position zero because the layout group places them.
        GameObject& tile = engine::CreateUiObject(b.scene, "Tile", &content, {0, 0}, {0, 0}, {100, 100});
        // Colours repeat every four tiles, so the fifth (i = 4) is blue again. Tiles take no
        // touches, which leaves a drag to the scroll view behind them.
        b.Box(tile, tiles[i % 4]).SetRaycastTarget(false);
        b.Label(tile, std::to_string(i + 1), 40, kInk);
    }
    b.Caption({540, y - 85}, "scroll view with a horizontal layout group (drag sideways)", 1000);
}

void BuildGroupsAndPanel(Builder& b) {
    const float y = 1000;
    GameObject& group = b.Element("HalfGroup", nullptr, {150, y}, {240, 90});
    // The group's alpha dims the box and its label together, while their own colours stay at full
    // opacity.
    group.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    b.Box(group, kBlue);
    b.Label(group, "group 50%", 30, kPaper);

    GameObject& outlined = b.Element("Outlined", nullptr, {420, y}, {260, 90});
    auto& special = b.Label(outlined, "", 44, kAccent);
    special.SetOutline(true, kInk, {3, 3});
    // Label puts its text on a child object, so the lookup goes down from the outlined element to
    // reach it. The child needs the text part as well as the word component, because Label adds
    // only the engine text.
    outlined.GetComponentInChildren<engine::Text>()->GetGameObject().AddComponent<QuillonUtilities::UGUIText>();
    outlined.GetComponentInChildren<engine::Text>()->GetGameObject().AddComponent<MultLanguageText>().SetWordId(WordId::Special);

    // A kit panel shown from the start: a dim backdrop and its content.
    GameObject& panelObject = b.Element("Panel", nullptr, {800, y}, {440, 110});
    // The backdrop is created before the container, so it lies behind the content.
    GameObject& backdrop = engine::CreateUiObject(b.scene, "Backdrop", &panelObject);
    backdrop.GetComponent<engine::RectTransform>()->Stretch();
    b.Box(backdrop, {0, 0, 0, 0.45f});
    auto& backdropPart = backdrop.AddComponent<QuillonUtilities::UGUIImage>();
    GameObject& content = engine::CreateUiObject(b.scene, "Container", &panelObject);
    content.GetComponent<engine::RectTransform>()->Stretch();
    auto& container = content.AddComponent<engine::CanvasGroup>();
    // Centred in the 440 by 110 panel, the card leaves 20 of backdrop at each side and 15 above
    // and below.
    GameObject& card = b.Element("Card", &content, {220, 55}, {400, 80});
    b.Box(card, kPaper);
    b.Word(card, WordId::Reward, 34, kInk);
    // Called last, once both the backdrop part and the container group exist to be handed over.
    panelObject.AddComponent<QuillonUtilities::Panel>().Setup(&backdropPart, &container, true);
}

void BuildTable(Builder& b) {
    // The first row's top is 905 - 33 - 4 = 868 and each further row is 33 lower. The 26th row
    // ends at y = 10, so a 27th would cross the canvas's lower edge.
    const float top = 905, rowHeight = 33;
    // Columns end at 230, 580, 820 and 1065, which keeps 5 units between them and stays inside the
    // 10 to 1070 span of the header and stripes. Widening one means moving those to its right.
    const float columns[4][2] = {{20, 210}, {235, 345}, {585, 235}, {825, 240}};  // left, width
    const SystemLanguage langs[3] = {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::Japanese};
    auto cell = [&](int column, float y, const std::string& text, const Color& color, std::shared_ptr<engine::Font> font) {
        GameObject& o = engine::CreateUiObject(b.scene, "Cell", &b.root, {0, 0}, {columns[column][0], y}, {columns[column][1], rowHeight});
        // With the pivot at the upper left, x and y name the cell's left and top edges, unlike
        // Element, which takes a centre.
        o.GetComponent<engine::RectTransform>()->SetPivot({0, 1});
        auto& t = b.Label(o, text, 21, color, TextAnchor::MiddleLeft, std::move(font));
        // A wrapped entry would spill into the neighbouring rows, so each cell stays on one line.
        t.SetWrap(false);
    };
    GameObject& header = engine::CreateUiObject(b.scene, "TableHeader", &b.root, {0, 0}, {10, top + 4}, {1060, rowHeight + 4});
    header.GetComponent<engine::RectTransform>()->SetPivot({0, 1});
    b.Box(header, kCard);
    cell(0, top, "WordId", kAccent, nullptr);
    cell(1, top, "English", kAccent, nullptr);
    cell(2, top, "Chinese", kAccent, nullptr);
    cell(3, top, "Japanese", kAccent, nullptr);
    for (int i = 0; i < LanguageTranslater::kWordCount; ++i) {
        const float y = top - rowHeight * static_cast<float>(i + 1) - 4;
        // The loop index doubles as the word id, so ids must run from 0 without gaps and
        // kWordNames must follow the same order.
        const auto id = static_cast<WordId>(i);
        // Odd rows get a faint stripe, created before the row's cells so that it lies under their
        // text.
        if (i % 2 == 1) {
            GameObject& stripe = engine::CreateUiObject(b.scene, "Stripe", &b.root, {0, 0}, {10, y}, {1060, rowHeight});
            stripe.GetComponent<engine::RectTransform>()->SetPivot({0, 1});
            b.Box(stripe, {1, 1, 1, 0.05f}, false).SetRaycastTarget(false);
        }
        cell(0, y, std::to_string(i) + " " + std::string(LanguageTranslater::kWordNames[i]), kMuted, nullptr);
        // Column 0 holds the id, hence l + 1. The order of langs must match the header captions
        // above.
        for (int l = 0; l < 3; ++l) cell(l + 1, y, b.words.GetText(id, langs[l]), kPaper, b.words.GetFont(langs[l]));
    }
}

}  // namespace

GameObject& BuildUiGallery(engine::Scene& scene) {
    LanguageTranslater* words = LanguageTranslater::HasInstance() ? LanguageTranslater::Instance() : nullptr;
    if (!words) {
        GameObject& controller = scene.CreateObject("LanguageTranslater");
        // The tag goes on before the component, so the object already carries it when the
        // translator is added.
        controller.SetTag(std::string(QuillonUtilities::SceneSingleton::findTag));
        words = &controller.AddComponent<LanguageTranslater>();
    }
    GameObject& root = scene.CreateObject("UiGallery");
    root.AddComponent<engine::Canvas>();
    // From here the table pointer is never null: it is either the scene's instance or the one just
    // added.
    Builder b{scene, root, *words};

    // The lowest receiver: touches that no element takes land here.
    engine::CreateUiObject(scene, "TouchPanel", &root).AddComponent<engine::TouchPanel>();
    GameObject& background = engine::CreateUiObject(scene, "Background", &root);
    background.GetComponent<engine::RectTransform>()->Stretch();
    background.AddComponent<engine::Image>().SetColor(kBackground);
    // The background covers the touch panel, so it must let touches through for the panel to
    // receive them.
    background.GetComponent<engine::Image>()->SetRaycastTarget(false);

    GameObject& title = b.Element("Title", nullptr, {540, 1860}, {1040, 70});
    // Any language other than the two tested below is titled English.
    const char* langName = "English";
    if (LanguageTranslater::GetLang() == SystemLanguage::Japanese) langName = "Japanese";
    if (LanguageTranslater::GetLang() == SystemLanguage::ChineseSimplified) langName = "Simplified Chinese";
    b.Label(title, std::string("Interface gallery - ") + langName, 44, kPaper);

    BuildImages(b);
    BuildButtons(b);
    BuildFields(b);
    BuildScrollRow(b);
    BuildGroupsAndPanel(b);
    BuildTable(b);
    return root;
}
