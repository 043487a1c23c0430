/*
 * Drives a consent flow as a chain of callbacks. Connect builds the checkers and a flow token;
 * Init picks a checker, asks the player first if the stored record requires it, then
 * ActivateManagers starts adverts through ActivateAdManager and, once per connection, analytics
 * and the fetch. The flow ends in HideAll, which sets finished_. Delayed callbacks hold a weak
 * copy of flow_, so replacing or dropping that token in Reset or Disconnect silences them. Answers
 * are kept in an encrypted record, loaded on first use and cached in consent_.
 */
#include "game/framework/consent/consent_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/url_opener.h"
#include "game/kit/routine_extensions.h"
#include "game/kit/time_span_setting.h"
#include "game/persistence/encrypted_prefs.h"

namespace VedazEvarav::Consent {
namespace {

using IOUtility::EncryptedPrefs;

// Hosts the flow's waits; lives as long as the connection.
class ConsentHost final : public engine::Component {};

}  // namespace

ConsentManager::ConsentManager() = default;
ConsentManager::~ConsentManager() = default;

void ConsentManager::Read(engine::SettingsReader& r) {
    r.Field("privacyPolicyURL", privacyPolicyURL_);
    // Seeded with the current span, so that value is what goes back into timeoutSpan_ if the field
    // leaves the wrapper untouched.
    TimeSpanSetting timeout{timeoutSpan_};
    r.Field("timeoutSpan", timeout);
    timeoutSpan_ = timeout.span;
    r.Field("isSensitiveRegionForDebug", isSensitiveRegionForDebug_);
    r.Field("networkPublisherId", networkPublisherId_);
    r.ReportUnknownFields();
}

// --- connection ------------------------------------------------------------------------------------

void ConsentManager::Connect(engine::Scene& scene, ConsentServices services) {
    // Connecting twice is allowed: the previous connection's dialog, host and checkers go before
    // new ones are made.
    Disconnect();
    scene_ = &scene;
    services_ = std::move(services);
    // The checker works on services_.sdk, not on services_ itself, so the start function is copied
    // into the port unless the caller gave the port its own.
    if (!services_.sdk.initAdMediation) services_.sdk.initAdMediation = services_.initAdMediation;
    engine::GameObject& hostObject = scene.CreateObject("ConsentManager");
    engine::SceneLoader::Of(scene).DontDestroyOnLoad(hostObject);
    host_ = engine::Handle<engine::Component>(&hostObject.AddComponent<ConsentHost>());
    // Construction order matters: the network checker takes a reference to networkObject_, and the
    // mediation and waterfall checkers take one to the network checker.
    networkObject_ = std::make_unique<NetworkConsentObject>(services_.networkPlugin);
    legacyChecker_ = std::make_unique<LegacyWaterfallConsentChecker>();
    networkChecker_ = std::make_unique<NetworkConsentChecker>(*networkObject_, networkPublisherId_);
    mediationChecker_ = std::make_unique<MediationSdkConsentChecker>(services_.sdk, *networkChecker_);
    waterfallChecker_ = std::make_unique<WaterfallConsentChecker>(*networkChecker_);
    consentChecker_ = nullptr;
    consent_.reset();
    // Disconnect leaves these flags as they were, so AdsStarted or TimedOut can still be read
    // after it; a new connection is where they return to false.
    isInitializing_ = finished_ = managersActivated_ = adsStarted_ = timedOut_ = false;
    trackingAllowed_.reset();
    flow_ = std::make_shared<int>(0);
}

// The flow token goes first, so nothing set off by destroying the dialog or the host can run a
// guarded callback. The checkers are then released in the reverse of their construction order,
// because the later ones refer to the earlier ones. Without a scene there is nothing to undo and
// the call returns.
void ConsentManager::Disconnect() {
    if (!scene_) return;
    flow_.reset();
    if (ConsentDialog* dialog = dialog_.Get()) scene_->DestroyImmediate(dialog->GetGameObject());
    dialog_ = {};
    if (engine::Component* host = host_.Get()) scene_->DestroyImmediate(host->GetGameObject());
    host_ = {};
    consentChecker_ = nullptr;
    waterfallChecker_.reset();
    mediationChecker_.reset();
    networkChecker_.reset();
    legacyChecker_.reset();
    networkObject_.reset();
    services_ = {};
    scene_ = nullptr;
}

// Wraps an action so that it runs only while the flow_ token of this moment exists. The weak copy
// does not keep the token alive; a wrapper made when flow_ is empty does nothing when called.
std::function<void()> ConsentManager::Guard(std::function<void()> action) {
    return [alive = std::weak_ptr<int>(flow_), action = std::move(action)] {
        if (alive.lock()) action();
    };
}

// --- the record ------------------------------------------------------------------------------------

ConsentData& ConsentManager::Consent() const {
    // A missing record gives a default one, which is only cached here and not written. consent_ is
    // mutable so that const readers such as IsDecided can trigger the load.
    if (!consent_) consent_ = EncryptedPrefs::LoadEncryptedObject<ConsentData>(ConsentKey).value_or(ConsentData{});
    return *consent_;
}

void ConsentManager::SaveConsent() { EncryptedPrefs::SaveEncryptedObject(ConsentKey, Consent()); }

// Both levels must be settled: the stored record, and the chosen checker if there is one. Before
// Init has picked a checker, or when none is used, the record alone decides.
bool ConsentManager::IsDecided() const {
    if (!Consent().IsDecided()) return false;
    return !consentChecker_ || !consentChecker_->ShouldShowIndicator();
}

// Worked out once and then stored, so a later change of region or of the debug switch has no
// effect until ResetConsentData clears the record. With no region function, a non-development
// build stores False.
bool ConsentManager::IsSensitiveRegionForBrisk() {
    ConsentData& data = Consent();
    if (data.IsSensitiveRegionForBrisk != Ternary::Undefined) return data.IsSensitiveRegionForBrisk == Ternary::True;
    bool sensitive = false;
    if (services_.developmentBuild) {
        sensitive = isSensitiveRegionForDebug_;
    } else {
        sensitive = services_.region && IsPrivacySensitiveRegion(services_.region());
    }
    data.IsSensitiveRegionForBrisk = sensitive ? Ternary::True : Ternary::False;
    SaveConsent();
    return sensitive;
}

void ConsentManager::SetConsentToBrisk(Ternary state) {
    Consent().ConsentToBrisk = state;
    SaveConsent();
    if (state == Ternary::Undefined) {
        engine::Log::Error("Consent.ConsentToBrisk must not be Ternary.Undefined.");
        HideAll();
    }
}

// managersActivated_ and adsStarted_ are deliberately not cleared: the new flow asks again and
// goes through the ad manager step, but ActivateManagers then stops before analytics and the
// fetch. Before Connect, the stored answers are still erased and Init returns at once.
void ConsentManager::Reset() {
    ResetConsentData();
    // A flow that was running is dropped with its dialog; the next Init starts afresh.
    flow_ = std::make_shared<int>(0);
    if (ConsentDialog* dialog = dialog_.Get(); dialog && scene_) scene_->DestroyImmediate(dialog->GetGameObject());
    dialog_ = {};
    isInitializing_ = finished_ = timedOut_ = false;
    Init();
}

void ConsentManager::ResetConsentData() {
    EncryptedPrefs::DeleteEncryptedKey(ConsentKey);
    EncryptedPrefs::Save();
    // The checkers exist only between Connect and Disconnect, hence the null test. Dropping
    // consent_ at the end makes the next Consent() go back to the store, instead of serving the
    // erased answers from memory.
    for (ConsentChecker* checker : std::initializer_list<ConsentChecker*>{legacyChecker_.get(), mediationChecker_.get(), waterfallChecker_.get(),
                                                                          networkChecker_.get()}) {
        if (checker) checker->Reset();
    }
    consent_.reset();
}

// --- the flow ----------------------------------------------------------------------------------------

ConsentDialog& ConsentManager::Dialog() {
    // The same dialog serves question, backdrop and spinner. A new one is made only after the old
    // one was destroyed or HideAll let go of its handle; scene_ must be set by then.
    if (ConsentDialog* live = dialog_.Get()) return *live;
    ConsentDialog& made = ConsentDialog::Create(*scene_);
    dialog_ = engine::Handle<ConsentDialog>(&made);
    return made;
}

// Leaves consentChecker_ null when there is no ad manager, when interstitials are dummies or when
// the mediation type is unlisted; ActivateAdManager then waits for no answer. A sensitive player
// without a stored answer gets the dialog, and the flow stays in the initializing state until it
// is accepted. The time-out does not limit that wait, since it is only armed later, in
// ActivateAdManager.
void ConsentManager::Init() {
    if (!scene_ || finished_ || isInitializing_) return;
    isInitializing_ = true;
    consentChecker_ = nullptr;
    if (services_.hasAdManager && !services_.usesDummyInterstitials) {
        switch (services_.mediationType) {
            case Ads::AdMediationType::LegacyWaterfall: consentChecker_ = legacyChecker_.get(); break;
            case Ads::AdMediationType::MediationSdk: consentChecker_ = mediationChecker_.get(); break;
            case Ads::AdMediationType::Waterfall: consentChecker_ = waterfallChecker_.get(); break;
            case Ads::AdMediationType::NetworkOpenBidding: consentChecker_ = networkChecker_.get(); break;
            default: break;
        }
    }
    if (IsSensitiveRegionForBrisk() && Consent().ConsentToBrisk == Ternary::Undefined) {
        ShowDialogForConsentToBrisk([this] {
            ConsentDialog& dialog = Dialog();
            dialog.HideDialog(0);
            dialog.ShowIndicator();
            ActivateManagers();
        });
        return;
    }
    if (consentChecker_ && consentChecker_->ShouldShowIndicator()) {
        ConsentDialog& dialog = Dialog();
        dialog.ShowBackgrond(0);
        dialog.HideDialog(0);
        dialog.ShowIndicator();
    }
    ActivateManagers();
}

void ConsentManager::ShowDialogForConsentToBrisk(std::function<void()> accepted) {
    ConsentDialog& dialog = Dialog();
    const std::string url = privacyPolicyURL_;
    dialog.onPrivacyPolicy = [url] { engine::UrlOpener::Installed().Open(url); };
    // Guarded because the player may press the button long after this call. The answer is stored
    // before accepted runs, so the steps that follow already read ConsentToBrisk as True.
    dialog.onAccept = Guard([this, accepted = std::move(accepted)] {
        SetConsentToBrisk(Ternary::True);
        if (accepted) accepted();
    });
    dialog.ShowBackgrond(0);
    dialog.ShowDialog(0);
}

void ConsentManager::ActivateManagers() {
    ActivateAdManager(Guard([this] { HideAll(); }));
    // Analytics and the fetch start once a run: after a reset they already run, and tracking can
    // only have become allowed since.
    if (managersActivated_) return;
    managersActivated_ = true;
    // Init lets a sensitive player through only with a settled answer, so this is false only for
    // one whose stored answer is not True. Analytics is still activated then, with false passed to
    // it, but the fetch is skipped.
    const bool allowed = IsSensitiveRegionForBrisk() ? Consent().ConsentToBrisk == Ternary::True : true;
    trackingAllowed_ = allowed;
    if (services_.activateAnalytics) services_.activateAnalytics(allowed);
    if (allowed && services_.fetchForABTest) services_.fetchForABTest();
}

// done comes last because in this flow it is HideAll: the screen stays covered until both start
// functions have returned.
void ConsentManager::StartAds(const std::function<void()>& done) {
    if (services_.initAdMediation) services_.initAdMediation();
    if (services_.initAdUnits) services_.initAdUnits();
    adsStarted_ = true;
    done();
}

// done can run twice: at the time-out, and again when a late answer starts adverts. HideAll copes
// with this, as the second call finds no dialog and sets the same flags again.
void ConsentManager::ActivateAdManager(std::function<void()> done) {
    if (!services_.hasAdManager) {
        done();
        return;
    }
    if (!consentChecker_) {
        StartAds(done);
        return;
    }
    // The checker's answer, or the time-out: whichever comes first ends the wait. A late answer
    // still starts adverts it allows without asking, since the SDK has then started.
    auto answered = std::make_shared<bool>(false);
    // A zero or negative span arms no timer, and then only the checker's answer ends the wait.
    // With the default of 10 seconds, an answer after 4 sets answered and the timer does nothing
    // at 10. An Unknown answer counts too, so a player reading the dialog is not cut off.
    if (engine::Component* host = host_.Get(); host && timeoutSpan_.ToTotalSeconds() > 0) {
        RoutineExtensions::DoAfterSeconds(*host, static_cast<float>(timeoutSpan_.ToTotalSeconds()), Guard([this, answered, done] {
            if (*answered) return;
            timedOut_ = true;
            engine::Log::Warning("ConsentManager: no consent answer within " + timeoutSpan_.ToString() + "; going on undecided");
            done();
        }));
    }
    // Guard only wraps actions without arguments, so this callback, which takes a status, makes
    // the same token test itself.
    auto alive = std::weak_ptr<int>(flow_);
    consentChecker_->Init(timeoutSpan_, [this, alive, answered, done](ConsentChecker::Status status) {
        if (!alive.lock()) return;
        *answered = true;
        switch (status) {
            case ConsentChecker::Status::Insensitive:
            case ConsentChecker::Status::Consented:
            // A denial starts adverts just as consent does; only Failed keeps them off.
            case ConsentChecker::Status::Denied: StartAds(done); break;
            case ConsentChecker::Status::Failed:
                engine::Log::Warning("ConsentManager: the consent check failed; adverts stay off for this run");
                done();
                break;
            case ConsentChecker::Status::Unknown:
                // A player who already accepted is not asked a second time: the stored answer is
                // passed on to the checker. After a time-out the dialog is not raised, because the
                // flow has already finished and uncovered the screen.
                if (Consent().ConsentToBrisk == Ternary::True) {
                    consentChecker_->SetConsentedAll();
                    StartAds(done);
                } else if (!timedOut_) {
                    ShowDialogForConsentToBrisk([this, done] {
                        consentChecker_->SetConsentedAll();
                        StartAds(done);
                    });
                }
                break;
        }
    });
}

// The common end of the flow, with or without adverts. finished_ turns away further Init calls
// until Reset or a new Connect.
void ConsentManager::HideAll() {
    if (ConsentDialog* dialog = dialog_.Get()) {
        dialog->HideIndicator();
        dialog->HideBackground(0, true);
    }
    dialog_ = {};
    isInitializing_ = false;
    finished_ = true;
}

}  // namespace VedazEvarav::Consent
