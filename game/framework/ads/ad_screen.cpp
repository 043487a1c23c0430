/*
 * Shows a full-screen advert with a card, a countdown and a close button, built from UI objects.
 * Create builds the parts once and leaves them hidden; Open fills in a showing and makes them
 * visible. Update then runs the countdown each frame and may close the advert by itself. The close
 * button and the automatic close both end in Finish, which hides the screen and tells the caller
 * whether the countdown had run out.
 */
#include "game/framework/ads/ad_screen.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace VedazEvarav::Ads {
namespace {

constexpr engine::Color kShade{0.05f, 0.06f, 0.09f, 0.96f};
constexpr engine::Color kCardColor{0.98f, 0.76f, 0.18f, 1};
constexpr engine::Color kInk{0.10f, 0.10f, 0.12f, 1};
constexpr engine::Color kPaper{0.95f, 0.95f, 0.97f, 1};
constexpr engine::Color kMuted{0.62f, 0.66f, 0.74f, 1};
constexpr engine::Color kCloseColor{0.92f, 0.33f, 0.33f, 1};

// Loaded on first use, then shared by every text of the screen.
std::shared_ptr<engine::Font> AdFont() {
    static std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Resources::ContentPath("fonts/NotoSans-Bold-subset.ttf"));
    return font;
}

// Centre and size are measured from the middle of the parent, so {0, -20} sits just off its
// centre.
engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::GameObject& parent, glm::vec2 center, glm::vec2 size) {
    engine::GameObject& o = engine::CreateUiObject(scene, name, &parent, {0.5f, 0.5f}, center, size);
    return o;
}

engine::Text& AddText(engine::GameObject& o, float size, const engine::Color& color) {
    auto& t = o.AddComponent<engine::Text>();
    t.SetFont(AdFont());
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text takes no touches, so a press on a label reaches the button behind it.
    t.SetRaycastTarget(false);
    return t;
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, float size, const engine::Color& color) {
    engine::GameObject& o = engine::CreateUiObject(scene, "Label", &parent);
    o.GetComponent<engine::RectTransform>()->Stretch();
    return AddText(o, size, color);
}

}  // namespace

AdScreen& AdScreen::Create(engine::Scene& scene, const std::string& rootName) {
    engine::GameObject& root = scene.CreateObject(rootName);
    // The screen outlives scene loads, so an advert on show is not torn down by one.
    engine::SceneLoader::Of(scene).DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortOrder(kSortOrder);
    AdScreen& screen = root.AddComponent<AdScreen>();

    engine::GameObject& background = engine::CreateUiObject(scene, "Background", &root);
    background.GetComponent<engine::RectTransform>()->Stretch();
    background.AddComponent<engine::Image>().SetColor(kShade);  // takes every touch the advert's parts do not
    engine::GameObject& safe = engine::CreateUiObject(scene, "SafeAreaBounds", &background);
    safe.GetComponent<engine::RectTransform>()->Stretch();

    auto rounded = engine::Sprite::RoundedRect(24);
    screen.title_ = engine::Handle<engine::Text>(&AddText(Place(scene, "Title", safe, {-60, 640}, {820, 150}), 52, kPaper));
    engine::GameObject& card = Place(scene, "Card", safe, {0, -20}, {860, 900});
    auto& cardImage = card.AddComponent<engine::Image>();
    cardImage.SetColor(kCardColor);
    cardImage.SetSprite(rounded);
    cardImage.SetType(engine::Image::Type::Sliced);
    auto& cardButton = card.AddComponent<engine::Button>();
    screen.card_ = engine::Handle<engine::Text>(&Label(scene, card, 64, kInk));
    // The listener holds a plain reference to the screen, whose own root carries this button. The
    // open_ test ignores a click that arrives once the advert is hidden.
    cardButton.OnClick().AddListener([&screen] {
        if (screen.open_ && screen.showing_.onClicked) screen.showing_.onClicked();
    });
    screen.countdown_ = engine::Handle<engine::Text>(&AddText(Place(scene, "Countdown", safe, {0, -580}, {1000, 100}), 52, kMuted));

    engine::GameObject& close = Place(scene, "CloseButton", safe, {400, 830}, {220, 110});
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.SetColor(kCloseColor);
    closeImage.SetSprite(rounded);
    closeImage.SetType(engine::Image::Type::Sliced);
    auto& closeButton = close.AddComponent<engine::Button>();
    screen.closeLabel_ = engine::Handle<engine::Text>(&Label(scene, close, 48, kPaper));
    closeButton.OnClick().AddListener([&screen] { screen.PressClose(); });
    screen.close_ = engine::Handle<engine::Button>(&closeButton);

    screen.background_ = engine::Handle<engine::GameObject>(&background);
    // Only the background is switched off, which hides every part beneath it. The root stays
    // active, so this component keeps its updates and Open can bring the parts back.
    background.SetActive(false);
    return screen;
}

// Starts a showing from a fresh countdown. A negative length counts as zero, which means watched
// from the start. A showing still in progress is replaced without its onClosed being called.
void AdScreen::Open(Showing showing) {
    showing_ = std::move(showing);
    open_ = true;
    remaining_ = std::max(0.0f, showing_.length);
    framesOpen_ = 0;
    if (engine::GameObject* b = background_.Get()) b->SetActive(true);
    // Fills the texts now, so the previous advert's words are not seen until the next Update.
    Refresh();
}

// Takes the advert down without calling onClosed; Finish is the path that reports.
void AdScreen::Hide() {
    open_ = false;
    if (engine::GameObject* b = background_.Get()) b->SetActive(false);
}

// A rewarded advert may be left early, and Finish then reports it as not watched.
void AdScreen::PressClose() {
    if (!open_) return;
    if (!showing_.rewarded && remaining_ > 0.0f) return;  // an interstitial plays to its end
    Finish();
}

void AdScreen::Finish() {
    const bool watched = remaining_ <= 0.0f;
    // The callback is moved out before the showing is cleared and called last, so it may open the
    // next advert without this call wiping or hiding it.
    auto onClosed = std::move(showing_.onClosed);
    showing_ = {};
    Hide();
    if (onClosed) onClosed(watched);
}

void AdScreen::Update() {
    if (!open_) return;
    ++framesOpen_;
    // Unscaled time keeps the countdown running when game time is slowed or stopped. The clamp
    // lets the tests for the end compare with zero.
    remaining_ = std::max(0.0f, remaining_ - GetScene().Time().unscaledDeltaTime);
    Refresh();
    // Open sets the count to 0, so the second Update closes the advert. With a length of 5 s that
    // normally leaves time remaining, and onClosed gets false.
    if (showing_.autoClose == AutoClose::AtOnce && framesOpen_ >= 2) {
        Finish();
    } else if (showing_.autoClose == AutoClose::WhenFinished && remaining_ <= 0.0f) {
        // Runs in the same Update that brings the countdown to zero, so onClosed gets true.
        Finish();
    }
}

void AdScreen::Refresh() {
    // Rounded up, so 4.2 reads as 5 and 0.3 as 1; zero appears only when the time is really over,
    // in step with the close button.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (engine::Text* t = title_.Get()) t->SetText(showing_.title);
    if (engine::Text* t = card_.Get()) t->SetText(showing_.advertiser);
    if (engine::Text* t = countdown_.Get()) {
        if (showing_.rewarded) t->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned");
        else t->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "You can close the ad");
    }
    // The same rule as in PressClose: an interstitial's button wakes at the end, a rewarded
    // advert's works throughout.
    const bool canClose = showing_.rewarded || remaining_ <= 0.0f;
    if (engine::Button* b = close_.Get()) b->SetInteractable(canClose);
    if (engine::Text* t = closeLabel_.Get()) t->SetText(showing_.rewarded && remaining_ > 0.0f ? "Skip" : "Close");
}

}  // namespace VedazEvarav::Ads
