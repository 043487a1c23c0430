/*
 * Turns running counts and the days since install into one-time milestone events for the
 * attribution SDK. Init restores the sent flags from the log and then runs the daily check; each
 * check compares its number with a threshold list, builds an id and hands it to SendMilestone.
 * That method finds the table row, waits frame by frame if the SDK is not up yet, then marks,
 * saves and sends. The isSent flags and the id list in data_ hold the same facts: LoadData copies
 * the list to the flags, SaveData the flags to the list.
 */
#include "game/framework/analytics/attribution_event_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/settings_reader.h"
#include "game/framework/analytics/analytics_services.h"
#include "game/framework/analytics/attribution_object.h"
#include "game/kit/application_status_detector.h"

namespace VedazEvarav::Analytics {

// The checks look for an exact match in these lists, and SetDefaultAttributionEvents builds its
// rows from them, so a new number also needs a table row before it can be sent.
const std::vector<int> AttributionEventManager::thresholdsForDaliyActivationEvent = {1, 2, 3, 4, 5, 6, 7};
const std::vector<int> AttributionEventManager::thresholdsForInterstitialImpressionEvent = {1, 3, 5, 7, 10, 30, 50, 70};
const std::vector<int> AttributionEventManager::thresholdsForStageClearEvent = {1, 5, 10, 20, 50, 100};

void AttributionEvent::Read(engine::SettingsReader& r) {
    r.Field("id", id);
    r.Field("token", token);
}

AttributionEventManager::AttributionEventManager() = default;

AttributionEventManager::~AttributionEventManager() {
    ApplicationStatusDetector::OnResume.Remove(resumeListener_);
    ApplicationStatusDetector::OnQuit.Remove(quitListener_);
}

void AttributionEventManager::Read(engine::SettingsReader& r) { r.Field("attributionEvents", attributionEvents); }

// Pads to at least three digits: 1 gives "daily_activation_001", 1000 would stay "1000". The ids
// are stored in the sent-event log, so in another format the milestones already sent would count
// as unsent.
std::string AttributionEventManager::CreateId(std::string_view prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return std::string(prefix) + "_" + digits;
}

void AttributionEventManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    // The log has to be read before the first check: until then no row is marked as sent, and
    // today's milestone could go out again.
    LoadData();
    CheckDailyActivationEvent();
    resumeListener_ = ApplicationStatusDetector::OnResume.Add([] { AttributionEventManager::Instance().CheckDailyActivationEvent(); });
    quitListener_ = ApplicationStatusDetector::OnQuit.Add([] {});
}

void AttributionEventManager::LoadData() {
    data_ = {};
    if (storage_.load) {
        if (std::optional<std::string> text = storage_.load()) {
            // With exceptions off, broken text gives a discarded value, which fails is_object()
            // and ends in the same branch as JSON of the wrong shape. contains() comes before the
            // lookup because operator[] on a const object needs the key to exist.
            const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object() && json.contains("SentEventIds") && json["SentEventIds"].is_array()) {
                for (const nlohmann::json& id : json["SentEventIds"]) {
                    if (id.is_string()) data_.SentEventIds.push_back(id.get<std::string>());
                }
            } else {
                engine::Log::Error(std::string("attribution: the sent-event log \"") + AttributionEventLogDataKey +
                                   "\" cannot be read; it starts empty");
                if (storage_.moveAside) storage_.moveAside("it is not a sent-event log");
            }
        }
    }
    // Overwrites every flag, set or not. Logged ids without a row stay in data_ and are written
    // back by the next save.
    for (AttributionEvent& row : attributionEvents) {
        row.isSent = std::find(data_.SentEventIds.begin(), data_.SentEventIds.end(), row.id) != data_.SentEventIds.end();
    }
}

void AttributionEventManager::CheckDailyActivationEvent() {
    if (!secondsSinceInstall_) return;
    const double seconds = secondsSinceInstall_();
    // Whole days, truncated: a clock set back before the install reads as day 0 or less.
    const int days = static_cast<int>(std::trunc(seconds / 86400.0));
    const auto& thresholds = thresholdsForDaliyActivationEvent;
    // For example 200000 s / 86400 = 2.31 gives day 2 and "daily_activation_002"; the first 24
    // hours give 0, which is no threshold. A day on which no check runs is not made up later.
    if (std::find(thresholds.begin(), thresholds.end(), days) != thresholds.end()) SendMilestone(CreateId(PrefixOfDaliyActivationEvent, days));
}

// Needs to be called for each count in turn: a jump from 9 to 11 would pass the threshold 10
// without sending "stage_clear_010".
void AttributionEventManager::CheckStageClearEvent(int clearedStageCount) {
    const auto& thresholds = thresholdsForStageClearEvent;
    if (std::find(thresholds.begin(), thresholds.end(), clearedStageCount) != thresholds.end()) {
        SendMilestone(CreateId(PrefixOfStageClearEvent, clearedStageCount));
    }
}

void AttributionEventManager::CheckInterstitialImpressionEvent(int impressionCount) {
    const auto& thresholds = thresholdsForInterstitialImpressionEvent;
    if (std::find(thresholds.begin(), thresholds.end(), impressionCount) != thresholds.end()) {
        SendMilestone(CreateId(PrefixOfInterstitialImpressionEvent, impressionCount));
    }
}

void AttributionEventManager::SendMilestone(const std::string& id) {
    // An unknown id and a milestone already sent or pending both end in the quiet return below, so
    // checks may repeat the same number.
    std::size_t row = 0;
    for (; row < attributionEvents.size(); ++row) {
        if (attributionEvents[row].id == id && !attributionEvents[row].isSent && !pendingRows_.contains(row)) break;
    }
    if (row == attributionEvents.size()) return;
    // Marked before the wait, so a check meanwhile finds nothing left to send.
    pendingRows_.insert(row);
    // Captures the index and not a reference, because the table is a public vector that can grow
    // or change while the milestone waits; bounds and isSent are tested again for the same reason.
    auto send = [this, row] {
        pendingRows_.erase(row);
        if (row >= attributionEvents.size() || attributionEvents[row].isSent) return;
        // Logged before it goes: a crash in between loses this milestone rather than sending it twice.
        attributionEvents[row].isSent = true;
        SaveData();
        if (AttributionObject* attribution = AttributionObject::Instance()) attribution->SendEvent(attributionEvents[row].token, {});
    };
    AnalyticsServices& services = AnalyticsServices::Instance();
    if (services.IsAttributionInited()) {
        send();
        return;
    }
    // Returning true keeps the callback for the next frame, false ends it after the one send. The
    // lambda holds its own copy of send, since it runs after this call has returned.
    services.EachFrame([send] {
        if (!AnalyticsServices::Instance().IsAttributionInited()) return true;
        send();
        return false;
    });
}

std::vector<std::string> AttributionEventManager::GetIds() const {
    std::vector<std::string> ids;
    for (const AttributionEvent& row : attributionEvents) {
        if (std::find(ids.begin(), ids.end(), row.id) == ids.end()) ids.push_back(row.id);
    }
    return ids;
}

// A row with an empty token gives an empty string, not nullopt, so a caller that needs a usable
// token has to test for both.
std::optional<std::string> AttributionEventManager::GetToken(std::string_view id) const {
    for (const AttributionEvent& row : attributionEvents) {
        if (row.id == id) return row.token;
    }
    engine::Log::Error("NotFound any events of this ID: " + std::string(id));
    return std::nullopt;
}

// Adds ids to data_ and removes none, and leaves the storage alone when nothing is new. Without a
// save callback the ids are still remembered, but only for this run.
void AttributionEventManager::SaveData() {
    bool added = false;
    for (const AttributionEvent& row : attributionEvents) {
        if (row.isSent && std::find(data_.SentEventIds.begin(), data_.SentEventIds.end(), row.id) == data_.SentEventIds.end()) {
            data_.SentEventIds.push_back(row.id);
            added = true;
        }
    }
    if (!added || !storage_.save) return;
    storage_.save(nlohmann::json{{"SentEventIds", data_.SentEventIds}}.dump());
}

void AttributionEventManager::ResetData() {
    if (storage_.erase) storage_.erase();
    data_ = {};
    // The flags must be cleared together with the list: one left set would put its id back into
    // the log at the next SaveData.
    for (AttributionEvent& row : attributionEvents) row.isSent = false;
}

// Goes through the whole table instead of stopping at the first problem, so one run reports them
// all. The row index in the messages counts from zero.
bool AttributionEventManager::ValidateAttributionEvents() const {
    bool ok = true;
    std::map<std::string, int> ids, tokens;
    for (std::size_t i = 0; i < attributionEvents.size(); ++i) {
        const AttributionEvent& row = attributionEvents[i];
        if (row.id.empty()) {
            engine::Log::Error(std::to_string(i) + "番目のイベントのIDが空です");
            ok = false;
        }
        if (row.token.empty()) {
            engine::Log::Error(std::to_string(i) + "番目のイベント(" + row.id + ")のトークンが空です");
            ok = false;
        }
        // Empty values are left out of the counts, so several rows without a token are reported as
        // empty but not also as duplicates.
        if (!row.id.empty()) ++ids[row.id];
        if (!row.token.empty()) ++tokens[row.token];
    }
    for (const auto& [id, count] : ids) {
        if (count > 1) {
            engine::Log::Error("イベントID " + id + " が重複しています");
            ok = false;
        }
    }
    for (const auto& [token, count] : tokens) {
        if (count > 1) {
            engine::Log::Error("トークン " + token + " が重複しています");
            ok = false;
        }
    }
    return ok;
}

// An empty table gets 7 + 8 + 6 = 21 rows, and a second call adds none. Rows go at the end, so the
// indexes in pendingRows_ stay valid; they fail ValidateAttributionEvents until their tokens are
// filled in.
void AttributionEventManager::SetDefaultAttributionEvents() {
    auto add = [this](const char* prefix, const std::vector<int>& thresholds) {
        for (int number : thresholds) {
            const std::string id = CreateId(prefix, number);
            const bool present = std::any_of(attributionEvents.begin(), attributionEvents.end(), [&](const AttributionEvent& e) { return e.id == id; });
            if (!present) attributionEvents.push_back({id, "", false});
        }
    };
    add(PrefixOfDaliyActivationEvent, thresholdsForDaliyActivationEvent);
    add(PrefixOfInterstitialImpressionEvent, thresholdsForInterstitialImpressionEvent);
    add(PrefixOfStageClearEvent, thresholdsForStageClearEvent);
}

}  // namespace VedazEvarav::Analytics
