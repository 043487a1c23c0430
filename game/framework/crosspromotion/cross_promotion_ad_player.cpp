/*
 * Builds a tappable promotion card and runs it for one app at a time. Create assembles the object
 * tree, adds the component and hides it; Play then asks the manager for an app, sets the title,
 * installs a click listener and hands the clip to the video view. Control comes back through the
 * view's start callback, which records the showing and sends the impression, or through its
 * failure event, which hides the card. FindParts has to run on a finished tree, because its
 * lookups happen once and are kept.
 */
#include "game/framework/crosspromotion/cross_promotion_ad_player.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/video_player.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/crosspromotion/cross_promotion_ad_manager.h"
#include "game/framework/crosspromotion/ui_video_player.h"
#include "game/screens/ui_style.h"

namespace VedazEvarav::CrossPromotion {
namespace {

using namespace ui_style;
using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

constexpr Color kCard{0.13f, 0.11f, 0.27f, 1};
constexpr glm::vec2 kVideo{448, 252};  // 16:9

template <class T>
engine::Handle<T> Find(engine::GameObject& root, const char* path) {
    // A path that matches no object, or an object without a T, gives an empty handle rather than
    // an error, so callers test each part before using it.
    engine::GameObject* o = root.FindChild(path);
    return engine::Handle<T>(o ? o->GetComponent<T>() : nullptr);
}

}  // namespace

// The object names given here are the ones FindParts searches for, so a renamed or moved element
// must be changed in both places.
CrossPromotionAdPlayer& CrossPromotionAdPlayer::Create(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
    UiBuilder b(parent.GetScene());
    engine::GameObject& root = b.Element(kRootName, parent, anchor, position, kSize);
    root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& safeArea = b.Fill("SafeArea", root);
    ButtonParts card = b.Button("CrossPromotionAdButton", safeArea, {0.5f, 0.5f}, {0, 0}, kSize, kCard);
    engine::GameObject& button = card.button->GetGameObject();
    // The clip at the left, the title at the right; both stand on the face (12 units up).
    engine::GameObject& middle = b.Element("Middle", button, {0.0f, 0.5f}, {24 + kVideo.x / 2, 12}, kVideo);
    b.Panel(middle, {0, 0, 0, 1}).SetRaycastTarget(false);
    engine::GameObject& view = b.Fill("CrossPromotionAd", middle);
    auto& raw = view.AddComponent<engine::Image>();
    raw.SetRaycastTarget(false);
    raw.SetEnabled(false);  // off until the clip's first picture is in it: without one it is a white box
    auto& clip = view.AddComponent<engine::ClipPlayer>();
    auto& video = view.AddComponent<UIVideoPlayer>();
    video.rawImage = &raw;
    video.videoPlayer = &clip;
    // Copied once while the card is built: a timeout the manager takes on later does not reach
    // this view.
    video.prepareTimeout = CrossPromotionAdManager::Instance().PrepareTimeout();
    // The mark every advert carries, over the clip's corner.
    engine::GameObject& tag = b.Element("AdTag", middle, {0.0f, 1.0f}, {42, -24}, {68, 36});
    b.Panel(tag, kYellow).SetRaycastTarget(false);
    b.Label(tag, "AD", 26, kInk, engine::TextAnchor::MiddleCenter, false);
    // Three gaps of 24 (left of the clip, between clip and title, right of the title) leave 900 -
    // 448 - 72 = 380 for the title. Its box then runs from 496 to 876 on the 900 wide card, and
    // the clip from 24 to 472.
    const float titleWidth = kSize.x - kVideo.x - 3 * 24;
    engine::GameObject& bottom = b.Element("Bottom", button, {1.0f, 0.5f}, {-24 - titleWidth / 2, 12}, {titleWidth, kVideo.y});
    QuillonUtilities::UGUIText& title = b.Label(bottom, "", 50, kPaper);
    title.GetGameObject().SetName("TitleLabel");
    title.GetEngineText().SetWrap(true);
    auto& self = root.AddComponent<CrossPromotionAdPlayer>();
    // Comes after the whole tree exists, since Hide makes the first call to FindParts.
    self.Hide();
    return self;
}

// Fills the handles on the first call and does nothing afterwards. The flag also keeps the failure
// listener from being added again at each Show or Hide.
void CrossPromotionAdPlayer::FindParts() {
    if (found_) return;
    found_ = true;
    engine::GameObject& root = GetGameObject();
    group_ = engine::Handle<engine::CanvasGroup>(root.GetComponent<engine::CanvasGroup>());
    button_ = Find<QuillonUtilities::UGUIButton>(root, "SafeArea/CrossPromotionAdButton");
    video_ = Find<UIVideoPlayer>(root, "SafeArea/CrossPromotionAdButton/Middle/CrossPromotionAd");
    title_ = Find<QuillonUtilities::AbstractUGUIText>(root, "SafeArea/CrossPromotionAdButton/Bottom/TitleLabel");
    if (UIVideoPlayer* video = video_.Get()) {
        engine::Handle<CrossPromotionAdPlayer> self(this);
        video->OnPrepareFailed.Add([self] {
            if (self) self->Hide();
        });
    }
}

// With playOnStart left true, a card that Create returned hidden shows itself here; clear the flag
// before Start runs to keep it hidden until Play is called.
void CrossPromotionAdPlayer::Start() {
    if (playOnStart) Play();
}

// Makes the card visible and touchable but starts no clip; Play does that.
void CrossPromotionAdPlayer::Show() {
    FindParts();
    GetGameObject().SetActive(true);
    if (engine::CanvasGroup* group = group_.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

// Stops the clip as well, which also cancels a wait for it to be prepared, so its start callback
// no longer comes. Current and ClickLink keep their last values.
void CrossPromotionAdPlayer::Hide() {
    FindParts();
    if (engine::CanvasGroup* group = group_.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (UIVideoPlayer* video = video_.Get()) video->Stop();
}

// Needs both an active object and a visible group, because Hide changes only the group. Before
// FindParts has run the handle is empty and the answer is false.
bool CrossPromotionAdPlayer::IsShown() const {
    const engine::CanvasGroup* group = group_.Get();
    return GetGameObject().ActiveInHierarchy() && group && group->Alpha() > 0.0f;
}

void CrossPromotionAdPlayer::Play() {
    // Goes first because it fills the handles used below; the card is hidden again if no app turns
    // up.
    Show();
    CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
    current_ = manager.GetNextAvailableCrossPromotionAdSetting();
    clickLink_.clear();
    if (!current_) {
        engine::Log::Warning("no cross-promotion-ad available");
        Hide();
        return;
    }
    // The callbacks below capture this copy, so they report the app they were made for even after
    // another Play has replaced current_.
    const CrossPromotionAdSetting setting = *current_;
    if (auto* title = title_.Get()) title->SetText(setting.AppTitleText);
    if (auto* button = button_.Get()) {
        // Drops the listener of the previous app, which would otherwise still open its link on a
        // tap. An app without a click link is left with no listener.
        button->OnClickEvent.Clear();
        if (!setting.ClickLink().empty()) {
            // The link is completed now and not at the tap, so ClickLink shows exactly what a tap
            // will open.
            clickLink_ = manager.AddLinkParameters(setting.ClickLink(), setting);
            engine::Handle<CrossPromotionAdPlayer> self(this);
            button->AddListener([self, setting, link = clickLink_] {
                if (self) self->OnClick(setting, link);
            });
        }
    }
    if (UIVideoPlayer* video = video_.Get()) {
        engine::Handle<CrossPromotionAdPlayer> self(this);
        video->Play({setting.VideoClip, CrossPromotionAdManager::ClipFile(setting.VideoClip)}, [self, setting] {
            if (self) self->OnPlayStart(setting);
        });
    }
}

// Runs once the view has started the clip, so an app whose clip fails to prepare is neither
// recorded nor requested.
void CrossPromotionAdPlayer::OnPlayStart(const CrossPromotionAdSetting& setting) {
    engine::Log::Info("cross-promotion-ad for " + setting.AppTitleText + " shown");
    CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
    // Recorded before the checks below, so the showing counts even without an impression link or
    // with requests turned off.
    manager.RecordShown(setting);
    const std::string& link = setting.ImpressionLink();
    if (link.empty()) return;
    const std::string completed = manager.AddLinkParameters(link, setting);
    if (!manager.SendsRequests()) {
        engine::Log::Info("skipped sending request for " + completed);
        return;
    }
    manager.SendRequest(completed);
    // Reached only when an impression request was sent; both early returns skip the event too.
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartCrossPromotionAdKey(), setting.AppIdentifier, setting.VideoClip);
}

void CrossPromotionAdPlayer::OnClick(const CrossPromotionAdSetting& setting, const std::string& link) {
    engine::Log::Info("cross-promotion-ad for " + setting.AppTitleText + " clicked");
    // With requests turned off, a tap is only logged: neither the link nor the analytics event
    // goes out.
    if (!CrossPromotionAdManager::Instance().SendsRequests()) {
        engine::Log::Info("skipped sending request for " + link);
        return;
    }
    engine::UrlOpener::Installed().Open(link);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickCrossPromotionAdKey(), setting.AppIdentifier, setting.VideoClip);
}

}  // namespace VedazEvarav::CrossPromotion
