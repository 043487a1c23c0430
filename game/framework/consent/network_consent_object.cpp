/*
 * Matches a plugin's text answers to the callbacks waiting for them. Each call stores its callback
 * in the slot of its operation and hands over to the plugin; OnRecievePluginCallback later splits
 * the text, picks the slot by operation name and calls it with the parsed status. The plugin class
 * at the end queues its answers for a later update.
 */
#include "game/framework/consent/network_consent_object.h"

#include <utility>

#include "engine/core/log.h"
#include "game/kit/main_thread_action_container.h"

namespace VedazEvarav::Consent {

// The callback is stored before the plugin is called, because without a plugin the failure is
// delivered inside this very call. There is one slot per operation, so a second CheckConsent
// before the answer replaces the first callback.
void NetworkConsentObject::CheckConsent(const std::string& publisherId, Callback done) {
    onCheckConsent_ = std::move(done);
    if (plugin_) plugin_->CheckConsent(*this, publisherId);
    else OnRecievePluginCallback("CheckConsent:FAILED");
}

void NetworkConsentObject::SetConsent(bool consent, Callback done) {
    onSetConsent_ = std::move(done);
    if (plugin_) plugin_->SetConsent(*this, consent);
    else OnRecievePluginCallback("SetConsent:FAILED");
}

void NetworkConsentObject::GetConsent(Callback done) {
    onGetConsent_ = std::move(done);
    if (plugin_) plugin_->GetConsent(*this);
    else OnRecievePluginCallback("GetConsent:FAILED");
}

PluginStatus NetworkConsentObject::ParseStatus(std::string_view state) {
    if (state == "INSENSITIVE") return PluginStatus::Insensitive;
    if (state == "UNKNOWN") return PluginStatus::Unknown;
    if (state == "PERSONALIZED") return PluginStatus::Personalized;
    if (state == "NON_PERSONALIZED") return PluginStatus::NonPersonalized;
    return PluginStatus::Failed;
}

void NetworkConsentObject::OnRecievePluginCallback(std::string_view message) {
    const std::size_t colon = message.find(':');
    const std::string_view operation = message.substr(0, colon);
    // For "CheckConsent:PERSONALIZED" the colon is at 12, so the operation is the first 12
    // characters and the state starts at 13. Without a colon, npos + 1 would wrap to 0 and parse
    // the whole text as a state, hence the separate case.
    const PluginStatus status = colon == std::string_view::npos ? PluginStatus::Failed : ParseStatus(message.substr(colon + 1));
    Callback* pending = operation == "CheckConsent" ? &onCheckConsent_
                        : operation == "SetConsent" ? &onSetConsent_
                        : operation == "GetConsent" ? &onGetConsent_
                                                    : nullptr;
    if (!pending) {
        engine::Log::Error("OnRecievePluginCallback: Error: Invalid callback");
        return;
    }
    // Taken out first: the callback may start the next call of the same kind.
    Callback done = std::exchange(*pending, {});
    if (done) done(status);
}

void NetworkConsentPluginStandIn::Answer(NetworkConsentObject& object, std::string message) {
    MainThreadActionContainer::Instance();  // the active scene's queue, made on first use
    // The object may be gone when the queue runs, so its token is tested before the reference is
    // used.
    MainThreadActionContainer::AddActionOnUpdate([&object, alive = object.Alive(), message = std::move(message)] {
        if (alive.lock()) object.OnRecievePluginCallback(message);
    });
}

void NetworkConsentPluginStandIn::CheckConsent(NetworkConsentObject& object, const std::string&) { Answer(object, "CheckConsent:" + state_); }

void NetworkConsentPluginStandIn::SetConsent(NetworkConsentObject& object, bool consent) {
    // The state changes at once although the answer comes later. A GetConsent queued earlier still
    // reports the old state, since its text was built when it was called.
    state_ = consent ? "PERSONALIZED" : "NON_PERSONALIZED";
    Answer(object, "SetConsent:" + state_);
}

void NetworkConsentPluginStandIn::GetConsent(NetworkConsentObject& object) { Answer(object, "GetConsent:" + state_); }

}  // namespace VedazEvarav::Consent
