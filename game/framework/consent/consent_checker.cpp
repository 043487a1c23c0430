/*
 * Finds out whether consent is needed for a kind of ad mediation, reports a Status through a
 * callback and keeps the answers in the preference store. ShouldShowIndicator decides from the
 * virtual getters, not from the status handed to the callback. The mediation and waterfall
 * checkers pass a consent on to the network checker before storing their own, and hold it by
 * reference, so it must outlive them.
 */
#include "game/framework/consent/consent_checker.h"

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace VedazEvarav::Consent {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Installed(); }

}  // namespace

const char* ToString(ConsentChecker::Status status) {
    switch (status) {
        case ConsentChecker::Status::Insensitive: return "Insensitive";
        case ConsentChecker::Status::Consented: return "Consented";
        case ConsentChecker::Status::Denied: return "Denied";
        case ConsentChecker::Status::Unknown: return "Unknown";
        case ConsentChecker::Status::Failed: return "Failed";
    }
    // Reached by a value outside the enum, such as one cast from an arbitrary integer.
    return "Unknown";
}

// Answers before Init returns. GetConsent is virtual, so a subclass that keeps this Init reports
// its own state.
void ConsentChecker::Init(const EngineTimeSpan&, Inited inited) {
    if (inited) inited(GetConsent());
}

// Sensitivity is weighed first: when it is False the stored consent is not even read. When it is
// True, a stored 2 (Denied) or 3 (Unknown) shows the spinner and 1 (Consented) hides it.
bool ConsentChecker::ShouldShowIndicator() const {
    switch (GetSensitivity()) {
        case Ternary::True: {
            const Status s = GetConsent();
            return s == Status::Denied || s == Status::Unknown;
        }
        case Ternary::Undefined: return true;
        case Ternary::False: return false;
    }
    return true;
}

// --- stored ------------------------------------------------------------------------------------

Ternary StoredConsentChecker::GetSensitivity() const {
    // A missing entry reads as 0 and so becomes Undefined, as does a number other than 1 and -1.
    const std::int32_t v = Store().GetInt(sensitivityKey_, 0);
    return v == 1 ? Ternary::True : v == -1 ? Ternary::False : Ternary::Undefined;
}

ConsentChecker::Status StoredConsentChecker::GetConsent() const {
    const std::int32_t v = Store().GetInt(consentKey_, static_cast<std::int32_t>(Status::Unknown));
    // The range check comes before the cast so that a stray number never becomes a Status without
    // a name: a stored 7 reads as Unknown.
    return v >= 0 && v <= 4 ? static_cast<Status>(v) : Status::Unknown;
}

void StoredConsentChecker::StoreSensitivity(Ternary sensitivity) {
    // The enum's number is the stored form, and GetSensitivity expects 1 and -1 back, so
    // renumbering Ternary would change the meaning of saved entries.
    Store().SetInt(sensitivityKey_, static_cast<std::int32_t>(sensitivity));
    Store().Flush();
}

void StoredConsentChecker::StoreConsent(Status status) {
    Store().SetInt(consentKey_, static_cast<std::int32_t>(status));
    Store().Flush();
}

void StoredConsentChecker::DeleteSensitivity() {
    Store().Delete(sensitivityKey_);
    Store().Flush();
}

void StoredConsentChecker::DeleteConsent() {
    Store().Delete(consentKey_);
    Store().Flush();
}

// --- network -----------------------------------------------------------------------------------

void NetworkConsentChecker::Init(const EngineTimeSpan&, Inited inited) {
    // The callback captures this, so the checker must still exist when the plugin answers.
    // Sensitivity is stored before `inited` runs, so a caller that reads it there sees the new
    // value.
    plugin_.CheckConsent(publisherId_, [this, inited = std::move(inited)](PluginStatus status) {
        Status answer = Status::Failed;
        switch (status) {
            case PluginStatus::Unknown:
                StoreSensitivity(Ternary::True);
                answer = Status::Unknown;
                break;
            case PluginStatus::Personalized:
                StoreSensitivity(Ternary::True);
                answer = Status::Consented;
                break;
            case PluginStatus::NonPersonalized:
                StoreSensitivity(Ternary::True);
                answer = Status::Denied;
                break;
            case PluginStatus::Insensitive:
                StoreSensitivity(Ternary::False);
                answer = Status::Insensitive;
                break;
            // Stores nothing, so a sensitivity saved by an earlier check stays in force.
            case PluginStatus::Failed: answer = Status::Failed; break;
        }
        if (inited) inited(answer);
    });
}

void NetworkConsentChecker::SetConsentForNetwork() {
    plugin_.SetConsent(true, {});
    StoreConsent(Status::Consented);
}

void NetworkConsentChecker::Reset() {
    DeleteSensitivity();
    DeleteConsent();
}

// --- mediation SDK -------------------------------------------------------------------------------

void MediationSdkConsentChecker::Init(const EngineTimeSpan&, Inited inited) {
    // Both functions are needed to get an answer; setHasUserConsent may be empty and is tested
    // where it is used.
    if (!sdk_.whenInitialized || !sdk_.initAdMediation) {
        engine::Log::Error("MediationSdkConsentChecker: no mediation SDK to ask");
        if (inited) inited(Status::Failed);
        return;
    }
    // Registered before the SDK is started, so that a report made during start-up still finds its
    // listener.
    sdk_.whenInitialized([this, inited = std::move(inited)](SdkConsentDialogState state) { OnSdkInitialized(state, inited); });
    sdk_.initAdMediation();
}

void MediationSdkConsentChecker::OnSdkInitialized(SdkConsentDialogState state, const Inited& inited) {
    if (!inited) return;
    switch (state) {
        case SdkConsentDialogState::Unknown: inited(Status::Insensitive); break;
        case SdkConsentDialogState::DoesNotApply:
            StoreSensitivity(Ternary::False);
            inited(Status::Insensitive);
            break;
        case SdkConsentDialogState::Applies:
            StoreSensitivity(Ternary::True);
            // Passes on the answer kept from an earlier session: a stored 1 reports Consented, a
            // missing entry Unknown.
            inited(GetConsent());
            break;
    }
}

// Leaves Consented under two keys, "NetworkConsent" and "MediationSdkConsent", because each
// checker reads its own entry.
void MediationSdkConsentChecker::SetConsentedAll() {
    if (sdk_.setHasUserConsent) sdk_.setHasUserConsent(true);
    network_.SetConsentForNetwork();
    StoreConsent(Status::Consented);
}

// Clears this checker's own entries; those of the network checker stay until its own Reset.
void MediationSdkConsentChecker::Reset() {
    DeleteSensitivity();
    DeleteConsent();
}

// --- waterfall -----------------------------------------------------------------------------------

void WaterfallConsentChecker::Init(const EngineTimeSpan&, Inited) {
    // The waterfall's SDK has no consent answer to wait for; the manager's time-out moves on.
    engine::Log::Warning("WaterfallConsentChecker: no consent answer comes with this mediation type");
}

void WaterfallConsentChecker::SetConsentedAll() {
    network_.SetConsentForNetwork();
    StoreConsent(Status::Consented);
}

}  // namespace VedazEvarav::Consent
