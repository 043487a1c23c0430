#pragma once
// The attribution service's one-time milestones (the first seven days of use, interstitials seen,
// stages cleared) and the table that maps each milestone id, and each analytics event the
// attribution adapter forwards, to the service's event token. A milestone is sent at most once
// per installation: the ids sent are kept in an enciphered log that survives restarts, and a
// milestone waiting for the attribution start is marked pending, so a second check (a resume)
// meanwhile does not send it again.
//
// A settings asset (content/settings/AttributionEventManager.json):
//   {"attributionEvents": [{"id": "daily_activation_001", "token": "da001"}, ...]}
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/settings_asset.h"
#include "game/kit/game_event.h"

namespace VedazEvarav::Analytics {

struct AttributionEvent {
    std::string id;
    std::string token;
    bool isSent = false;
    void Read(engine::SettingsReader& r);
};

struct AttributionEventLogData {
    std::vector<std::string> SentEventIds;
};

// Where the sent-event log is kept. The default keeps it as an enciphered preference; tests give
// one of their own.
struct AttributionLogStorage {
    std::function<std::optional<std::string>()> load;
    std::function<void(const std::string& json)> save;
    std::function<void()> erase;
    // A log that cannot be read is handed here (to be moved aside) before a new one starts.
    std::function<void(const std::string& why)> moveAside;
};

// Not initialised on first use: start-up calls Init once the log storage and the install time are set.
class AttributionEventManager final : public engine::SettingsObject<AttributionEventManager> {
public:
    static constexpr const char* kAssetName = "AttributionEventManager";
    static constexpr const char* PrefixOfDaliyActivationEvent = "daily_activation";
    static constexpr const char* PrefixOfInterstitialImpressionEvent = "interstitial_impression";
    static constexpr const char* PrefixOfStageClearEvent = "stage_clear";
    static constexpr const char* AttributionEventLogDataKey = "AdjustEventLog";
    static const std::vector<int> thresholdsForDaliyActivationEvent;
    static const std::vector<int> thresholdsForInterstitialImpressionEvent;
    static const std::vector<int> thresholdsForStageClearEvent;

    AttributionEventManager();
    ~AttributionEventManager();
    void Read(engine::SettingsReader& r);
    // Loads the log, checks the daily milestone and listens for resumes; once.
    void Init();
    bool IsInitialized() const { return initialized_; }

    // "{prefix}_{number:000}".
    static std::string CreateId(std::string_view prefix, int number);

    // Where the log lives and how long the player has had the game (seconds since the first
    // launch, local time); set before Init. Without the second no daily milestone is sent.
    void SetLogStorage(AttributionLogStorage storage) { storage_ = std::move(storage); }
    void SetTimeSinceInstall(std::function<double()> secondsSinceInstall) { secondsSinceInstall_ = std::move(secondsSinceInstall); }

    void CheckDailyActivationEvent();
    // Called after every counted clear with the lifetime cleared-games count.
    void CheckStageClearEvent(int clearedStageCount);
    // Called for every interstitial impression with its lifetime count.
    void CheckInterstitialImpressionEvent(int impressionCount);

    std::vector<std::string> GetIds() const;
    // The token of the first row with that id; none, with an error, when the table has none.
    std::optional<std::string> GetToken(std::string_view id) const;
    void SaveData();
    void ResetData();
    // Settings check: every row has an id and a token, and no id or token occurs twice.
    bool ValidateAttributionEvents() const;
    // Adds a row without a token for every milestone id the table lacks.
    void SetDefaultAttributionEvents();

    std::vector<AttributionEvent> attributionEvents;
    const AttributionEventLogData& Data() const { return data_; }
    // Milestones waiting for the attribution start.
    std::size_t PendingCount() const { return pendingRows_.size(); }

private:
    void SendMilestone(const std::string& id);
    void LoadData();

    bool initialized_ = false;
    AttributionEventLogData data_;
    std::set<std::size_t> pendingRows_;  // table rows waiting for the attribution start
    AttributionLogStorage storage_;
    std::function<double()> secondsSinceInstall_;
    QuillonUtilities::ListenerId resumeListener_ = 0;
    QuillonUtilities::ListenerId quitListener_ = 0;
};

}  // namespace VedazEvarav::Analytics
