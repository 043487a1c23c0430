/*
 * Wires the whole game in one pass, in an order where each step relies on those before it. Stage
 * data is loaded first, then a shared services object is filled in, the store, adverts and consent
 * are connected, and the boot comes last. A failure in the stage data, the store or the adverts
 * fills the error and returns null before the boot. The connections end up in the returned object,
 * which takes them down again.
 */
#include "game/root/game_root.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/state_report.h"
#include "game/ads/ads_setup.h"
#include "game/ads/consent_setup.h"
#include "game/economy/skin_data_service.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_boot.h"
#include "game/flow/my_analytics_manager.h"
#include "game/flow/remote_config_values.h"
#include "game/framework/store/purchase_manager.h"
#include "game/framework/store/rate_manager.h"
#include "game/framework/remoteconfig/remote_config_manager.h"
#include "game/framework/store/store_setup.h"
#include "game/framework/user/stage_score_manager.h"
#include "game/ads/my_ad_manager.h"
#include "game/modes/mode_screens.h"
#include "game/power/drag_input_setup.h"
#include "game/root/stage_setup.h"
#include "game/screens/panels/game_screens.h"
#include "game/services/challenge_mode.h"
#include "game/templates/template_list.h"

namespace {

// The flow's rating slot opens the framework's rating dialog, but never over a challenge, whose
// countdown would run on under it.
class RateManagerDialog final : public flow::IRatingDialog {
public:
    explicit RateManagerDialog(std::weak_ptr<flow::IChallengeMode> challenge) : challenge_(std::move(challenge)) {}
    void ShowRateDialog() override {
        // The challenge is held weakly, so this dialog does not keep it alive. Once it is gone,
        // the rating dialog opens as usual.
        if (auto challenge = challenge_.lock(); challenge && challenge->IsChallengeMode()) return;
        VedazEvarav::Store::RateManager::Instance().ShowRateDialog();
    }

private:
    std::weak_ptr<flow::IChallengeMode> challenge_;
};

}  // namespace

GameRoot::GameRoot(std::unique_ptr<VedazEvarav::Store::StoreConnection> store, std::unique_ptr<AdsConnection> ads,
                   std::unique_ptr<ConsentConnection> consent)
    : store_(std::move(store)), ads_(std::move(ads)), consent_(std::move(consent)) {}

GameRoot::~GameRoot() {
    // The rate manager is a singleton that was connected to this run's scene, so it has to let go
    // of it here. The three connections then end in the reverse of the order they were made.
    VedazEvarav::Store::RateManager::Instance().Disconnect();
    consent_.reset();
    ads_.reset();
    store_.reset();
}

std::unique_ptr<GameRoot> ComposeGame(engine::Scene& scene, const GameRootOptions& options, GameRootError& error) {
    error = {};
    // The stage files are checked before the game boots: bad data stops the run here.
    auto catalog = RegisterAllTemplates(scene);
    StageLoadResult stages = LoadStageFiles(*catalog);
    if (!stages.Ok()) {
        error = {GameRootError::Kind::BadData, "invalid stage data in " + StageFolder().string() + ":\n" + stages.ErrorText()};
        return nullptr;
    }
    auto services = std::make_shared<FlowServices>();
    services->skinData = std::make_shared<SkinDataService>();
    // The run connects the remote configuration before the game; the consent flow starts its
    // A/B-test fetch once the player's choice allows it.
    services->remoteConfig = std::make_shared<RemoteConfigManagerValues>(VedazEvarav::RemoteConfig::RemoteConfigManager::Instance());
    // The game's events go through the run's analytics hub; the singleton outlives the run.
    services->analytics = std::shared_ptr<flow::IGameAnalytics>(&MyAnalyticsManager::Instance(), [](flow::IGameAnalytics*) {});
    // The empty deleter keeps the shared pointer from destroying an object it does not own.
    services->stageScores = std::shared_ptr<flow::IStageScoreManager>(&VedazEvarav::User::StageScoreManager::Default(), [](flow::IStageScoreManager*) {});
    StageGeneratorSetup stageSetup;
    // Copied out before the next line moves the content away, because the modes need the list
    // further down.
    const std::vector<std::shared_ptr<const ChallengeDefinition>> challenges = stages.content->challenges;
    stageSetup.content = std::make_shared<const StageContent>(std::move(*stages.content));
    // Must run before the set-up is moved into the stage generator below.
    UseChallengeStages(stageSetup);
    stageSetup.catalog = catalog;
    // Both skin templates are passed as functions, so the current skin is looked up when one is
    // called and not fixed at this point.
    stageSetup.backgroundSkinTemplate = [] { return CurrentSkinTemplate(SkinGroup::Background); };
    stageSetup.phoneSkinTemplate = [] { return CurrentSkinTemplate(SkinGroup::Phone); };
    UseStageGenerator(*services, std::move(stageSetup));
    services->addDragController = [](engine::GameObject& player) { AddDragInput(player.GetScene(), player); };
    std::string storeError;
    std::unique_ptr<VedazEvarav::Store::StoreConnection> store = VedazEvarav::Store::ConnectStore({options.storeSettings}, storeError);
    if (!store) {
        error = {GameRootError::Kind::BadStore, storeError};
        return nullptr;
    }
    // The report section is given the store by reference. Moving the owning pointer into the
    // returned object later does not move the store itself, so the reference stays good; the same
    // goes for the adverts and consent.
    VedazEvarav::Store::AddStoreStateSection(options.report, *store);
    VedazEvarav::Store::RateManager::Instance().Connect(scene);
    std::string adsError;
    AdsOptions adsOptions{options.adsSettings, options.seed, options.region};
    adsOptions.purchases = &VedazEvarav::Store::PurchaseManager::Instance();
    std::unique_ptr<AdsConnection> ads = ConnectAds(scene, options.clock, adsOptions, adsError);
    if (!ads) {
        error = {GameRootError::Kind::BadAds, adsError};
        return nullptr;
    }
    // Comes after the adverts are connected, since their development setting decides whether there
    // is a debug panel.
    UseGameScreens(*services, {.debugPanel = ads->Development()});
    UseModes(*services, challenges);
    // The challenge pointer is read at this moment, so it has to be in place by now: one assigned
    // later would not reach the dialog, which would then open over a challenge.
    services->ratingDialog = std::make_shared<RateManagerDialog>(services->challenge);
    UseAdPolicy(*services, *ads);
    MyAdManager::Instance().SetPauseTargets(MakeModePauseTargets(*services));
    AddAdsStateSection(options.report, *ads);
    // Consent decides, before the game scene boots, what of adverts, analytics and the A/B-test
    // fetch may start.
    std::unique_ptr<ConsentConnection> consent = ConnectConsent(scene, *ads, {options.region, false});
    AddConsentStateSection(options.report, *consent);
    // Called only after the ad policy and the pause targets are set, so whatever consent lets
    // start finds them in place.
    consent->Start();
    AddModeStateSections(options.report);
    AddStageStateSection(options.report);
    AddSkinStateSection(options.report);
    GameBootOptions boot;
    boot.services = services;
    boot.level = options.level;
    boot.report = &options.report;
    // The templates, rate manager, adverts and consent were all handed this scene before the boot,
    // so the objects already in it have to survive.
    boot.keepCurrentObjects = true;
    BootGame(scene, boot);
    return std::make_unique<GameRoot>(std::move(store), std::move(ads), std::move(consent));
}
