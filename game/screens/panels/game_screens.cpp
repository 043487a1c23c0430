/*
 * Builds the game's screens in code under one UI object and hands their parts to the panels that
 * run them. A typical panel builder creates its panel through MakePanel, adds elements, stores
 * them in the panel's fields and sets which parts begin inactive. BuildGameScreens fixes the
 * order, because later steps use what earlier ones leave: the labels gathered in coinLabels and
 * the flight target set by the stage-clear screen go to BuildCoins at the end. UseGameScreens
 * builds nothing itself but stores a function that does.
 */
#include "game/screens/panels/game_screens.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/economy/coin_presenter.h"
#include "game/economy/current_coin_text.h"
#include "game/economy/my_user_data_manager.h"
#include "game/economy/stage_clear_point_gauge.h"
#include "game/economy/stage_skip_button.h"
#include "game/flow/my_game_manager.h"
#include "game/framework/crosspromotion/cross_promotion_ad_player.h"
#include "game/framework/store/purchase_button.h"
#include "game/framework/store/purchase_manager.h"
#include "game/screens/dialog_texts.h"
#include "game/screens/language_translater.h"
#include "game/screens/panels/anchors.h"
#include "game/screens/panels/game_over_panel.h"
#include "game/screens/panels/in_game_panel.h"
#include "game/screens/panels/level_progress_gauge.h"
#include "game/screens/panels/panel_objects.h"
#include "game/screens/panels/positive_word_displayer.h"
#include "game/screens/panels/roulette_screen.h"
#include "game/screens/panels/skin_reward_windows.h"
#include "game/screens/panels/skin_window_screen.h"
#include "game/economy/skin_window/chest_skin_get_panel.h"
#include "game/screens/panels/settings_menu.h"
#include "game/screens/panels/stage_clear_panel.h"
#include "game/screens/panels/title_panel.h"
#include "game/screens/panels/tutorial_panel.h"
#include "game/screens/ugui_image.h"
#include "game/screens/kit_style.h"
#include "game/screens/ui_style.h"

namespace {

using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using WordId = LanguageTranslater::WordId;
using namespace ui_style;

using namespace anchors;
// BuildCoins registers the template under this name and gives the same name to the pool, so the
// two uses have to match.
constexpr const char* kCoinImageTemplate = "CoinImage";

// The remote switch of every notification mark.
bool ShowNotifMark() {
    // HasInstance is asked first, and with no manager the switch counts as on, the same reading
    // NotiifcationMark gives to an unset one.
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    return !manager || manager->ShowNotifMark;
}

// A pill with the coin and a coin label; returns the label, and the coin as the flights' target.
CurrentCoinText& CoinCounter(UiBuilder& b, GameObject& parent, engine::RectTransform*& coinIcon) {
    GameObject& pill = b.Element("CoinCounter", parent, kTopRight, {-170, -70}, {300, 96});
    b.Panel(pill, {0.10f, 0.08f, 0.20f, 0.75f}).SetRaycastTarget(false);
    GameObject& coin = b.Element("Coin", pill, {0, 0.5f}, {46, 0}, {92, 92});
    b.Picture(coin, Sprites::Get().coin);
    // Handed out by reference: BuildTitle drops its coin, while BuildStageClear passes it on as
    // the target of the flying coins.
    coinIcon = coin.GetComponent<engine::RectTransform>();
    GameObject& area = b.Element("Count", pill, {0, 0.5f}, {190, 0}, {180, 80});
    auto& text = area.AddComponent<engine::Text>();
    if (auto font = UiBuilder::Font()) text.SetFont(font);
    text.SetFontSize(54);
    text.SetColor(kPaper);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    text.SetOutline(true, kInk, {3, 3});
    // The label sits on the same object as the text set up above. Callers add it to coinLabels,
    // from where BuildCoins hands it to the coin presenter.
    return area.AddComponent<CurrentCoinText>();
}

GameObject& Icon(UiBuilder& b, GameObject& parent, const std::shared_ptr<engine::Sprite>& sprite, vec2 anchor, vec2 at, float size, const Color& color = kPaper) {
    GameObject& o = b.Element("Icon", parent, anchor, at, {size, size});
    b.Picture(o, sprite, color);
    return o;
}

// MakePanel sets `title` through its last argument, so the fields can be wired only after that
// call. Parts switched off below are still stored in the panel's fields, so it can reach them
// later.
void BuildTitle(UiBuilder& b, GameObject& ui, std::vector<engine::Handle<QuillonUtilities::AbstractUGUIText>>& coinLabels) {
    TitlePanel* title = nullptr;
    PanelObjects o = MakePanel(b, ui, "TitlePanel", {0, 0, 0, 0}, false, title);
    GameObject& c = *o.content;
    GameObject& level = b.Element("Level", c, kTop, {0, -380}, {1000, 160});
    title->currentLevelText = &b.Label(level, "", 120, kYellow);
    engine::RectTransform* coin = nullptr;
    coinLabels.emplace_back(&CoinCounter(b, c, coin));
    GameObject& id = b.Element("StageId", c, {0, 0}, {260, 40}, {480, 40});
    title->stageIdText = &b.Label(id, "", 26, {1, 1, 1, 0.55f}, TextAnchor::MiddleLeft, false);
    GameObject& start = b.Element("StartText", c, kBottom, {0, 420}, {900, 120});
    title->startText = &b.Word(start, WordId::Start, 84, kPaper);
    start.SetActive(false);
    GameObject& loading = b.Element("Loading", c, kCenter, {0, -200}, {400, 100});
    b.Label(loading, "...", 90, kPaper);
    title->loadingText = &loading;
    // Skin buttons: type 0 at the left under the coins, type 1 high at the left.
    const vec2 skinPlaces[2] = {{100, -388}, {150, -90}};
    // The type doubles as the index: both vectors grow by one entry per pass, so entry 1 of each
    // belongs to SkinButton1.
    for (int type = 0; type < 2; ++type) {
        ButtonParts skin = b.Button("SkinButton" + std::to_string(type), c, kTopLeft, skinPlaces[type], {150, 150}, kPurple);
        Icon(b, *skin.face, Sprites::Get().chest, kCenter, {0, 4}, 104);
        Cordane::NotiifcationMark& mark = kit_style::Mark(b, *skin.face, 56, {-8, -8});
        // Sets only the remote switch; Show still hides a mark whose condition is unset or false.
        mark.showNotifMark = ShowNotifMark;
        skin.button->GetGameObject().SetActive(false);
        title->transSkinViewerButtons.emplace_back(skin.button);
        title->skinUnlockNotifications.emplace_back(&mark);
    }
    ButtonParts challenge = b.Button("ChallengeButton", c, kTopLeft, TitlePanel::kChallengeHidden, {130, 130}, kRed);
    challenge.label->SetText(">>");
    // A plain disc and not a NotiifcationMark: it has no loop and does not read the remote switch.
    GameObject& challengeMark = b.Element("Mark", *challenge.face, kTopRight, {-12, -12}, {36, 36});
    b.Picture(challengeMark, Sprites::Get().disc, kYellow);
    challengeMark.SetActive(false);
    challenge.button->GetGameObject().SetActive(false);
    title->challengeMenuOpenButton = challenge.button;
    title->challengeNotification = &challengeMark;
    // The offer to remove adverts (shown only when the remote configuration asks for it).
    GameObject& noAds = b.Element("SuggestNoAds", c, kCenter, {0, -500}, {760, 380});
    b.Panel(noAds, kPanel);
    GameObject& offer = b.Element("Title", noAds, {0.5f, 1.0f}, {0, -70}, {700, 90});
    b.Label(offer, dialog_texts::Get("NoAdsTitle"), 60, kYellow);
    ButtonParts buy = b.Button("Buy", noAds, kCenter, {-170, -50}, {300, 120}, kGreen);
    buy.label->SetText(LanguageTranslater::Instance() ? LanguageTranslater::Instance()->GetText(WordId::Buy) : "BUY");
    // The buy button carries the store's price once the store has answered.
    auto& purchase = buy.button->GetGameObject().AddComponent<VedazEvarav::Store::PurchaseButton>();
    purchase.productId = VedazEvarav::Store::PurchaseManager::RemoveAdsProductId;
    purchase.priceLabel = buy.label;
    {
        // The listener holds a handle, so a purchase that completes after the panel is gone finds
        // null and does nothing.
        engine::Handle<GameObject> panel(&noAds);
        purchase.onPurchaseComplete.Add([panel](VedazEvarav::Store::ProductPtr) {
            if (GameObject* p = panel.Get()) p->SetActive(false);
        });
    }
    ButtonParts close = b.Button("Close", noAds, kCenter, {190, -50}, {300, 120}, kMuted);
    close.label->SetText(LanguageTranslater::Instance() ? LanguageTranslater::Instance()->GetText(WordId::NoThanks) : "NO THANKS");
    close.label->GetEngineText().SetFontSize(34);
    noAds.SetActive(false);
    title->suggestNoAdsPanel = &noAds;
    title->suggestNoAdsPanelCloseButton = close.button;
    // The black cover over everything of the title, faded once the game is ready.
    GameObject& cover = b.Fill("BlackCover", *o.root);
    auto& black = cover.AddComponent<engine::Image>();
    // Opaque from the start but no raycast target, so it hides the title without taking touches.
    black.SetColor({0, 0, 0, 1});
    black.SetRaycastTarget(false);
    // Its own group lets the cover fade apart from the panel's content.
    title->blackPanel = &cover.AddComponent<engine::CanvasGroup>();
}

void BuildInGame(UiBuilder& b, GameObject& ui) {
    InGamePanel* panel = nullptr;
    PanelObjects o = MakePanel(b, ui, "InGamePanel", {0, 0, 0, 0}, false, panel);
    // Wide enough for the longest word between the two icons ("スキップ").
    ButtonParts skip = b.Button("SkipButton", *o.content, kTopLeft, {170, -330}, {300, 120}, kPurple);
    // The icons hang from opposite edges and the word from the centre, so a change of the button's
    // width shifts the icons but not the word.
    Icon(b, *skip.face, Sprites::Get().skip, {0, 0.5f}, {52, 0}, 60);
    Icon(b, *skip.face, Sprites::Get().video, {1, 0.5f}, {-44, 0}, 52, kYellow);
    GameObject& word = b.Element("Word", *skip.face, kCenter, {6, 0}, {150, 100});
    b.Word(word, WordId::Skip, 34);
    // No press listener is added here; the StageSkipButton goes on the button's own object and the
    // panel keeps a pointer to it.
    panel->skipButton = &skip.button->GetGameObject().AddComponent<StageSkipButton>();
    GameObject& skinIcon = Icon(b, *o.content, Sprites::Get().chest, kTopRight, {-80, -220}, 100);
    skinIcon.SetActive(false);
    panel->skinIcon = &skinIcon;
}

// Puts together the parts that GameOverPanel switches: the message, the restart container and the
// continue offer begin inactive and are turned on by Activate, SuggestRestart and SuggestContinue
// respectively. The skip button is left active.
void BuildGameOver(UiBuilder& b, GameObject& ui) {
    GameOverPanel* panel = nullptr;
    PanelObjects o = MakePanel(b, ui, "GameOverPanel", kShade, true, panel);
    GameObject& c = *o.content;
    GameObject& message = b.Element("Message", c, kCenter, {0, 330}, {420, 420});
    b.Picture(message, Sprites::Get().glow, {1, 0.4f, 0.4f, 0.8f});
    // Nested in the message, as the cross is in the disc, so GameOverPanel's pop scales the whole
    // picture through one transform.
    GameObject& disc = b.Element("Disc", message, kCenter, {0, 0}, {250, 250});
    b.Picture(disc, Sprites::Get().disc, kRed);
    GameObject& plug = b.Element("Cross", disc, kCenter, {0, 0}, {150, 150});
    b.Label(plug, "X", 150, kPaper);
    message.SetActive(false);
    panel->anim = &message;

    GameObject& restartContainer = b.Element("TapToRestart", c, kCenter, {0, -120}, {320, 320});
    ButtonParts restart = b.Button("RestartButton", restartContainer, kCenter, {0, 0}, {260, 240}, kGreen);
    Icon(b, *restart.face, Sprites::Get().restart, kCenter, {0, 0}, 150);
    restartContainer.SetActive(false);
    panel->tapToRestartContainer = &restartContainer;
    panel->tapToRestartButton = restart.button;

    // A child of the content and not of the restart container, so the end of SuggestRestart does
    // not hide it; the callback passed to StageSkipForVideo does.
    ButtonParts skip = b.Button("SkipButton", c, kCenter, {0, -420}, {440, 130}, kPurple);
    Icon(b, *skip.face, Sprites::Get().skip, {0, 0.5f}, {70, 0}, 70);
    Icon(b, *skip.face, Sprites::Get().video, {1, 0.5f}, {-66, 0}, 64, kYellow);
    GameObject& word = b.Element("Word", *skip.face, kCenter, {0, 0}, {220, 110});
    b.Word(word, WordId::Skip, 50);
    panel->skipButton = skip.button;

    // The continue offer (asked for only when continues are allowed).
    GameObject& offer = b.Element("ContinueButton", c, kCenter, {0, 40}, {300, 300});
    offer.AddComponent<engine::Image>().SetSprite(Sprites::Get().disc);
    offer.GetComponent<engine::Image>()->SetColor(kYellow);
    GameObject& ring = b.Element("TimeLimit", offer, kCenter, {0, 0}, {270, 270});
    auto& ringImage = b.Picture(ring, Sprites::Get().disc, kGreen);
    // Filled radially from the top, so the fill amount reads as a shrinking sector: after 2 s of 5
    // the countdown has set 0.6.
    ringImage.SetType(engine::Image::Type::Filled);
    ringImage.SetFillMethod(engine::Image::FillMethod::Radial360);
    ringImage.SetFillOrigin(engine::Image::FillOrigin::Top);
    // CountDown goes from this part to the engine image on the same object, so both components
    // have to sit on the ring.
    auto& ringPart = ring.AddComponent<QuillonUtilities::UGUIImage>();
    Icon(b, offer, Sprites::Get().video, kCenter, {0, 0}, 140);
    ButtonParts noThanks = b.Button("NoThanks", offer, kCenter, {0, -230}, {320, 100}, kMuted);
    noThanks.label->SetText(LanguageTranslater::Instance() ? LanguageTranslater::Instance()->GetText(WordId::NoThanks) : "NO THANKS");
    noThanks.label->GetEngineText().SetFontSize(34);
    auto& continueButton = offer.AddComponent<QuillonUtilities::ContinueButton>();
    continueButton.timeLimitGauge = &ringPart;
    continueButton.noThanksButton = noThanks.button;
    offer.SetActive(false);
    panel->continueButton = &continueButton;
}

StageClearPointGauge& BuildPointGauge(UiBuilder& b, GameObject& parent) {
    GameObject& area = b.Element("PointGauge", parent, kCenter, {0, 170}, {760, 130});
    GameObject& frame = b.Element("Frame", area, kCenter, {0, 0}, {760, 130});
    b.Panel(frame, {0.10f, 0.08f, 0.20f, 0.9f}).SetRaycastTarget(false);
    auto& framePart = frame.AddComponent<QuillonUtilities::UGUIImage>();
    GameObject& track = b.Element("Track", frame, {0, 0.5f}, {320, 0}, {560, 56});
    b.Panel(track, {1, 1, 1, 0.15f}).SetRaycastTarget(false);
    // Smaller than its track, which leaves 24 units of width and 20 of height showing round it.
    GameObject& fill = b.Element("Fill", track, kCenter, {0, 0}, {536, 36});
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetColor(kYellow);
    // The Filled type lets the fill amount cut the bar without resizing its rect; no method is
    // set, so the image's default applies.
    fillImage.SetType(engine::Image::Type::Filled);
    fillImage.SetRaycastTarget(false);
    auto& fillPart = fill.AddComponent<QuillonUtilities::UGUIImage>();
    GameObject& label = b.Element("Percent", track, kCenter, {0, 0}, {300, 56});
    auto& text = b.Label(label, "0%", 40, kPaper);
    Icon(b, frame, Sprites::Get().chest, {1, 0.5f}, {-80, 6}, 110);
    auto& gauge = area.AddComponent<StageClearPointGauge>();
    gauge.gaugeImage = &fillPart;
    // The full-gauge field gets the frame's image, not a second bar.
    gauge.gaugeImageFull = &framePart;
    gauge.text = &text;
    return gauge;
}

// Reports back in two ways besides the panel's fields: it appends its coin label to coinLabels and
// sets flightTarget, which stays null until this has run.
void BuildStageClear(UiBuilder& b, GameObject& ui, std::vector<engine::Handle<QuillonUtilities::AbstractUGUIText>>& coinLabels,
                     engine::RectTransform*& flightTarget) {
    StageClearPanel* panel = nullptr;
    PanelObjects o = MakePanel(b, ui, "StageClearPanel", kShade, true, panel);
    GameObject& c = *o.content;
    coinLabels.emplace_back(&CoinCounter(b, c, flightTarget));
    GameObject& bonus = b.Element("BonusTime", c, kTopRight, {-170, -160}, {200, 70});
    b.Label(bonus, "x3", 56, kYellow);
    bonus.SetActive(false);
    panel->bonusTimeIcon = &bonus;

    GameObject& message = b.Element("Message", c, kCenter, {0, 520}, {300, 300});
    GameObject& glow = b.Element("Glow", message, kCenter, {0, 0}, {560, 560});
    b.Picture(glow, Sprites::Get().glow, {1, 0.9f, 0.4f, 0.7f});
    GameObject& disc = b.Element("Disc", message, kCenter, {0, 0}, {260, 260});
    b.Picture(disc, Sprites::Get().disc, kGreen);
    Icon(b, disc, Sprites::Get().check, kCenter, {0, 0}, 180);
    panel->message = &message;
    GameObject& cleared = b.Element("ClearedLevel", message, kCenter, {0, 250}, {900, 150});
    panel->clearedLevelText = &b.Label(cleared, "", 110, kYellow);
    GameObject& sparkle = b.Element("ClearParticle", message, kCenter, {0, 0}, {700, 700});
    b.Picture(sparkle, Sprites::Get().glow, {1, 1, 1, 0.25f});
    sparkle.SetActive(false);
    panel->clearParticle = &sparkle;

    panel->pointGauge = &BuildPointGauge(b, c);

    ButtonParts reward = b.Button("RewardButton", c, kCenter, {0, -170}, {600, 170}, kGreen);
    Icon(b, *reward.face, Sprites::Get().video, {0, 0.5f}, {90, 0}, 96);
    Icon(b, *reward.face, Sprites::Get().coin, {0.5f, 0.5f}, {-40, 0}, 80);
    GameObject& rewardText = b.Element("Coins", *reward.face, {0.5f, 0.5f}, {110, 0}, {220, 120});
    panel->rewardCoinNumText = &b.Label(rewardText, "+0", 66, kPaper, TextAnchor::MiddleLeft);
    panel->rewardButton = reward.button;

    ButtonParts next = b.Button("NextButton", c, kCenter, {0, -400}, {560, 130}, kBlue);
    GameObject& nextWord = b.Element("Word", *next.face, {0, 0.5f}, {175, 0}, {310, 110});
    b.Word(nextWord, WordId::NextLevel, 44);
    Icon(b, *next.face, Sprites::Get().coin, {1, 0.5f}, {-170, 0}, 56);
    GameObject& nextCoins = b.Element("Coins", *next.face, {1, 0.5f}, {-75, 0}, {130, 100});
    panel->coinNum = &b.Label(nextCoins, "+0", 44, kYellow, TextAnchor::MiddleLeft);
    panel->nextButton = next.button;
    // A group on the button itself, so it can fade apart from the rest of the content.
    panel->nextButtonGroup = &next.button->GetGameObject().AddComponent<engine::CanvasGroup>();
    next.button->GetGameObject().SetActive(false);
    reward.button->GetGameObject().SetActive(false);

    auto& promotion = VedazEvarav::CrossPromotion::CrossPromotionAdPlayer::Create(c, kCenter, {0, -645});
    promotion.playOnStart = false;
    panel->crossPromotionAdPlayer = &promotion;

    // Under the root, beside the content, as are the two skin windows below: switching the content
    // off does not touch them.
    GameObject& bonusOffer = b.Element("StartBonusTime", *o.root, kCenter, {0, 0}, {700, 400});
    b.Panel(bonusOffer, kPanel);
    ButtonParts startBonus = b.Button("StartBonusTimeButton", bonusOffer, kCenter, {0, -60}, {420, 140}, kYellow);
    Icon(b, *startBonus.face, Sprites::Get().video, kCenter, {-120, 0}, 80, kInk);
    GameObject& x3 = b.Element("x3", *startBonus.face, kCenter, {50, 0}, {200, 120});
    b.Label(x3, "x3", 70, kPaper);
    bonusOffer.SetActive(false);
    panel->startBonusTimePanel = &bonusOffer;
    panel->startBonusTimeButton = startBonus.button;

    panel->getSkinWindow = &BuildGetSkinWindow(b, *o.root);
    // The chest panel gets a phone window of its own in BuildGameScreens; the two are separate
    // objects.
    panel->phoneSkinGetWindow = &BuildPhoneSkinGetWindow(b, *o.root);
}

// A stage cell: a faint disc whose first child is the cleared mark.
GameObject& Cell(UiBuilder& b, GameObject& row, bool chest) {
    GameObject& cell = b.Element(chest ? "ChestCell" : "Cell", row, kCenter, {0, 0}, {76, 76});
    b.Picture(cell, Sprites::Get().disc, {1, 1, 1, 0.45f});
    // Has to be created before the chest icon, since the cleared mark must remain the first child
    // in both kinds of cell.
    GameObject& mark = b.Element("Cleared", cell, kCenter, {0, 0}, {76, 76});
    b.Picture(mark, Sprites::Get().disc, kGreen);
    Icon(b, mark, Sprites::Get().check, kCenter, {0, 0}, 52);
    if (chest) Icon(b, cell, Sprites::Get().chest, kCenter, {0, -46}, 52);
    mark.SetActive(false);
    return cell;
}

// A row: the bonus stage first (its picture, then its cleared mark).
GameObject& Row(UiBuilder& b, GameObject& gauge, bool chest) {
    GameObject& row = b.Fill(chest ? "ChestRow" : "Row", gauge);
    GameObject& bonus = b.Element("BonusStage", row, kCenter, {0, 0}, {108, 108});
    b.Picture(bonus, Sprites::Get().disc, chest ? kPurple : kYellow);
    // Either branch adds exactly one child, so the cleared mark created next is the bonus stage's
    // second child in both kinds of row.
    if (chest) {
        Icon(b, bonus, Sprites::Get().chest, kCenter, {0, 0}, 80);
    } else {
        GameObject& star = b.Element("Label", bonus, kCenter, {0, 0}, {100, 100});
        b.Label(star, "4", 60, kPaper);
    }
    GameObject& mark = b.Element("Cleared", bonus, kCenter, {0, 0}, {108, 108});
    b.Picture(mark, Sprites::Get().disc, kGreen);
    Icon(b, mark, Sprites::Get().check, kCenter, {0, 0}, 74);
    return row;
}

LevelProgressGauge& BuildLevelGauge(UiBuilder& b, GameObject& ui) {
    GameObject& object = b.Element("LevelProgressGauge", ui, kTop, {0, -205}, {620, 130});
    GameObject& background = b.Element("Background", object, kCenter, {0, 0}, {600, 104});
    b.Panel(background, {0.10f, 0.08f, 0.20f, 0.55f}).SetRaycastTarget(false);
    background.SetActive(false);
    auto& gauge = object.AddComponent<LevelProgressGauge>();
    gauge.background = &background;
    // The factories can run after this function has returned, when the builder `b` may no longer
    // exist, so they capture the scene and make a builder of their own.
    engine::Scene* scene = &ui.GetScene();
    gauge.elementOriginal = [scene](GameObject& row) -> GameObject& {
        UiBuilder builder(*scene);
        return Cell(builder, row, false);
    };
    gauge.chestOriginal = [scene](GameObject& row) -> GameObject& {
        UiBuilder builder(*scene);
        return Cell(builder, row, true);
    };
    gauge.containerOriginal = [scene](GameObject& g) -> GameObject& {
        UiBuilder builder(*scene);
        return Row(builder, g, false);
    };
    gauge.containerChestOriginal = [scene](GameObject& g) -> GameObject& {
        UiBuilder builder(*scene);
        return Row(builder, g, true);
    };
    // Steps of 135 with 10 extra at position 3: positions 0 to 3 give -210, -75, 60 and 205, so
    // the last gap is 145.
    gauge.cellPosition = [](int position) { return vec2(-210.0f + 135.0f * position + (position == 3 ? 10.0f : 0.0f), 0.0f); };
    return gauge;
}

// Over the stage and under the dialogs; it never takes a touch.
void BuildTutorial(UiBuilder& b, GameObject& ui) {
    QuillonUtilities::TutorialPanel* panel = nullptr;
    PanelObjects o = MakePanel(b, ui, "TutorialPanel", {0, 0, 0, 0}, false, panel);
    // Anchored at the content's bottom-left corner, so positions count from there. The pivot set
    // next counts from the sprite's bottom left: 52/128 is about 0.41 and 1 - 10/128 about 0.92,
    // which in a 230-unit hand puts the fingertip some 93 units from the left and 212 from the
    // bottom.
    GameObject& hand = b.Element("Hand", *o.content, {0, 0}, {0, 0}, {230, 230});
    // The fingertip is the point the hand shows.
    hand.GetComponent<engine::RectTransform>()->SetPivot({52.0f / 128.0f, 1.0f - 10.0f / 128.0f});
    b.Picture(hand, Sprites::Get().handOpen).SetRaycastTarget(false);
    auto& image = hand.AddComponent<HandImage>();
    image.sprites = {Sprites::Get().handOpen, Sprites::Get().handPressing};
    hand.SetActive(false);
    panel->handImage = &image;
}

void BuildPraiseWord(UiBuilder& b, GameObject& ui) {
    // Zero height, so the label's bottom anchor lies on the area's line.
    GameObject& area = b.Element("PositiveWord", ui, kCenter, {0, 0}, {1000, 0});
    auto& text = b.Label(area, "", 130, kYellow);
    // The label's own object moves, tilts and fades, in its area's place.
    text.GetRectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // With both anchors at one point the size delta is the label's full size.
    text.GetRectTransform().SetSizeDelta({1000, 200});
    text.GetGameObject().SetActive(false);
    // On the UI object and not on the label, so switching the label off leaves the displayer
    // active.
    ui.AddComponent<PositiveWordDisplayer>().text = &text;
}

// Runs after the screens that fill `labels` and `target`. The labels come by value because they
// are moved into the presenter.
void BuildCoins(UiBuilder& b, GameObject& ui, std::vector<engine::Handle<QuillonUtilities::AbstractUGUIText>> labels,
                engine::RectTransform* target) {
    engine::Scene& scene = ui.GetScene();
    // Registered before SetOriginal names it. The function gives the object its rect, image and
    // UGUIImage, the last being the type the pool below is declared for.
    scene.Templates().Register(kCoinImageTemplate, [](GameObject& o) {
        auto& rect = o.AddComponent<engine::RectTransform>();
        // Anchored at the corner, so a coin's position is counted from the bottom left of its
        // parent.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({84, 84});
        auto& image = o.AddComponent<engine::Image>();
        image.SetSprite(Sprites::Get().coin);
        image.SetRaycastTarget(false);
        o.AddComponent<QuillonUtilities::UGUIImage>();
    });
    GameObject& presenterObject = b.Element("CoinPresenter", ui, kCenter, {0, -300}, {10, 10});
    auto& presenter = presenterObject.AddComponent<CoinPresenter>();
    GameObject& poolObject = b.Fill("CoinPool", ui);
    auto& pool = poolObject.AddComponent<QuillonUtilities::ObjectPool<QuillonUtilities::UGUIImage>>();
    pool.maxCount = 15;
    pool.SetOriginal(kCoinImageTemplate);
    presenter.imagePool = &pool;
    presenter.coinNumTextPos = target;
    presenter.coinNumTexts = std::move(labels);
    ui.AddComponent<MyUserDataManager>().coinPresenter = &presenter;
}

}  // namespace

// The build order carries dependencies: the gauge comes before the skin window, which is passed
// the gauge's canvas group; the title comes before the skin window and the settings menu, which
// need its parts; stage clear comes before the coins. The level gauge is returned as a plain
// component.
engine::Component* BuildGameScreens(engine::GameObject& ui, RoulettePanelForScene* roulette, GameScreensOptions options) {
    // First, because builders ask the translater for words while they run; an existing one is
    // kept.
    if (!ui.GetComponent<LanguageTranslater>()) ui.AddComponent<LanguageTranslater>();
    UiBuilder b(ui.GetScene());
    LevelProgressGauge& gauge = BuildLevelGauge(b, ui);
    std::vector<engine::Handle<QuillonUtilities::AbstractUGUIText>> coinLabels;
    engine::RectTransform* flightTarget = nullptr;
    BuildInGame(b, ui);
    BuildTitle(b, ui, coinLabels);
    BuildGameOver(b, ui);
    BuildStageClear(b, ui, coinLabels, flightTarget);
    RuletPanel& wheel = BuildRoulette(b, ui);
    // The roulette object is made before the wheel, so the two are joined here. Null is allowed
    // and leaves the wheel unconnected.
    if (roulette) roulette->panel = &wheel;
    // BuildTitle returns nothing, so the panel is searched for; without one the skin window is
    // left out.
    if (TitlePanel* title = ui.GetComponentInChildren<TitlePanel>(true)) {
        const std::vector<engine::CanvasGroup*> hidden = {title->container, gauge.GetGameObject().GetComponent<engine::CanvasGroup>()};
        // Adds the skin window's coin label, which has to happen before the list is moved away
        // below.
        coinLabels.emplace_back(BuildSkinWindow(b, ui, *title, hidden).coinLabel);
    }
    BuildTutorial(b, ui);
    // The path relies on the names given to the panel and its content; if either changes, the
    // settings menu is not built and nothing reports it.
    if (GameObject* titleContent = ui.FindChild("TitlePanel/Content")) BuildSettingsMenu(b, ui, *titleContent, options.debugPanel);
    ChestSkinGetPanel* chest = nullptr;
    PanelObjects chestObjects = MakePanel(b, ui, "ChestSkinGetPanel", kShade, true, chest);
    // Built under the content, unlike the one on the stage-clear screen, so it goes on and off
    // with it.
    chest->phoneSkinGetWindow = &BuildPhoneSkinGetWindow(b, *chestObjects.content);
    BuildPraiseWord(b, ui);
    BuildCoins(b, ui, std::move(coinLabels), flightTarget);
    return &gauge;
}

void UseGameScreens(FlowServices& services, GameScreensOptions options) {
    // Shared by the services and the stored function, so the raw pointer given to BuildGameScreens
    // is valid during that call. Its panel is set only once the function runs.
    auto roulette = std::make_shared<RoulettePanelForScene>();
    services.roulette = roulette;
    services.addScreens = [roulette, options](engine::GameObject& ui) { return BuildGameScreens(ui, roulette.get(), options); };
    services.positiveWords = std::make_shared<PositiveWordDisplayForScene>();
    services.tutorialPanel = std::make_shared<TutorialPanelForScene>();
}
