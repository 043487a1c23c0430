/*
 * Builds the skin viewer: a coin counter, a preview, a card with plug, background and phone pages,
 * and the buttons to unlock a skin or earn coins. ItemViewer is the outer window,
 * ItemGroupController inside it owns the pages, and both receive links to the widgets made here.
 * Icons and tabs are not created directly; the pages and the tab list get callbacks that build
 * them by index. The title panel must already have its viewer buttons and notification marks, as
 * they are passed on to the viewer.
 */
#include "game/screens/panels/skin_window_screen.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_thumbnail_sprite.h"
#include "game/flow/my_game_manager.h"
#include "game/screens/kit_style.h"
#include "game/screens/language_translater.h"
#include "game/screens/panels/anchors.h"
#include "game/screens/ugui_image.h"

namespace {

using engine::GameObject;
using glm::vec2;
using WordId = LanguageTranslater::WordId;
using namespace ui_style;

using namespace anchors;
// Side of an icon in the grid; the frame is 24 larger and the pictures 26 smaller.
constexpr float kIcon = 220;

// Marks are shown when there is no game manager, so the window also works in a scene without one;
// otherwise the manager's flag decides.
bool NotifMarksOn() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    return !manager || manager->ShowNotifMark;
}

// An icon: the selection frame behind a tile, the thumbnail, the question mark and the silhouette.
ItemIcon& Icon(engine::Scene& scene, GameObject& grid, int index) {
    // Called through a page's spawner after the window has been built, so it needs a builder of
    // its own.
    UiBuilder b(scene);
    const int column = index % 4, row = index / 4;
    // Four icons per row, 240 units apart. Index 5 gives column 1 and row 1, so x = -360 + 240 =
    // -120 and y = 250 - 240 = 10.
    GameObject& root = b.Element("Icon" + std::to_string(index), grid, kCenter, {-360.0f + 240.0f * column, 250.0f - 240.0f * row}, {kIcon, kIcon});
    // Made before the tile so that it lies behind it and shows as a border of 12 units.
    GameObject& frame = b.Element("Frame", root, kCenter, {0, 0}, {kIcon + 24, kIcon + 24});
    b.Panel(frame, kYellow).SetRaycastTarget(false);
    GameObject& tile = b.Fill("Tile", root);
    b.Panel(tile, {1, 1, 1, 0.16f});
    GameObject& thumb = b.Element("Thumbnail", root, kCenter, {0, 0}, {kIcon - 26, kIcon - 26});
    auto& thumbImage = b.Picture(thumb, nullptr);
    GameObject& silhouette = b.Element("Silhouette", root, kCenter, {0, 0}, {kIcon - 26, kIcon - 26});
    // The silhouette has the thumbnail's place and size and lies above it, so a dark tint on the
    // same sprite hides the picture but keeps its outline.
    auto& silhouetteImage = b.Picture(silhouette, nullptr, {0.10f, 0.08f, 0.22f, 0.85f});
    GameObject& question = b.Element("Question", root, kCenter, {0, 0}, {kIcon, kIcon});
    b.Label(question, "?", 130, {1, 1, 1, 0.85f});
    // Added before the IllustIcon, so the object already has its button when that component is
    // attached.
    root.AddComponent<engine::Button>();
    auto& icon = root.AddComponent<IllustIcon>();
    icon.frame = &frame;
    icon.thumbnail = &thumbImage;
    icon.silhouette = &silhouetteImage;
    icon.hatena = &question;
    // The question mark and the silhouette are separate objects, so one can be hidden without the
    // other.
    icon.hatena2 = &silhouette;
    return icon;
}

ItemTabButton& Tab(engine::Scene& scene, GameObject& list, int index) {
    UiBuilder b(scene);
    // Tabs are 330 apart, so indexes 0, 1 and 2 land at -330, 0 and 330. A fourth would be centred
    // at 660, outside the 1000 wide list, so adding a page means changing this spacing.
    GameObject& root = b.Element("Tab" + std::to_string(index), list, kCenter, {-330.0f + 330.0f * index, 0}, {300, 140});
    auto& cover = b.Panel(root, kMuted);
    GameObject& thumb = b.Element("Thumbnail", root, kCenter, {0, 4}, {124, 124});
    auto& picture = b.Picture(thumb, nullptr);
    root.AddComponent<engine::Button>();
    auto& tab = root.AddComponent<ItemTabButton>();
    tab.cover = &cover;
    tab.thumbnail = &picture;
    return tab;
}

// Builds one page for the group type G. The pages share a single preview image, so whichever page
// writes to it last decides what is seen.
template <class G>
G& Page(UiBuilder& b, GameObject& parent, const char* name, SkinGroup group, engine::Image& preview) {
    GameObject& page = b.Fill(name, parent);
    GameObject& grid = b.Element("Grid", page, kCenter, {0, 20}, {1000, 720});
    auto& g = page.AddComponent<G>();
    g.skinGroup = group;
    g.grid = &grid;
    g.preview = &preview;
    engine::Scene* scene = &b.Scene();
    // The callback is kept by the page beyond this call, so it holds the scene pointer and not the
    // builder reference.
    g.itemSpawner = [scene](GameObject& into, int index) -> ItemIcon& { return Icon(*scene, into, index); };
    Cordane::SkinDataManager* skins = Cordane::SkinDataManager::Instance();
    // The tab picture comes from the skin at index 1 for plugs and index 0 for the other groups.
    // With no skin manager or no such skin, the thumbnail keeps its default value.
    if (const SkinInfo* first = skins ? skins->GetInfo(group, group == SkinGroup::Plug ? 1 : 0) : nullptr) g.thumbnail = SkinThumbnail(*first);
    // Pages start hidden because they overlap on the same card; the controller has to turn on the
    // chosen one.
    page.SetActive(false);
    return g;
}

}  // namespace

// Returns links to the viewer and the coin label for the caller to connect. The hidden argument
// lists the main screen's opacity groups that are given to the viewer.
SkinWindowParts BuildSkinWindow(UiBuilder& b, GameObject& ui, TitlePanel& title, const std::vector<engine::CanvasGroup*>& hidden) {
    SkinWindowParts parts;
    GameObject& root = b.Fill("ItemViewer", ui);
    GameObject& back = b.Fill("Backdrop", root);
    auto& shade = back.AddComponent<engine::Image>();
    shade.SetColor({0.05f, 0.04f, 0.12f, 0.25f});
    shade.SetRaycastTarget(true);  // the stage behind takes no touch while the window is open
    auto& backdrop = back.AddComponent<QuillonUtilities::UGUIImage>();
    GameObject& content = b.Fill("Content", root);
    auto& group = content.AddComponent<engine::CanvasGroup>();
    auto& viewer = root.AddComponent<ItemViewer>();
    viewer.Setup(&backdrop, &group, false);

    // The coins, where the title shows them, so coin flights land on this label too.
    GameObject& pill = b.Element("CoinCounter", content, {1, 1}, {-170, -70}, {300, 96});
    b.Panel(pill, {0.10f, 0.08f, 0.20f, 0.75f}).SetRaycastTarget(false);
    GameObject& coin = b.Element("Coin", pill, {0, 0.5f}, {46, 0}, {92, 92});
    b.Picture(coin, Sprites::Get().coin);
    GameObject& count = b.Element("Count", pill, {0, 0.5f}, {190, 0}, {180, 80});
    auto& countText = b.Label(count, "0", 54, kPaper, engine::TextAnchor::MiddleLeft);
    // The component sits on the same object as the text it updates, so the starting 0 is just a
    // placeholder.
    parts.coinLabel = &countText.GetGameObject().AddComponent<CurrentCoinText>();

    GameObject& previewFrame = b.Element("Preview", content, {0, 1}, {170, -190}, {270, 270});
    b.Panel(previewFrame, kYellow).SetRaycastTarget(false);
    GameObject& previewPicture = b.Element("Picture", previewFrame, kCenter, {0, 0}, {236, 236});
    engine::Image& preview = b.Picture(previewPicture, nullptr);

    GameObject& card = b.Element("Card", content, {0.5f, 0}, {0, 580}, {1040, 1140});
    b.Panel(card, kPanel);
    // Pages, tabs and the two coin buttons are children of this object, so switching it off hides
    // them together while the card remains.
    GameObject& controllerObject = b.Fill("Pages", card);
    auto& controller = controllerObject.AddComponent<ItemGroupController>();
    GameObject& tabs = b.Element("Tabs", controllerObject, kCenter, {0, 480}, {1000, 150});
    auto& tabList = tabs.AddComponent<TabButtonList>();
    engine::Scene* scene = &b.Scene();
    tabList.tabSpawner = [scene](GameObject& list, int index) -> ItemTabButton& { return Tab(*scene, list, index); };
    // The list is linked to the controller before the pages are added; its tabs do not exist yet
    // and come from the spawner.
    controller.tabList = &tabList;
    controller.itemGroupList.emplace_back(&Page<PlugGroup>(b, controllerObject, "PlugPage", SkinGroup::Plug, preview));
    controller.itemGroupList.emplace_back(&Page<BackgroundGroup>(b, controllerObject, "BackgroundPage", SkinGroup::Background, preview));
    // Kept in a variable because the phone page needs an extra hint before it joins the list. The
    // hint takes the place of the unlock and coin buttons near y = -440, so they should not be
    // visible together with it.
    auto& phones = Page<PhoneSkinGroup>(b, controllerObject, "PhonePage", SkinGroup::Phone, preview);
    GameObject& hint = b.Element("HowToGetSkin", phones.GetGameObject(), kCenter, {0, -440}, {960, 140});
    b.Word(hint, WordId::HowToGetSkin, 44, kPaper);
    phones.howToGetSkin = &hint;
    controller.itemGroupList.emplace_back(&phones);

    kit_style::FaceParts unlockParts;
    // FaceButton fills unlockParts, so the face can be used only after this call.
    auto& unlock = kit_style::FaceButton<Cordane::AppealButton>(b, "RandomUnlockButton", controllerObject, kCenter, {-215, -440}, {520, 160},
                                                                 ui_style::kPurple, &unlockParts);
    unlock.kagayakiEffect = &kit_style::Shine(b, *unlockParts.face);
    GameObject& unlockWord = b.Element("Word", *unlockParts.face, kCenter, {0, 28}, {480, 70});
    b.Word(unlockWord, WordId::UnlockRandom, 40);
    GameObject& priceCoin = b.Element("Coin", *unlockParts.face, kCenter, {-70, -34}, {56, 56});
    b.Picture(priceCoin, Sprites::Get().coin);
    GameObject& price = b.Element("Price", *unlockParts.face, kCenter, {40, -34}, {180, 64});
    // The price is left blank for the controller to write, as it is not known here.
    controller.priceText = &b.Label(price, "", 46, kYellow, engine::TextAnchor::MiddleLeft);
    auto& unlockMark = kit_style::Mark(b, unlock.GetGameObject(), 60, {-6, -6});
    // The function itself is stored, not its result, so the mark can ask again whenever it needs
    // the current setting.
    unlockMark.showNotifMark = NotifMarksOn;
    controller.unlockNotif = &unlockMark;
    controller.randomUnlockButton = &unlock;

    kit_style::FaceParts addParts;
    auto& add = kit_style::FaceButton<Cordane::RewardButton>(b, "AddCoinButton", controllerObject, kCenter, {295, -440}, {380, 160},
                                                              ui_style::kGreen, &addParts);
    add.kagayakiEffect = &kit_style::Shine(b, *addParts.face);
    // The on colours repeat the face's green and its matching lip, so the button can return to
    // this look after being shown as disabled.
    add.onColor = kGreen;
    add.onShadowColor = LipOf(kGreen);
    GameObject& video = b.Element("Movie", *addParts.face, kCenter, {-120, 0}, {80, 80});
    b.Picture(video, Sprites::Get().video);
    add.movieIcon = &video;
    GameObject& spinner = b.Element("Loading", *addParts.face, kCenter, {-120, 0}, {70, 70});
    b.Picture(spinner, Sprites::Get().restart);
    // The loading picture stands exactly where the movie icon is, so it starts hidden to keep the
    // two from overlapping.
    spinner.SetActive(false);
    add.loadingIndicatorIcon = spinner.GetComponent<engine::RectTransform>();
    GameObject& addCoin = b.Element("Coin", *addParts.face, kCenter, {-20, 0}, {64, 64});
    b.Picture(addCoin, Sprites::Get().coin);
    GameObject& addText = b.Element("Amount", *addParts.face, kCenter, {90, 0}, {160, 90});
    // The caption is built from the controller's constant, so changing the amount there changes
    // the text too.
    b.Label(addText, "+" + std::to_string(ItemGroupController::kAddCoinAmount), 52, kPaper, engine::TextAnchor::MiddleLeft);
    controller.addCoinButton = &add;

    ButtonParts exit = b.Button("ExitButton", card, {1, 1}, {-40, 40}, {120, 120}, kRed);
    exit.label->SetText("X");
    viewer.exitButton = exit.button;

    // A transparent, full-size image created last under the root, so it lies above the content and
    // the exit button and takes their touches while active. It starts off, and the controller
    // turns it on when input has to wait.
    GameObject& guard = b.Fill("Guard", root);
    auto& guardImage = guard.AddComponent<engine::Image>();
    guardImage.SetColor({0, 0, 0, 0});
    guardImage.SetRaycastTarget(true);
    guard.SetActive(false);
    controller.guardImage = &guard;

    viewer.groupController = &controller;
    // The viewer receives the title's buttons and marks at this moment, so the title must be fully
    // built before this function is called.
    viewer.transButtons = title.transSkinViewerButtons;
    viewer.marks = title.skinUnlockNotifications;
    for (engine::CanvasGroup* g : hidden) viewer.mainCanvas.emplace_back(g);
    // Switched off at the end, once the pages and buttons are linked, so opening the viewer has to
    // activate it again.
    controllerObject.SetActive(false);
    parts.viewer = &viewer;
    return parts;
}
