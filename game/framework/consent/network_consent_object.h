#pragma once
// The app's native consent plugin of the ad network and the object it answers through. The plugin
// has three calls, "CheckConsent" (the publisher id), "SetConsent" (a bool) and "GetConsent", and
// answers each later with a text "Operation:STATE"; the object routes the answer to the call's
// pending callback. No such plugin exists on this machine: NetworkConsentPluginStandIn answers as
// one would, on a later frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VedazEvarav::Consent {

enum class PluginStatus { Unknown = 0, Personalized = 1, NonPersonalized = 2, Insensitive = 3, Failed = 4 };

class NetworkConsentObject;

class NetworkConsentPlugin {
public:
    virtual ~NetworkConsentPlugin() = default;
    // Each answers later through `object.OnRecievePluginCallback`.
    virtual void CheckConsent(NetworkConsentObject& object, const std::string& publisherId) = 0;
    virtual void SetConsent(NetworkConsentObject& object, bool consent) = 0;
    virtual void GetConsent(NetworkConsentObject& object) = 0;
};

class NetworkConsentObject {
public:
    using Callback = std::function<void(PluginStatus)>;
    // Without a plugin every call fails at once.
    explicit NetworkConsentObject(NetworkConsentPlugin* plugin) : plugin_(plugin) {}

    void CheckConsent(const std::string& publisherId, Callback done);
    void SetConsent(bool consent, Callback done);
    void GetConsent(Callback done);

    // The plugin's answer "Operation:STATE". A text without the colon is that operation's failure;
    // an unknown operation is logged and answers nobody.
    void OnRecievePluginCallback(std::string_view message);
    // "INSENSITIVE", "UNKNOWN", "PERSONALIZED", "NON_PERSONALIZED"; anything else is Failed.
    static PluginStatus ParseStatus(std::string_view state);
    // Expires when the object goes: a later answer then reaches nobody.
    std::weak_ptr<int> Alive() const { return alive_; }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    NetworkConsentPlugin* plugin_;
    Callback onCheckConsent_, onSetConsent_, onGetConsent_;
};

// Answers on the next frame, through the main-thread queue: CheckConsent and GetConsent with
// `state` ("PERSONALIZED" once SetConsent(true) was called), SetConsent with the state it sets.
class NetworkConsentPluginStandIn final : public NetworkConsentPlugin {
public:
    explicit NetworkConsentPluginStandIn(std::string state = "INSENSITIVE") : state_(std::move(state)) {}
    void CheckConsent(NetworkConsentObject& object, const std::string& publisherId) override;
    void SetConsent(NetworkConsentObject& object, bool consent) override;
    void GetConsent(NetworkConsentObject& object) override;
    const std::string& State() const { return state_; }

private:
    void Answer(NetworkConsentObject& object, std::string message);
    std::string state_;
};

}  // namespace VedazEvarav::Consent
