#pragma once
// The rating dialog's manager: whether the dialog may show again (never once rated; 12 hours after
// a postponement, a year after a refusal, in local wall-clock time), the dialog itself, and what an
// answer does: four or five stars open the game's store page, one to three a feedback mail, both
// through the engine's URL opener. The answer is kept enciphered under "RateData".
//
// A settings asset (content/settings/RateManager.json), joined to the run with Connect (the scene
// the dialog is built in). Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/store/rate_data.h"
#include "game/kit/engine_time_span.h"

namespace engine {
class Scene;
}

namespace VedazEvarav::Store {

class RateDialog;

class RateManager final : public engine::SettingsObject<RateManager>, public engine::IInitializable {
public:
    static constexpr const char* kAssetName = "RateManager";
    static constexpr const char* RateDataKey = "RateData";
    static constexpr const char* kProductName = "Wattway";

    RateManager();
    ~RateManager() override;
    void Read(engine::SettingsReader& r);
    // Loads the record once and fills in the feedback address.
    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    void Connect(engine::Scene& scene);
    void Disconnect();

    // True when the dialog is now shown.
    bool ShowRateDialog();
    void Rate(std::int32_t score);
    void Postpone();
    void OpenReviewPage();
    void OpenMailer(const std::string& subject, const std::string& body);
    void ResetData();

    const RateData& Data() const { return data_; }
    std::int32_t RateScore() const { return data_.RateScore; }
    std::int32_t CountToShow() const { return data_.CountToShow; }
    RateDialog* LiveDialog() const { return dialog_.Get(); }
    const std::string& EmailAdress() const { return emailAdress_; }
    // The store page of this app.
    std::string ReviewPageUrl() const;
    // The feedback mail's link (RFC 6068), subject and body percent-encoded.
    std::string MailUrl(const std::string& subject, const std::string& body) const;
    bool IsAfterFromRateAction(const EngineTimeSpan& interval) const;

private:
    void SetState(RateState state, std::int32_t score);
    void Save();

    // Settings.
    std::string titleLabelText_;  // empty: the dialog's own localised title
    EngineTimeSpan intervalOnPostponed_{TimeUnit::Hours, 12};
    EngineTimeSpan intervalOnRefused_{TimeUnit::Days, 365};
    std::int32_t appStoreId_ = 0;
    std::string emailAdressPattern_ = "feedback+{0}@wattway.example";
    std::string reviewPagePattern_ = "market://details?id={0}";

    bool initialized_ = false;
    RateData data_;
    std::string emailAdress_;
    engine::Scene* scene_ = nullptr;
    engine::Handle<RateDialog> dialog_;
};

}  // namespace VedazEvarav::Store
