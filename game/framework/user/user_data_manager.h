#pragma once
// The framework's record of the player's history (user_data.h), kept enciphered under "UserData"
// and written after every change: the launch days, the finished stage attempts, continues and ad
// counts the ad conditions, the ad manager and the attribution milestones read. A settings asset
// (content/settings/UserDataManager.json): {"conversionValueType": "None", "scoreGroups": [...]}.
//
// Not initialised on first use: start-up sets the record store, calls Init, then Login once per
// launch. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/settings_asset.h"
#include "game/framework/user/record_store.h"
#include "game/framework/user/user_data.h"

namespace VedazEvarav::User {

enum class ConversionValueType : std::int32_t { None = -1, Sessions = 0, AdImpressions = 1, Revenue = 2 };

// A name or number of a defined member, letter case ignored; none (with the converter's warning)
// otherwise.
std::optional<ConversionValueType> ParseConversionValueType(std::string_view text);

class UserDataManager final : public engine::SettingsObject<UserDataManager> {
public:
    static constexpr const char* kAssetName = "UserDataManager";
    static constexpr const char* UserDataKey = "UserData";
    static constexpr const char* DateTimeFormat = "yyyyMMddHHmmss";
    static constexpr const char* ConversionValueTypeKey = "conversion_value_type";

    void Read(engine::SettingsReader& r);
    void SetRecordStore(RecordStore store) { store_ = std::move(store); }
    void Init();
    bool IsInitialized() const { return initialized_; }

    // True on the first launch of a calendar day.
    bool Login();
    // A negative delta is refused with an error in the log and changes nothing.
    std::int32_t IncrementGamePlayCount(bool isSuccess, std::int32_t delta);
    void IncrementContinueCount(std::int32_t delta);
    std::int32_t IncrementInterstitialCount();
    std::int32_t IncrementRewardCount();

    std::int32_t GetTotalGames() const { return data_.TotalGames; }
    std::int32_t GetTotalClearedGames() const { return data_.TotalClearedGames; }
    std::int32_t GetTotalLoginDays() const { return data_.TotalLoginDays; }
    std::int32_t GetContinuousLoginDays() const { return data_.ContinuousLoginDays; }
    std::int32_t GetBestScore() const { return data_.BestScore; }
    std::int32_t GetTotalScore() const { return data_.TotalScore; }
    std::int32_t GetTotalContinues() const { return data_.TotalContinues; }
    std::int32_t GetCurrentGames() const { return currentGames_; }
    // Seconds from the first launch to now (local time).
    double GetTimeSpanFromInstall() const;
    ConversionValueType GetConversionValueType() const { return conversionValueType_; }
    // After a successful A/B-test fetch: the remote "conversion_value_type" (Algorithms of the
    // settings: a value that does not convert keeps the current type).
    void ApplyRemoteConversionValueType(std::string_view text);

    const UserData& Data() const { return data_; }
    void SaveData();

    std::vector<std::int32_t> scoreGroups{10, 20, 30, 40, 50};

private:
    static engine::LocalDateTime Now();

    bool initialized_ = false;
    ConversionValueType conversionValueType_ = ConversionValueType::None;
    std::int32_t currentGames_ = 0;
    UserData data_;
    RecordStore store_;
};

}  // namespace VedazEvarav::User
