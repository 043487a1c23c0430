#pragma once
// The single access point to remotely configured values. It wraps the remote configuration service
// and adds fetching with a cache expiry and a hard deadline that always reports one result, the
// once-per-run A/B-test fetch that start-up waits for, typed reads that fall back to the caller's
// default, and bindings into scene components.
//
// Everything is called on the main thread, and every result (fetch, activation, the A/B-test event
// and its listeners) is delivered on the main thread on a later frame, never inside the call. The
// deadline runs on the run's wall clock: headless, that clock is virtual, so a silent server times
// out on the same frame on every machine.
//
// The manager is a settings asset (content/settings/RemoteConfigManager.json):
//   {"cacheExpiration": {"unit": "Hours", "value": 12}, "timeout": {"unit": "Seconds", "value": 30},
//    "isABTesting": true, "usesInGoogleSensitiveRegion": true}
// and joins the run through Connect (see remote_config_setup.h for the app's way in).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "game/framework/remoteconfig/cloud_services.h"
#include "game/framework/remoteconfig/remote_config_binding.h"
#include "game/framework/remoteconfig/remote_config_json.h"
#include "game/framework/remoteconfig/remote_config_service.h"
#include "game/framework/remoteconfig/remote_config_types.h"
#include "game/kit/engine_time_span.h"
#include "game/kit/game_event.h"

namespace engine {
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::RemoteConfig {

class RemoteConfigManager final : public engine::SettingsObject<RemoteConfigManager>, public engine::IInitializable {
public:
    static constexpr const char* kAssetName = "RemoteConfigManager";
    static const EngineTimeSpan DefaultCacheExpiration;  // 12 hours
    static const EngineTimeSpan DefaultTimeout;          // 30 seconds

    using FetchedEventHandler = std::function<void(Error)>;
    using ActivatedHandler = std::function<void(bool)>;

    // What the run supplies besides the scene, the clock and the source.
    struct Services {
        // The analytics services' readiness wait; the stand-in (always ready) when none.
        CloudReadiness* cloud = nullptr;
        // For the development diagnostic; the stand-in when none.
        InstallationService* installations = nullptr;
        // Whether the device is in a Google-sensitive region; "no" until the consent part supplies it.
        std::function<bool()> isInGoogleSensitiveRegion;
        // Development builds fetch past the cache every time and run the installation diagnostic.
        bool developmentBuild = false;
        // Where fetched and active values are kept between runs; none keeps them for this run only.
        std::filesystem::path cacheFile;
    };

    RemoteConfigManager();
    ~RemoteConfigManager() override;
    RemoteConfigManager(const RemoteConfigManager&) = delete;
    RemoteConfigManager& operator=(const RemoteConfigManager&) = delete;

    void Read(engine::SettingsReader& r);
    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    // Joins the run: results go through `scene`'s frame queue and deadlines run on `clock`. Both
    // must outlive the connection; Disconnect (or a new Connect) ends it and drops what is pending.
    void Connect(engine::Scene& scene, engine::WallClock& clock, std::unique_ptr<RemoteConfigSource> source, Services services);
    void Connect(engine::Scene& scene, engine::WallClock& clock, std::unique_ptr<RemoteConfigSource> source) {
        Connect(scene, clock, std::move(source), Services{});
    }
    void Disconnect();
    bool IsConnected() const { return service_.Connected(); }
    // The end of the run (the application status detector's quit): what was fetched becomes
    // active at once, as no later frame comes, so it takes effect at the next start.
    void OnApplicationQuit();

    bool IsABTesting() const { return isABTesting_; }

    // Fetch without activating. `fetched` gets exactly one result; none is made without a callback.
    void FetchAsync(FetchedEventHandler fetched);
    void FetchAsync(const EngineTimeSpan& cacheExpiration, FetchedEventHandler fetched);
    void FetchAsync(const EngineTimeSpan& cacheExpiration, const EngineTimeSpan& timeout, FetchedEventHandler fetched);
    // Fetch, then activate whatever the fetch's result (values fetched before, or the defaults, are
    // thus activated even when this fetch fails).
    void FetchAsyncAndActivateFetched(ActivatedHandler activated);
    void FetchAsyncAndActivateFetched(const EngineTimeSpan& cacheExpiration, ActivatedHandler activated);
    void FetchAsyncAndActivateFetched(const EngineTimeSpan& cacheExpiration, const EngineTimeSpan& timeout, ActivatedHandler activated);
    // Makes the last fetched values current, then updates every binding.
    void ActivateFetched(ActivatedHandler activated);

    // The once-per-run A/B-test fetch, made when A/B testing is on or `forced`; later calls do nothing.
    void FetchAsyncAndActivateForABTest(bool forced);
    void FetchAsyncAndActivateForABTest(const EngineTimeSpan& cacheExpiration, bool forced);
    // Tells the caller once how the A/B-test fetch ended, also when it ended before this call.
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
    FetchStateForABTest ABTestFetchState() const { return fetchStateForABTest_; }
    Error ErrorOnFetchedForABTest() const { return errorOnFetchedForABTest_; }

    // Typed reads: the caller's default when the key is unknown (with a warning) or its value does
    // not read as the type asked for.
    bool GetBool(std::string_view key, bool defaultValue);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);  // the low 32 bits of the 64-bit value
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    double GetDouble(std::string_view key, double defaultValue);
    std::string GetString(std::string_view key, std::string defaultValue);
    // A record parsed from the key's JSON text; the default when the text is empty, is not valid
    // JSON, is null, or does not fit the record.
    template <class T>
        requires std::derived_from<T, RemoteConfigJson>
    T GetJson(std::string_view key, T defaultValue);
    // The resource whose path (below the content folder) the key holds; the default when the text is
    // empty, names a place outside the content folder, or nothing loads there.
    template <class T>
    T GetResource(std::string_view key, T defaultValue);
    bool ContainsKey(std::string_view key);

    // Binds the members of the RemoteConfigurable components on the active scene's root objects
    // and registers their current values as in-app defaults.
    void RegisterRemoteConfigValuesInCurrentScene();
    const std::map<std::string, std::unique_ptr<RemoteConfigBinding>, std::less<>>& Bindings() const { return remoteConfigBindings_; }

    // Development diagnostic: checks the platform's dependencies and asks for the installation
    // token. Both steps continue on the main thread; `onGetToken(true, token)` on success,
    // `onGetToken(false, why)` otherwise. The token itself is never logged.
    void GetInstallationToken(std::function<void(bool success, std::string tokenOrMessage)> onGetToken);

    // The settings (from the asset; tests set them directly).
    const EngineTimeSpan& CacheExpiration() const { return cacheExpiration_; }
    const EngineTimeSpan& Timeout() const { return timeout_; }
    void SetCacheExpiration(EngineTimeSpan span) { cacheExpiration_ = span; }
    void SetTimeout(EngineTimeSpan span) { timeout_ = span; }
    void SetABTesting(bool on) { isABTesting_ = on; }
    void SetUsesInGoogleSensitiveRegion(bool on) { usesInGoogleSensitiveRegion_ = on; }

    RemoteConfigService& Service() { return service_; }

private:
    struct FetchAttempt;

    double CacheExpirationInUseSeconds(const EngineTimeSpan& span) const;
    void Fetch(double cacheExpirationSeconds, double timeoutSeconds, FetchedEventHandler fetched);
    void ABTestFetch(double cacheExpirationSeconds, bool forced);
    void StartServiceFetch(const std::shared_ptr<FetchAttempt>& attempt, double cacheExpirationSeconds, double transportTimeoutSeconds);
    void Later(std::function<void()> action);
    void ArmDevelopmentDiagnostic();
    std::optional<RemoteValue> ReadValue(std::string_view key);
    void WarnUnreadable(std::string_view key, std::string_view kind, const RemoteValue& value) const;
    std::optional<nlohmann::json> ParseJsonValue(std::string_view key, const std::string& text) const;
    std::optional<std::filesystem::path> ResolveResourcePath(std::string_view key, const std::string& text) const;

    // From the asset.
    EngineTimeSpan cacheExpiration_;
    EngineTimeSpan timeout_;
    bool isABTesting_ = false;
    bool usesInGoogleSensitiveRegion_ = true;

    RemoteValues defaults_;
    std::map<std::string, std::unique_ptr<RemoteConfigBinding>, std::less<>> remoteConfigBindings_;
    QuillonUtilities::GameEvent<Error> onFetchedForABTest_;
    Error errorOnFetchedForABTest_ = Error::None;
    FetchStateForABTest fetchStateForABTest_ = FetchStateForABTest::Idle;
    bool initialized_ = false;
    QuillonUtilities::ListenerId quitListener_ = 0;

    RemoteConfigService service_;
    engine::Scene* scene_ = nullptr;
    engine::WallClock* clock_ = nullptr;
    Services services_;
    CloudReadinessStandIn cloudStandIn_;
    InstallationServiceStandIn installationsStandIn_;
    // Reset when leaving the run; queued work holds it weakly and does nothing once it is gone.
    std::shared_ptr<int> life_;
};

template <class T>
    requires std::derived_from<T, RemoteConfigJson>
T RemoteConfigManager::GetJson(std::string_view key, T defaultValue) {
    const std::string text = GetString(key, std::string());
    if (text.empty()) return defaultValue;
    const std::optional<nlohmann::json> parsed = ParseJsonValue(key, text);
    if (!parsed || parsed->is_null()) return defaultValue;
    try {
        T record = parsed->template get<T>();
        record.Json = text;
        record.ConfigKey = std::string(key);
        return record;
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Warning(std::string(RemoteConfigService::kName) + ": the JSON of key " + std::string(key) +
                             " does not fit its record (" + e.what() + "); the default is used");
        return defaultValue;
    }
}

template <class T>
T RemoteConfigManager::GetResource(std::string_view key, T defaultValue) {
    const std::string text = GetString(key, std::string());
    if (text.empty()) return defaultValue;
    const std::optional<std::filesystem::path> file = ResolveResourcePath(key, text);
    if (!file) return defaultValue;
    std::optional<T> loaded = ResourceLoader<T>::Load(*file);
    if (!loaded) return defaultValue;
    return std::move(*loaded);
}

}  // namespace VedazEvarav::RemoteConfig
