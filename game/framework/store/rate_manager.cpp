/*
 * Decides whether the rating dialog may appear, creates it on demand, and records the player's
 * answer. Connect reloads the record and supplies the scene, ShowRateDialog compares the time
 * since the last answer with the interval for the stored state, and the dialog calls back into
 * Rate or Postpone. Both go through SetState, which stamps the local time and saves, and that
 * stamp drives the next ShowRateDialog.
 */
#include "game/framework/store/rate_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/app_info.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/analytics/analytics_manager.h"
#include "game/framework/analytics/default_event_keys.h"
#include "game/framework/store/rate_dialog.h"
#include "game/kit/time_span_setting.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/screens/dialog_texts.h"

namespace VedazEvarav::Store {
namespace {

using IOUtility::EncryptedPrefs;

// Replaces the first {0} only; a pattern without one comes back unchanged.
std::string Fill(std::string pattern, const std::string& value) {
    const std::size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// Uses the same local calendar count as the stored date, so the two can be subtracted without any
// time zone conversion.
std::int64_t NowLocalSeconds() {
    const engine::LocalDateTime t = engine::WallClock::Installed().NowLocal();
    return RateData::CalendarSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

RateManager::RateManager() = default;
RateManager::~RateManager() = default;

void RateManager::Read(engine::SettingsReader& r) {
    r.Field("titleLabelText", titleLabelText_);
    TimeSpanSetting postponed{intervalOnPostponed_}, refused{intervalOnRefused_};
    r.Field("intervalOnPostponed", postponed);
    r.Field("intervalOnRefused", refused);
    intervalOnPostponed_ = postponed.span;
    intervalOnRefused_ = refused.span;
    r.Field("appStoreId", appStoreId_);
    r.Field("emailAdress", emailAdressPattern_);
    r.Field("reviewPage", reviewPagePattern_);
    r.ReportUnknownFields();
}

void RateManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    data_ = EncryptedPrefs::LoadEncryptedObject<RateData>(RateDataKey).value_or(RateData{});
    // The address is built here from the pattern, so settings have to be read before Init; a
    // pattern read later has no effect until Init runs again after Connect.
    emailAdress_ = Fill(emailAdressPattern_, std::string(engine::AppIdentifier()));
}

void RateManager::Connect(engine::Scene& scene) {
    // Removes a dialog still living in the previous scene before scene_ is replaced.
    Disconnect();
    // The record belongs to this run's save folder.
    initialized_ = false;
    // Init returns early while the flag is set, so it has to be cleared first for the record to be
    // loaded again.
    Init();
    scene_ = &scene;
}

void RateManager::Disconnect() {
    // Needs the old scene_, so both members are cleared only afterwards.
    if (RateDialog* dialog = dialog_.Get(); dialog && scene_) scene_->DestroyImmediate(dialog->GetGameObject());
    dialog_ = {};
    scene_ = nullptr;
}

bool RateManager::IsAfterFromRateAction(const EngineTimeSpan& interval) const {
    // The limit is inclusive: 12 hours pass at exactly 43200 seconds. A fresh record counts as 0,
    // so its interval has long passed, while a clock set back before the last answer gives a
    // negative difference and keeps the dialog away.
    return static_cast<double>(NowLocalSeconds() - data_.ChangedStateSeconds()) >= interval.ToTotalSeconds();
}

bool RateManager::ShowRateDialog() {
    switch (data_.State) {
        case RateState::Rated: return false;
        case RateState::Unrated:
            if (!IsAfterFromRateAction(intervalOnPostponed_)) return false;
            break;
        case RateState::Refusal:
            if (!IsAfterFromRateAction(intervalOnRefused_)) return false;
            break;
    }
    RateDialog* dialog = dialog_.Get();
    // A dialog that is still alive is reused. After Hide has destroyed it the handle yields null
    // and a new one is built; without a connected scene the call reports the failure to analytics
    // and returns false.
    if (!dialog && scene_) {
        dialog = &RateDialog::Create(*scene_);
        dialog_ = engine::Handle<RateDialog>(dialog);
    }
    if (!dialog) {
        Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::FailToShowRateDialogKey());
        return false;
    }
    dialog->Show(titleLabelText_.empty() ? dialog_texts::Get("RateTitle") : titleLabelText_);
    return true;
}

void RateManager::Rate(std::int32_t score) {
    // The answer is saved before another application is opened, so it is kept even if the game
    // does not resume.
    SetState(RateState::Rated, score);
    // A score of 4 opens the store page, 3 the mail.
    if (score > 3) {
        OpenReviewPage();
    } else {
        OpenMailer(std::string(kProductName) + "(" + std::string(engine::AppVersion()) + ") Feedback", "Please tell us what you didn't like: ");
    }
}

// The state stays Unrated, but the new time stamp starts the postponement interval.
void RateManager::Postpone() { SetState(RateState::Unrated, 0); }

void RateManager::SetState(RateState state, std::int32_t score) {
    data_.State = state;
    data_.RateScore = score;
    ++data_.CountToShow;
    const engine::LocalDateTime t = engine::WallClock::Installed().NowLocal();
    data_.changedStateDateTime = RateData::Format(t.year, t.month, t.day, t.hour, t.minute, t.second);
    // A postponement passes 0 and so sends no score event.
    if (score >= 1) Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::PostRateScoreKey(), score);
    Save();
}

std::string RateManager::ReviewPageUrl() const { return Fill(reviewPagePattern_, std::string(engine::AppIdentifier())); }

std::string RateManager::MailUrl(const std::string& subject, const std::string& body) const {
    // Encoding keeps a space or & in either text from breaking the link or starting another field.
    return "mailto:" + emailAdress_ + "?subject=" + engine::PercentEncode(subject) + "&body=" + engine::PercentEncode(body);
}

void RateManager::OpenReviewPage() { engine::UrlOpener::Installed().Open(ReviewPageUrl()); }

void RateManager::OpenMailer(const std::string& subject, const std::string& body) { engine::UrlOpener::Installed().Open(MailUrl(subject, body)); }

void RateManager::ResetData() {
    EncryptedPrefs::DeleteEncryptedKey(RateDataKey);
    EncryptedPrefs::Save();
    // The copy in memory is reset as well; otherwise the next SetState would continue the old
    // count and save it again.
    data_ = RateData{};
}

void RateManager::Save() { EncryptedPrefs::SaveEncryptedObject(RateDataKey, data_); }

}  // namespace VedazEvarav::Store
