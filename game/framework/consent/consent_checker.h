#pragma once
// Consent checkers: each settles the consent state of one kind of ad mediation and keeps it in two
// plain integer entries of the preference store, "<Name>Sensitivity" (a Ternary) and
// "<Name>Consent" (a Status), saved at once. The base answers "not sensitive" at once.
#include <cstdint>
#include <functional>
#include <string>

#include "game/framework/consent/network_consent_object.h"
#include "game/kit/engine_time_span.h"
#include "game/kit/ternary.h"

namespace VedazEvarav::Consent {

// The mediation SDK's own view of its consent dialog, reported with its start-up.
enum class SdkConsentDialogState : std::int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

// What the mediation checker reaches of the ad-mediation SDK.
struct MediationSdkPort {
    // Calls `reported` once, on the main thread, when the SDK reports its start-up.
    std::function<void(std::function<void(SdkConsentDialogState)> reported)> whenInitialized;
    // Starts the SDK (the ad manager's InitAdMediation).
    std::function<void()> initAdMediation;
    // Tells the SDK that the user has consented.
    std::function<void(bool)> setHasUserConsent;
};

class ConsentChecker {
public:
    enum class Status : std::int32_t { Insensitive = 0, Consented = 1, Denied = 2, Unknown = 3, Failed = 4 };
    using Inited = std::function<void(Status)>;

    virtual ~ConsentChecker() = default;
    // The time-out is the caller's to apply (the consent manager goes on without an answer).
    virtual void Init(const EngineTimeSpan& timeout, Inited inited);
    virtual void SetConsentedAll() {}
    virtual void Reset() {}
    virtual Ternary GetSensitivity() const { return Ternary::False; }
    virtual Status GetConsent() const { return Status::Insensitive; }

    // Sensitive and not yet answered, or not yet known: the spinner stays.
    bool ShouldShowIndicator() const;
    bool IsDecided() const { return !ShouldShowIndicator(); }
};

const char* ToString(ConsentChecker::Status status);

class LegacyWaterfallConsentChecker final : public ConsentChecker {};

// A checker whose answers live in the preference store under "<name>Sensitivity" and "<name>Consent".
class StoredConsentChecker : public ConsentChecker {
public:
    explicit StoredConsentChecker(std::string name) : sensitivityKey_(name + "Sensitivity"), consentKey_(name + "Consent") {}
    Ternary GetSensitivity() const override;
    Status GetConsent() const override;
    const std::string& SensitivityKey() const { return sensitivityKey_; }
    const std::string& ConsentKey() const { return consentKey_; }

protected:
    void StoreSensitivity(Ternary sensitivity);
    void StoreConsent(Status status);
    void DeleteSensitivity();
    void DeleteConsent();

private:
    std::string sensitivityKey_, consentKey_;
};

// The ad network's own consent plugin.
class NetworkConsentChecker final : public StoredConsentChecker {
public:
    NetworkConsentChecker(NetworkConsentObject& plugin, std::string publisherId)
        : StoredConsentChecker("Network"), plugin_(plugin), publisherId_(std::move(publisherId)) {}
    void Init(const EngineTimeSpan& timeout, Inited inited) override;
    void SetConsentedAll() override { SetConsentForNetwork(); }
    void Reset() override;
    // Consent true to the plugin, and Consented stored.
    void SetConsentForNetwork();

private:
    NetworkConsentObject& plugin_;
    std::string publisherId_;
};

// The mediation SDK: its start-up reports whether its consent dialog applies.
class MediationSdkConsentChecker final : public StoredConsentChecker {
public:
    MediationSdkConsentChecker(MediationSdkPort sdk, NetworkConsentChecker& network)
        : StoredConsentChecker("MediationSdk"), sdk_(std::move(sdk)), network_(network) {}
    void Init(const EngineTimeSpan& timeout, Inited inited) override;
    void SetConsentedAll() override;
    void Reset() override;

private:
    void OnSdkInitialized(SdkConsentDialogState state, const Inited& inited);
    MediationSdkPort sdk_;
    NetworkConsentChecker& network_;
};

// The waterfall: never sensitive by itself; its Init has no answer of its own.
class WaterfallConsentChecker final : public StoredConsentChecker {
public:
    explicit WaterfallConsentChecker(NetworkConsentChecker& network) : StoredConsentChecker("Waterfall"), network_(network) {}
    void Init(const EngineTimeSpan& timeout, Inited inited) override;
    void SetConsentedAll() override;
    void Reset() override { DeleteConsent(); }
    Ternary GetSensitivity() const override { return Ternary::False; }

private:
    NetworkConsentChecker& network_;
};

}  // namespace VedazEvarav::Consent
