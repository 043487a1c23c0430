/*
 * Builds the challenge mode and the bonus time under the UI object and connects them to the flow
 * services, the stage generator and the state report. UseModes wraps the addScreens hook, so the
 * managers and panels come into being only when the screens are built; BuildModes then fills the
 * challenge list and hands the menu and panels to the ChallengeManager. The builders set the
 * handles that the components drive later. The stage hooks, the tool entry and the report sections
 * find the managers through their singletons at call time and have an answer for when there is
 * none.
 */
#include "game/modes/mode_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/state_report.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/modes/bonus_time_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/challenge_menu.h"
#include "game/modes/challenge_panels.h"
#include "game/modes/challenge_timer.h"
#include "game/screens/panels/level_progress_gauge.h"
#include "game/screens/panels/title_panel.h"
#include "game/screens/ugui_image.h"
#include "game/screens/ui_style.h"
#include "game/stage/stage_generator.h"

namespace {

using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using WordId = LanguageTranslater::WordId;
using namespace ui_style;

constexpr vec2 kCenter{0.5f, 0.5f};
constexpr vec2 kTop{0.5f, 1.0f};

// Raycasts are off so that a touch on an icon is left to the button or card behind it. The one
// size is used for both sides, so the box is square.
GameObject& Icon(UiBuilder& b, GameObject& parent, const std::shared_ptr<engine::Sprite>& sprite, vec2 at, float size, const Color& color = kPaper) {
    GameObject& o = b.Element("Icon", parent, kCenter, at, {size, size});
    b.Picture(o, sprite, color).SetRaycastTarget(false);
    return o;
}

// A dialog: a dimming backdrop that takes every touch, and a card for the content.
template <class P>
P& MakePanel(UiBuilder& b, GameObject& ui, const char* name, vec2 cardSize, GameObject*& card) {
    // The CanvasGroup sits on Content, a sibling of the backdrop, so it covers the card and not
    // the shade; Setup therefore gets the two separately. The card comes back empty through the
    // reference, and the caller fills it after this returns.
    GameObject& root = b.Fill(name, ui);
    GameObject& back = b.Fill("Backdrop", root);
    auto& image = back.AddComponent<engine::Image>();
    image.SetColor(kShade);
    image.SetRaycastTarget(true);
    auto& backdrop = back.AddComponent<QuillonUtilities::UGUIImage>();
    GameObject& content = b.Fill("Content", root);
    auto& group = content.AddComponent<engine::CanvasGroup>();
    card = &b.Element("Card", content, kCenter, {0, 0}, cardSize);
    b.Panel(*card, kPanel);
    P& panel = root.AddComponent<P>();
    panel.Setup(&backdrop, &group, false);
    return panel;
}

// A coin and its amount, side by side.
QuillonUtilities::UGUIText& CoinLine(UiBuilder& b, GameObject& card, vec2 at) {
    // Read as centres, the coin spans -168 to -72 and the amount starts at 70 - 130 = -60, which
    // leaves a gap of 12. The "0" is a placeholder; the panels keep the returned label as
    // rewardValue.
    GameObject& line = b.Element("Reward", card, kCenter, at, {500, 110});
    Icon(b, line, Sprites::Get().coin, {-120, 0}, 96);
    GameObject& amount = b.Element("Amount", line, kCenter, {70, 0}, {260, 100});
    return b.Label(amount, "0", 70, kYellow, TextAnchor::MiddleLeft);
}

// The note on a start button: a video for a rewarded advert, "AD" for an interstitial.
void AdNotes(UiBuilder& b, GameObject& face, vec2 at, engine::Handle<GameObject>& video, engine::Handle<GameObject>& interstitial,
             float size = 64) {
    // Both notes are built at the same spot and neither is hidden here, so the holder of the two
    // handles should show at most one of them; together they would overlap.
    video = &Icon(b, face, Sprites::Get().video, at, size, kYellow);
    GameObject& ad = b.Element("AdNote", face, kCenter, at, {90, 60});
    b.Label(ad, "AD", 34, kYellow);
    interstitial = &ad;
}

// The index counts from 0: index 0 gives "Challenge1" at x 150, half the card's width of 300, and
// each later card sits one kItemStep further right. Texts that depend on the challenge stay empty
// or at "0:00" until the item's handles are used to set them.
ChallengeMenuItem& BuildMenuItem(UiBuilder& b, GameObject& parent, int index) {
    GameObject& card = b.Element("Challenge" + std::to_string(index + 1), parent, {0, 0.5f}, {150 + ChallengeMenu::kItemStep * index, 0}, {300, 780});
    b.Panel(card, {0.32f, 0.27f, 0.52f, 1}).SetRaycastTarget(false);
    auto& item = card.AddComponent<ChallengeMenuItem>();
    GameObject& title = b.Element("Title", card, kTop, {0, -60}, {290, 80});
    item.title = &b.Label(title, "", 40, kYellow);
    GameObject& picture = b.Element("Thumbnail", card, kTop, {0, -250}, {260, 260});
    auto& thumb = b.Picture(picture, Sprites::Get().panel, kMuted);
    thumb.SetRaycastTarget(false);
    item.thumbnail = &thumb;
    GameObject& lock = b.Element("Lock", picture, kCenter, {0, 0}, {260, 260});
    b.Panel(lock, {0.05f, 0.04f, 0.12f, 0.6f}).SetRaycastTarget(false);
    Icon(b, lock, Sprites::Get().lock, {0, 0}, 140);
    item.lockImage = &lock;
    GameObject& done = b.Element("Completed", picture, {1, 1}, {-30, -30}, {90, 90});
    b.Picture(done, Sprites::Get().disc, kGreen).SetRaycastTarget(false);
    Icon(b, done, Sprites::Get().check, {0, 0}, 64);
    item.completeImage = &done;
    GameObject& best = b.Element("BestTime", card, kTop, {0, -440}, {290, 60});
    b.Word(best, WordId::BestTime, 34, kPaper);
    GameObject& time = b.Element("ClearTime", card, kTop, {0, -505}, {290, 80});
    item.clearTime = &b.Label(time, "0:00", 56, kPaper);
    ButtonParts start = b.Button("Button", card, {0.5f, 0}, {0, 120}, {270, 130}, kGreen);
    // A small note and 28-unit words keep a locked challenge's words on one line in Japanese
    // ("12レベルに到達") and clear of the note in Chinese; English wraps to two.
    GameObject& words = b.Element("Text", *start.face, kCenter, {28, 0}, {214, 120});
    auto& text = b.Label(words, "", 28, kPaper);
    text.GetEngineText().SetWrap(true);
    item.buttonText = &text;
    item.button = start.button;
    // The video note is 48 wide here instead of 64: centred on -104 it ends at -80, and the words,
    // 214 wide around 28, start at -79.
    AdNotes(b, *start.face, {-104, 0}, item.rewardAdMessage, item.interstitialAd, 48);
    // The second text: the same words under the button, for a locked challenge's reader.
    GameObject& under = b.Element("Text2", card, {0.5f, 0}, {0, 30}, {290, 50});
    item.buttonText2 = &b.Label(under, "", 26, {1, 1, 1, 0.6f});
    return item;
}

void BuildMenu(UiBuilder& b, GameObject& ui, ChallengeManager& manager) {
    GameObject* card = nullptr;
    ChallengeMenu& menu = MakePanel<ChallengeMenu>(b, ui, "ChallengeMenu", {1040, 1180}, card);
    GameObject& heading = b.Element("Heading", *card, kTop, {0, -80}, {900, 110});
    b.Word(heading, WordId::Challenge, 80, kYellow);
    GameObject& view = b.Element("Scroll", *card, kCenter, {0, -10}, {1000, 820});
    auto& viewImage = view.AddComponent<engine::Image>();
    viewImage.SetColor({0, 0, 0, 0.15f});
    auto& scroll = view.AddComponent<engine::ScrollView>();
    GameObject& content = b.Element("Items", view, {0, 0.5f}, {0, 0}, {300, 800});
    // The pivot moves to the left edge to match the anchor, so the content keeps its left side in
    // place and grows to the right when widened.
    content.GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    menu.scroll = &scroll;
    menu.contentParent = content.GetComponent<engine::RectTransform>();
    // The factory may run after this builder is gone, so it keeps the scene pointer and makes its
    // own UiBuilder. The counter is shared, so copies of the lambda go on numbering from one
    // place: successive calls build "Challenge1", "Challenge2" and so on.
    engine::Scene* scene = &ui.GetScene();
    auto count = std::make_shared<int>(0);
    menu.original = [scene, count](GameObject& parent) -> ChallengeMenuItem& {
        UiBuilder builder(*scene);
        return BuildMenuItem(builder, parent, (*count)++);
    };
    ButtonParts close = b.Button("CloseButton", *card, {0.5f, 0}, {0, 90}, {300, 110}, kMuted);
    close.label->SetText(LanguageTranslater::Instance() ? LanguageTranslater::Instance()->GetText(WordId::NoThanks) : "NO THANKS");
    close.label->GetEngineText().SetFontSize(34);
    menu.closeButton = close.button;
    // Create comes after the factory, the scroll view and the content parent are set, and takes
    // the list that BuildModes has already filled and initialised.
    menu.Create(manager.ChallengeDataList);
    manager.menu = &menu;
}

// Used by the start and failed panels. The out handle is the panel's noButton, which has to be set
// before that panel's Wire, so both callers call this first.
void NoThanksButton(UiBuilder& b, GameObject& card, engine::Handle<QuillonUtilities::UGUIButton>& out) {
    ButtonParts no = b.Button("NoButton", card, {0.5f, 0}, {0, 90}, {340, 100}, kMuted);
    no.label->SetText(LanguageTranslater::Instance() ? LanguageTranslater::Instance()->GetText(WordId::NoThanks) : "NO THANKS");
    no.label->GetEngineText().SetFontSize(34);
    out = no.button;
}

void BuildStartPanel(UiBuilder& b, GameObject& ui, ChallengeManager& manager) {
    GameObject* card = nullptr;
    auto& panel = MakePanel<SuggestStartChallengePanel>(b, ui, "SuggestStartChallengePanel", {860, 900}, card);
    GameObject& heading = b.Element("Heading", *card, kTop, {0, -90}, {800, 110});
    b.Word(heading, WordId::Challenge, 84, kYellow);
    GameObject& time = b.Element("TargetTime", *card, kTop, {0, -250}, {600, 130});
    // The number is right-aligned in a box ending at -40 + 130 = 90, and the unit's box starts at
    // 170 - 80 = 90, so the two stay side by side for two digits or three.
    GameObject& seconds = b.Element("Seconds", time, kCenter, {-40, 0}, {260, 130});
    panel.targetTime = &b.Label(seconds, "90", 110, kPaper, TextAnchor::MiddleRight);
    GameObject& unit = b.Element("Unit", time, kCenter, {170, -10}, {160, 90});
    b.Word(unit, WordId::Sec, 60, kPaper);
    GameObject& rewardWord = b.Element("RewardWord", *card, kTop, {0, -380}, {600, 70});
    b.Word(rewardWord, WordId::Reward, 44, kMuted);
    panel.rewardValue = &CoinLine(b, *card, {0, -20});
    ButtonParts ok = b.Button("OkButton", *card, {0.5f, 0}, {0, 250}, {500, 150}, kGreen);
    GameObject& word = b.Element("Word", *ok.face, kCenter, {40, 0}, {340, 120});
    b.Word(word, WordId::Start, 60);
    AdNotes(b, *ok.face, {-170, 0}, panel.rewardAdMessage, panel.interstitialAd);
    panel.okButton = ok.button;
    NoThanksButton(b, *card, panel.noButton);
    panel.Wire();
    manager.startPanel = &panel;
}

void BuildFailedPanel(UiBuilder& b, GameObject& ui, ChallengeManager& manager) {
    GameObject* card = nullptr;
    auto& panel = MakePanel<FailedChallengePanel>(b, ui, "FailedChallengePanel", {860, 900}, card);
    GameObject& zero = b.Element("TimeUp", *card, kTop, {0, -120}, {600, 170});
    b.Label(zero, "0:00", 150, {1, 0.25f, 0.25f, 1});
    GameObject& add = b.Element("AddTime", *card, kTop, {0, -290}, {800, 110});
    panel.addTime = &b.Label(add, "", 72, kPaper);
    panel.rewardValue = &CoinLine(b, *card, {0, 0});
    ButtonParts ok = b.Button("OkButton", *card, {0.5f, 0}, {0, 250}, {500, 150}, kGreen);
    Icon(b, *ok.face, Sprites::Get().video, {-150, 0}, 80, kYellow);
    GameObject& word = b.Element("Plus", *ok.face, kCenter, {40, 0}, {300, 120});
    // A bare plus to begin with; okLabel is kept so that the seconds can be added, as in "+30".
    panel.okLabel = &b.Label(word, "+", 72);
    panel.okButton = ok.button;
    NoThanksButton(b, *card, panel.noButton);
    panel.Wire();
    manager.failedPanel = &panel;
}

void BuildCompletedPanel(UiBuilder& b, GameObject& ui, ChallengeManager& manager) {
    GameObject* card = nullptr;
    auto& panel = MakePanel<CompletedChallengePanel>(b, ui, "CompletedChallengePanel", {860, 860}, card);
    GameObject& disc = b.Element("Disc", *card, kTop, {0, -170}, {220, 220});
    b.Picture(disc, Sprites::Get().disc, kGreen).SetRaycastTarget(false);
    Icon(b, disc, Sprites::Get().check, {0, 0}, 150);
    GameObject& heading = b.Element("Heading", *card, kTop, {0, -350}, {800, 110});
    b.Word(heading, WordId::Challenge, 84, kYellow);
    panel.rewardValue = &CoinLine(b, *card, {0, -40});
    ButtonParts ok = b.Button("OkButton", *card, {0.5f, 0}, {0, 140}, {440, 150}, kGreen);
    GameObject& word = b.Element("Word", *ok.face, kCenter, {0, 0}, {400, 120});
    b.Word(word, WordId::GetIt, 60);
    panel.okButton = ok.button;
    // This panel sets no noButton, and its class leaves OnNo at the empty base version, so
    // okButton is the one button Wire finds here.
    panel.Wire();
    manager.completedPanel = &panel;
}

// The component lives on the controller and not on the displays, so hiding the pill or the disc
// does not switch the timer itself off. Both start hidden; ChallengeTimer shows the disc for the
// count-in and then the pill.
void BuildChallengeTimer(UiBuilder& b, GameObject& ui, GameObject& controller) {
    auto& timer = controller.AddComponent<ChallengeTimer>();
    GameObject& pill = b.Element("ChallengeTimer", ui, kTop, {0, -205}, {340, 130});
    b.Panel(pill, {0.10f, 0.08f, 0.20f, 0.8f}).SetRaycastTarget(false);
    timer.timerText = &b.Label(pill, "0:00", 96, kPaper);
    timer.timerUI = &pill;
    GameObject& count = b.Element("ChallengeCountDown", ui, kCenter, {0, 250}, {360, 360});
    b.Picture(count, Sprites::Get().disc, {0.10f, 0.08f, 0.20f, 0.75f}).SetRaycastTarget(false);
    timer.countDownText = &b.Label(count, "3", 240, kYellow);
    timer.countDownUI = &count;
    // Needs the screen with the gauge to be built already. Without a gauge levelText stays empty,
    // and the timer skips it.
    if (auto* gauge = ui.GetComponentInChildren<LevelProgressGauge>(true)) timer.levelText = &gauge->GetGameObject();
    pill.SetActive(false);
    count.SetActive(false);
}

void BuildBonusTime(UiBuilder& b, GameObject& ui, GameObject& controller) {
    auto& bonus = controller.AddComponent<BonusTimeManager>();
    // High at the left: clear of the coins, the settings gear, the level gauge and the buttons.
    GameObject& pill = b.Element("BonusTimer", ui, {0, 1}, {125, -105}, {230, 84});
    b.Panel(pill, {0.45f, 0.30f, 0.02f, 0.85f}).SetRaycastTarget(false);
    // Read as centres, "x3" covers 5 to 95 and the time 100 to 230, which is the pill's right
    // edge. Only the time changes, so only its label is kept in a handle.
    GameObject& x3 = b.Element("x3", pill, {0, 0.5f}, {50, 0}, {90, 80});
    b.Label(x3, "x3", 46, kYellow);
    GameObject& time = b.Element("Time", pill, {0, 0.5f}, {165, 0}, {130, 80});
    bonus.timerText = &b.Label(time, "0:00", 50, kPaper, TextAnchor::MiddleLeft);
    bonus.timerUI = &pill;
    pill.SetActive(false);
}

// The order matters: the list is filled and InitChallenges run before BuildMenu passes the list
// on, and the menu must exist before the title button's listener copies its handle.
void BuildModes(GameObject& ui, const std::vector<std::shared_ptr<const ChallengeDefinition>>& challenges) {
    UiBuilder b(ui.GetScene());
    GameObject& controller = ui.GetScene().CreateObject("Modes", &ui);
    controller.SetTag("GameController");
    BuildBonusTime(b, ui, controller);
    BuildChallengeTimer(b, ui, controller);
    auto& manager = controller.AddComponent<ChallengeManager>();
    for (const auto& definition : challenges) {
        // Null definitions are dropped here, so the loops over ChallengeDataList further down use
        // each entry without a check.
        if (definition) manager.ChallengeDataList.push_back(std::make_shared<ChallengeData>(definition));
    }
    manager.InitChallenges();
    BuildMenu(b, ui, manager);
    BuildStartPanel(b, ui, manager);
    BuildFailedPanel(b, ui, manager);
    BuildCompletedPanel(b, ui, manager);
    // The title's challenge button opens the menu.
    if (auto* title = ui.GetComponentInChildren<TitlePanel>(true)) {
        if (auto* button = title->challengeMenuOpenButton.Get()) {
            // The listener holds a handle and tests it at the click, so a click without a menu
            // does nothing.
            engine::Handle<ChallengeMenu> menu = manager.menu;
            button->AddListener([menu] {
                if (menu) menu->Open();
            });
        }
    }
}

}  // namespace

// Takes the addScreens hook as it is now and puts a wrapper in its place. The earlier hook runs
// first because the builders search the UI for the level gauge and the title panel; its result is
// passed on unchanged, or null when there was no hook. A hook assigned later would replace the
// wrapper and leave the modes unbuilt, and a second call would build them twice.
void UseModes(FlowServices& services, std::vector<std::shared_ptr<const ChallengeDefinition>> challenges) {
    services.challenge = std::make_shared<ChallengeModeForScene>();
    services.bonusTime = std::make_shared<BonusTimeForScene>();
    auto screens = services.addScreens;
    services.addScreens = [screens, challenges = std::move(challenges)](GameObject& ui) -> engine::Component* {
        engine::Component* gauge = screens ? screens(ui) : nullptr;
        BuildModes(ui, challenges);
        return gauge;
    };
}

// Both hooks look the manager up on every call, so the setup can be filled before the scene has
// one. Without a manager the stage is null; without a manager or a current challenge the colour is
// Blue.
void UseChallengeStages(StageGeneratorSetup& setup) {
    setup.challengeStage = []() -> std::shared_ptr<const StageData> {
        ChallengeManager* m = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
        return m ? m->GetCurrentStageData() : nullptr;
    };
    setup.challengeFloorColor = [] {
        ChallengeManager* m = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
        return m && m->CurrentData ? m->CurrentData->FloorColor() : FloorColor::Blue;
    };
}

// Takes the first challenge whose name matches exactly and passes the index on as it is. Without a
// manager it returns false and logs nothing; the error line is for an unknown name.
bool StartChallengeForTool(const std::string& name, int index) {
    ChallengeManager* m = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
    if (!m) return false;
    for (const auto& data : m->ChallengeDataList) {
        if (data->Name() != name) continue;
        m->StartForTool(data, index);
        return true;
    }
    engine::Log::Error("no challenge is named " + name);
    return false;
}

void AddModeStateSections(engine::StateReport& report) {
    // The section lambdas capture nothing and read the singletons each time they run, so they can
    // be registered before the scene exists. A missing manager turns the whole section into JSON
    // null.
    report.AddSection("challenge", []() -> nlohmann::json {
        ChallengeManager* m = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
        if (!m) return nullptr;
        // Made an array explicitly, so that an empty challenge list prints as [] and not as null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& data : m->ChallengeDataList) {
            list.push_back({{"name", data->Name()},
                            {"ID", data->ID()},
                            {"UnlockLevel", data->UnlockLevel()},
                            {"IsCompleted", data->IsCompleted()},
                            {"ClearTime", data->ClearTime()}});
        }
        nlohmann::json out{{"IsAvailableChallengeMode", m->IsAvailableChallengeMode},
                           {"ShouldShowRewardVideo", m->ShouldShowRewardVideo},
                           {"IsChallengeMode", m->IsChallengeMode},
                           {"holdsStage", m->HoldsStage()},
                           {"current", m->CurrentData ? nlohmann::json(m->CurrentData->Name()) : nlohmann::json()},
                           {"CurrentStageIndex", m->CurrentStageIndex},
                           {"menuShown", m->menu && m->menu->IsShown()},
                           {"startPanelShown", m->startPanel && m->startPanel->IsShown()},
                           {"failedPanelShown", m->failedPanel && m->failedPanel->IsShown()},
                           {"completedPanelShown", m->completedPanel && m->completedPanel->IsShown()},
                           {"challenges", list}};
        // The "timer" key is left out when there is no timer, while "current" is always present
        // and is null when no challenge is set.
        if (ChallengeTimer* t = ChallengeTimer::HasInstance() ? ChallengeTimer::Instance() : nullptr) {
            out["timer"] = {{"timer", t->timer}, {"elapsedTime", t->elapsedTime}, {"IsPose", t->IsPose}, {"countingIn", t->IsCountingIn()},
                            {"counting", t->IsCounting()}};
        }
        return out;
    });
    report.AddSection("bonusTime", []() -> nlohmann::json {
        BonusTimeManager* m = BonusTimeManager::HasInstance() ? BonusTimeManager::Instance() : nullptr;
        if (!m) return nullptr;
        return {{"IsBonusTime", m->IsBonusTime()}, {"CanStart", m->CanStart()}, {"timer", m->Timer()}, {"IsPose", m->IsPose()},
                {"BonusTime", m->BonusTime}, {"IntervalTime", m->IntervalTime}};
    });
}
