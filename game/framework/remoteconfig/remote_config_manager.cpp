/*
 * Fetches remote values through the service, activates them, answers typed reads and copies the
 * values into bound scene members. A fetch waits for the cloud, then for the service, while a
 * per-frame watcher enforces the deadline; a shared attempt lets one outcome through. Fetched
 * values reach the bound members only after an activation. Connect must come before fetching, and
 * the token in life_ marks one connection: callbacks hold it weakly and drop their work once
 * Disconnect has released it. Scanning the scene collects bindings, whose defaults are handed to
 * the service again on each Connect.
 */
#include "game/framework/remoteconfig/remote_config_manager.h"

#include <algorithm>
#include <system_error>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/main_thread.h"
#include "engine/platform/resources.h"
#include "engine/platform/wall_clock.h"
#include "game/kit/application_status_detector.h"
#include "game/kit/time_span_setting.h"

namespace VedazEvarav::RemoteConfig {
namespace {

constexpr const char* kManager = "RemoteConfigManager";

// The wall clock advances in whole frames; a deadline a whole number of frames away must not slip
// a frame through rounding.
constexpr double kDeadlineSlack = 1e-6;

std::string ServicePrefix() { return std::string(RemoteConfigService::kName); }

Error ToError(ServiceFetchStatus status) {
    switch (status) {
        case ServiceFetchStatus::Completed: return Error::None;
        case ServiceFetchStatus::Canceled: return Error::Canceled;
        case ServiceFetchStatus::Faulted: return Error::Faulted;
    }
    // Reached only by a value outside the enumerators; such a status counts as a failure.
    return Error::Faulted;
}

// The transfer's own bound is well past the deadline, so that the deadline always decides.
double TransportTimeout(double timeoutSeconds) {
    // Zero stands for no bound here, matching the fetch without a deadline. Otherwise the larger
    // margin wins: 10 s gives 40, 30 s gives 60 by either rule, and 60 s gives 120.
    if (timeoutSeconds <= 0) return 0;
    return std::max(timeoutSeconds * 2.0, timeoutSeconds + 30.0);
}

}  // namespace

const EngineTimeSpan RemoteConfigManager::DefaultCacheExpiration{TimeUnit::Hours, 12.0f};
const EngineTimeSpan RemoteConfigManager::DefaultTimeout{TimeUnit::Seconds, 30.0f};

// One fetch's shared state: the first report wins, whoever makes it.
struct RemoteConfigManager::FetchAttempt {
    FetchedEventHandler fetched;
    std::optional<double> deadline;
    ServiceFetchId serviceFetch = 0;
    std::atomic<bool> done{false};

    void Report(Error error) {
        // The exchange returns the earlier value, so only the first caller passes. A service
        // answer and a time-out can both arrive for one fetch, and the later one ends here.
        if (done.exchange(true)) return;
        // The service logs a fetch that failed; one given up on has only this line.
        if (error == Error::Timeout) engine::Log::Warning(std::string(kManager) + ": the fetch timed out; the values in use stay");
        // Moved out first, so the handler and what it captured are released when this call ends,
        // although the watcher or the service may still hold the attempt.
        auto callback = std::move(fetched);
        if (callback) callback(error);
    }
};

RemoteConfigManager::RemoteConfigManager() : cacheExpiration_(DefaultCacheExpiration), timeout_(DefaultTimeout) {}

RemoteConfigManager::~RemoteConfigManager() {
    // The listener captures this manager by pointer, so it has to be removed before the object
    // goes away.
    if (quitListener_) ApplicationStatusDetector::OnQuit.Remove(quitListener_);
    Disconnect();
}

void RemoteConfigManager::Read(engine::SettingsReader& r) {
    // The settings start from the spans in use, so a field the reader leaves untouched keeps its
    // present value.
    TimeSpanSetting cacheExpiration{cacheExpiration_}, timeout{timeout_};
    r.Field("cacheExpiration", cacheExpiration);
    r.Field("timeout", timeout);
    cacheExpiration_ = cacheExpiration.span;
    timeout_ = timeout.span;
    r.Field("isABTesting", isABTesting_);
    r.Field("usesInGoogleSensitiveRegion", usesInGoogleSensitiveRegion_);
}

void RemoteConfigManager::Init() {
    // A second call must not get past this point: it would add another quit listener, and only the
    // last handle is kept for removal. It would also put the A/B-test state back to Idle.
    if (initialized_) return;
    initialized_ = true;
    fetchStateForABTest_ = FetchStateForABTest::Idle;
    quitListener_ = ApplicationStatusDetector::OnQuit.Add([this] { OnApplicationQuit(); });
}

void RemoteConfigManager::Connect(engine::Scene& scene, engine::WallClock& clock, std::unique_ptr<RemoteConfigSource> source,
                                  Services services) {
    // Ends any earlier connection first, so callbacks still queued from it find their token
    // expired and cannot act on the new scene or service state.
    Disconnect();
    scene_ = &scene;
    clock_ = &clock;
    services_ = std::move(services);
    life_ = std::make_shared<int>(0);
    // Taken now because the source is moved into the service on the next line. A null source is
    // accepted and described as "(none)".
    const std::string from = source ? source->Describe() : std::string("(none)");
    service_.Connect(scene, clock, std::move(source), services_.cacheFile);
    // Defaults collected by a scan before this connection, or during an earlier one, are kept in
    // defaults_ and handed over here.
    service_.SetDefaults(defaults_);
    engine::Log::Info(std::string(kManager) + ": remote values come from " + from);
    if (services_.developmentBuild) ArmDevelopmentDiagnostic();
}

void RemoteConfigManager::Disconnect() {
    // The token goes first, so a callback made while the service disconnects already finds it
    // expired and does not use the pointers cleared below.
    life_.reset();
    service_.Disconnect();
    scene_ = nullptr;
    clock_ = nullptr;
}

void RemoteConfigManager::OnApplicationQuit() {
    // Activation is done directly rather than through Later, since at quit no later frame can be
    // counted on. The bound members are then refreshed from the values just activated.
    service_.ActivateNow();
    for (auto& [key, binding] : remoteConfigBindings_) binding->UpdateValue();
}

void RemoteConfigManager::Later(std::function<void()> action) {
    // Without a scene there is no frame to queue on, so the action is discarded and its handler is
    // not called.
    if (!scene_) {
        engine::Log::Error(std::string(kManager) + ": not connected to a run; a result is dropped");
        return;
    }
    std::weak_ptr<int> life = life_;
    engine::PostToLaterFrame(*scene_, [life, action = std::move(action)] {
        // The token is tested when the frame comes, not when the action is queued, so a Disconnect
        // in between cancels it.
        if (life.lock()) action();
    });
}

// --- fetching ------------------------------------------------------------------------------------

double RemoteConfigManager::CacheExpirationInUseSeconds(const EngineTimeSpan& span) const {
    // In a development build the configured span counts as 0 seconds. This applies to the
    // overloads that take no cache span; a span passed explicitly is used as given.
    return services_.developmentBuild ? 0.0 : static_cast<double>(span.ToTotalSeconds());
}

void RemoteConfigManager::FetchAsync(FetchedEventHandler fetched) {
    Fetch(CacheExpirationInUseSeconds(cacheExpiration_), timeout_.ToTotalSeconds(), std::move(fetched));
}

void RemoteConfigManager::FetchAsync(const EngineTimeSpan& cacheExpiration, FetchedEventHandler fetched) {
    Fetch(cacheExpiration.ToTotalSeconds(), timeout_.ToTotalSeconds(), std::move(fetched));
}

void RemoteConfigManager::FetchAsync(const EngineTimeSpan& cacheExpiration, const EngineTimeSpan& timeout, FetchedEventHandler fetched) {
    Fetch(cacheExpiration.ToTotalSeconds(), timeout.ToTotalSeconds(), std::move(fetched));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(ActivatedHandler activated) {
    // The fetch result is ignored: activation is attempted after a failure or a time-out too. The
    // bool given to the handler therefore tells about the activation, not the fetch. The wrapper
    // is never empty, so the fetch is made even when the caller passes no handler.
    FetchAsync([this, activated = std::move(activated)](Error) mutable { ActivateFetched(std::move(activated)); });
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(const EngineTimeSpan& cacheExpiration, ActivatedHandler activated) {
    FetchAsync(cacheExpiration, [this, activated = std::move(activated)](Error) mutable { ActivateFetched(std::move(activated)); });
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(const EngineTimeSpan& cacheExpiration, const EngineTimeSpan& timeout,
                                                       ActivatedHandler activated) {
    FetchAsync(cacheExpiration, timeout, [this, activated = std::move(activated)](Error) mutable { ActivateFetched(std::move(activated)); });
}

void RemoteConfigManager::Fetch(double cacheExpirationSeconds, double timeoutSeconds, FetchedEventHandler fetched) {
    // With no handler nothing is requested at all; a fetch made only for its effect on the stored
    // values still needs one.
    if (!fetched) return;
    if (!IsConnected()) {
        engine::Log::Error(std::string(kManager) + ": fetch before the manager was connected to the run; it fails");
        // Answered inside the call, unlike the other outcomes reported from here, because Later
        // needs a scene.
        fetched(Error::Faulted);
        return;
    }
    // All three conditions are needed to refuse: the setting is off, a region check was supplied,
    // and it says yes. Without a supplied check the fetch goes ahead.
    if (!usesInGoogleSensitiveRegion_ && services_.isInGoogleSensitiveRegion && services_.isInGoogleSensitiveRegion()) {
        Later([fetched = std::move(fetched)] { fetched(Error::SensitiveRegion); });
        return;
    }
    auto attempt = std::make_shared<FetchAttempt>();
    attempt->fetched = std::move(fetched);
    CloudReadiness& cloud = services_.cloud ? *services_.cloud : cloudStandIn_;
    std::weak_ptr<int> life = life_;

    // No time limit: the attempt gets no deadline and no watcher, and the transfer gets no bound.
    // The readiness flag is ignored, so the service is asked either way.
    if (timeoutSeconds <= 0) {
        cloud.DoAfterCloudInited(
            [this, life, attempt, cacheExpirationSeconds](bool) {
                if (life.lock()) StartServiceFetch(attempt, cacheExpirationSeconds, 0);
            },
            0);
        return;
    }

    // Counted from the request, so waiting for the cloud uses up part of it. With a 30 s timeout
    // and a cloud ready after 12 s, 18 s remain for the answer, while the transfer itself is still
    // allowed 60 s.
    const double deadline = clock_->NowUnixSeconds() + timeoutSeconds;
    attempt->deadline = deadline;
    cloud.DoAfterCloudInited(
        [this, life, attempt, cacheExpirationSeconds, timeoutSeconds, deadline](bool ready) {
            if (!life.lock()) return;
            // Not ready in time and ready too late both end as a time-out, without a service fetch
            // being started.
            if (!ready || deadline - clock_->NowUnixSeconds() < 0) {
                Later([attempt] { attempt->Report(Error::Timeout); });
                return;
            }
            StartServiceFetch(attempt, cacheExpirationSeconds, TransportTimeout(timeoutSeconds));
            engine::RepeatEachFrame(*scene_, [this, life, attempt, deadline] {
                // Returning false ends the watcher. It stops once the attempt has reported or the
                // connection is gone, and in the second case nothing is reported.
                if (!life.lock() || attempt->done) return false;
                // Unix time near 1.7 billion seconds is held by a double in steps of about
                // 0.00000024, so the slack covers several rounding steps and is still far below a
                // frame.
                if (clock_->NowUnixSeconds() < deadline - kDeadlineSlack) return true;
                // The transfer goes on: a late answer is not reported, but it is stored and
                // activated at quit, so a slow server still updates the next start.
                attempt->Report(Error::Timeout);
                return false;
            });
        },
        timeoutSeconds);
}

void RemoteConfigManager::StartServiceFetch(const std::shared_ptr<FetchAttempt>& attempt, double cacheExpirationSeconds,
                                            double transportTimeoutSeconds) {
    std::weak_ptr<int> life = life_;
    attempt->serviceFetch = service_.Fetch(cacheExpirationSeconds, transportTimeoutSeconds,
                                           [this, life, attempt](ServiceFetchStatus status, const std::string&) {
                                               // After a disconnect the answer is dropped and the
                                               // fetch handler is not called.
                                               if (!life.lock()) return;
                                               // An answer at or past the deadline is too late: the time-out reports.
                                               if (attempt->deadline && clock_->NowUnixSeconds() >= *attempt->deadline - kDeadlineSlack) return;
                                               attempt->Report(ToError(status));
                                           });
}

void RemoteConfigManager::ActivateFetched(ActivatedHandler activated) {
    std::weak_ptr<int> life = life_;
    service_.Activate([this, life, activated = std::move(activated)](bool completed) {
        // A successful activation from an ended connection is dropped, but a failed one is still
        // passed on, so the handler can learn that nothing was activated.
        if (completed && !life.lock()) return;
        if (completed) {
            // Members are updated before the handler runs, so it already sees the new values in
            // them.
            for (auto& [key, binding] : remoteConfigBindings_) binding->UpdateValue();
        }
        if (activated) activated(completed);
    });
}

// --- the A/B-test fetch --------------------------------------------------------------------------

void RemoteConfigManager::FetchAsyncAndActivateForABTest(bool forced) {
    ABTestFetch(CacheExpirationInUseSeconds(cacheExpiration_), forced);
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest(const EngineTimeSpan& cacheExpiration, bool forced) {
    ABTestFetch(cacheExpiration.ToTotalSeconds(), forced);
}

void RemoteConfigManager::ABTestFetch(double cacheExpirationSeconds, bool forced) {
    // Only Idle passes, so a call during the fetch or after its result does nothing, even when
    // forced. The forced flag replaces only the isABTesting_ setting.
    if (!(isABTesting_ || forced) || fetchStateForABTest_ != FetchStateForABTest::Idle) return;
    if (!IsConnected()) {
        // Kept idle, so the fetch can still be made once the run is connected.
        engine::Log::Error(std::string(kManager) + ": the A/B-test fetch was asked for before the manager was connected to the run");
        return;
    }
    // Set before the fetch starts, so a result delivered within the call is not overwritten by
    // Fetching.
    fetchStateForABTest_ = FetchStateForABTest::Fetching;
    Fetch(cacheExpirationSeconds, timeout_.ToTotalSeconds(), [this](Error result) {
        if (result != Error::None) {
            errorOnFetchedForABTest_ = result;
            // The error and the state are stored before the event is raised, so a listener added
            // by one of the handlers is answered from them on a later frame.
            fetchStateForABTest_ = FetchStateForABTest::Error;
            onFetchedForABTest_.Raise(result);
            return;
        }
        // Success is told only once the fetched values are active, so every listener reads them.
        ActivateFetched([this](bool activated) {
            if (!activated) engine::Log::Warning(std::string(kManager) + ": the fetched values could not be activated; the earlier ones stay");
            fetchStateForABTest_ = FetchStateForABTest::Fetched;
            onFetchedForABTest_.Raise(Error::None);
        });
    });
}

void RemoteConfigManager::AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void(Error)> onFailure) {
    // Both are required because the outcome may still be open, and a single listener has to serve
    // success and failure.
    if (!onSuccess || !onFailure) {
        engine::Log::Error("Actions must not be null.");
        return;
    }
    switch (fetchStateForABTest_) {
        // The result is already known, so the listener is answered from the stored state and not
        // added to the event. It still runs on a later frame, never inside this call.
        case FetchStateForABTest::Fetched:
            Later(std::move(onSuccess));
            return;
        case FetchStateForABTest::Error:
            Later([onFailure = std::move(onFailure), error = errorOnFetchedForABTest_] { onFailure(error); });
            return;
        case FetchStateForABTest::Idle:
        case FetchStateForABTest::Fetching:
            onFetchedForABTest_.Add([onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](Error result) {
                if (result == Error::None) onSuccess();
                else onFailure(result);
            });
            return;
    }
}

// --- typed reads ---------------------------------------------------------------------------------

bool RemoteConfigManager::ContainsKey(std::string_view key) {
    // A key the service does not know is logged on each read, so reading a missing key every frame
    // writes a warning every frame.
    if (service_.Knows(key)) return true;
    engine::Log::Warning(ServicePrefix() + " does not contains key: " + std::string(key));
    return false;
}

std::optional<RemoteValue> RemoteConfigManager::ReadValue(std::string_view key) {
    if (!ContainsKey(key)) return std::nullopt;
    return service_.Value(key);
}

void RemoteConfigManager::WarnUnreadable(std::string_view key, std::string_view kind, const RemoteValue& value) const {
    engine::Log::Warning(ServicePrefix() + ": the value of key " + std::string(key) + " is not " + std::string(kind) + ": " +
                         engine::JsonExcerpt(value.Json()) + "; the default is used");
}

// The default is returned in two cases, each with its own warning: the key is unknown, logged by
// ContainsKey, or the value does not read as a boolean, logged by WarnUnreadable. The numeric
// getters follow the same pattern.
bool RemoteConfigManager::GetBool(std::string_view key, bool defaultValue) {
    const auto value = ReadValue(key);
    if (!value) return defaultValue;
    if (auto b = value->AsBool()) return *b;
    WarnUnreadable(key, "a boolean", *value);
    return defaultValue;
}

std::int32_t RemoteConfigManager::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto value = ReadValue(key);
    if (!value) return defaultValue;
    // Keeps the low 32 bits instead of rejecting a large value: 4294967297 gives 1 and 2147483648
    // gives -2147483648. The masking is done unsigned, where it is defined for negative values
    // too. Use GetLong where the range matters.
    if (auto l = value->AsLong()) return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*l) & 0xffffffffu));
    WarnUnreadable(key, "an integer", *value);
    return defaultValue;
}

std::int64_t RemoteConfigManager::GetLong(std::string_view key, std::int64_t defaultValue) {
    const auto value = ReadValue(key);
    if (!value) return defaultValue;
    if (auto l = value->AsLong()) return *l;
    WarnUnreadable(key, "an integer", *value);
    return defaultValue;
}

float RemoteConfigManager::GetFloat(std::string_view key, float defaultValue) {
    const auto value = ReadValue(key);
    if (!value) return defaultValue;
    // Read as a double and then narrowed, so digits beyond a float's precision are lost: 16777217
    // becomes 16777216.
    if (auto d = value->AsDouble()) return static_cast<float>(*d);
    WarnUnreadable(key, "a number", *value);
    return defaultValue;
}

double RemoteConfigManager::GetDouble(std::string_view key, double defaultValue) {
    const auto value = ReadValue(key);
    if (!value) return defaultValue;
    if (auto d = value->AsDouble()) return *d;
    WarnUnreadable(key, "a number", *value);
    return defaultValue;
}

// There is no unreadable case, since any value has a text form; the default is used only for an
// unknown key.
std::string RemoteConfigManager::GetString(std::string_view key, std::string defaultValue) {
    const auto value = ReadValue(key);
    if (!value) return defaultValue;
    return value->AsString();
}

std::optional<nlohmann::json> RemoteConfigManager::ParseJsonValue(std::string_view key, const std::string& text) const {
    engine::JsonRead read = engine::ParseJson(text);
    // Text that does not parse is logged and gives nullopt, which leaves the choice of default to
    // the caller.
    if (!read.Ok()) {
        engine::Log::Warning(ServicePrefix() + ": the value of key " + std::string(key) + " is " + read.error + "; the default is used");
        return std::nullopt;
    }
    return std::move(read.value);
}

std::optional<std::filesystem::path> RemoteConfigManager::ResolveResourcePath(std::string_view key, const std::string& text) const {
    namespace fs = std::filesystem;
    auto refuse = [&] {
        engine::Log::Warning(ServicePrefix() + ": the value of key " + std::string(key) +
                             " names a resource outside the content folder: " + text + "; the default is used");
        return std::nullopt;
    };
    // A remote text only ever names a file below the content folder.
    if (text.find('\0') != std::string::npos || text.find('\\') != std::string::npos) return refuse();
    const fs::path relative(text);
    // Joining a rooted path onto the content folder would replace the folder instead of extending
    // it, so such paths are refused before the join.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return refuse();
    for (const auto& part : relative) {
        // Refused wherever it stands, even when the path would stay inside: "a/../b.json" is
        // rejected just as "../b.json" is.
        if (part == "..") return refuse();
    }
    const fs::path root = engine::Resources::ContentRoot();
    const fs::path file = root / relative;
    // And not through a link that leads out of it.
    std::error_code ec1, ec2;
    // The weak form resolves links in the part of the path that exists and accepts a missing tail,
    // so a file that does not exist is not refused here for that reason.
    const fs::path realRoot = fs::weakly_canonical(root, ec1);
    const fs::path realFile = fs::weakly_canonical(file, ec2);
    if (ec1 || ec2) return refuse();
    // Compared part by part rather than as text: with the root "/content", the file
    // "/content2/a.json" differs at the first name, although its text begins with the root's. The
    // root must be used up entirely for the file to count as below it.
    auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    if (rootEnd != realRoot.end()) return refuse();
    // The joined path is returned, not the resolved one, so links inside the folder remain in it.
    return file;
}

// --- bindings ------------------------------------------------------------------------------------

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Warning(std::string(kManager) + ": no active scene to bind remote values in");
        return;
    }
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
        for (const auto& component : scene->Root(i).Components()) {
            // A cast across to an unrelated base: the marker does not derive from Component, so
            // only a run-time check finds the components that opted in.
            auto* configurable = dynamic_cast<RemoteConfigurable*>(component.get());
            if (!configurable || !component->IsAlive()) continue;
            RemoteConfigValueList values(*this, *component);
            configurable->DescribeRemoteConfigValues(values);
            for (auto& binding : values.Take()) {
                // Copied before the binding is moved into the map, because the key lives inside
                // the binding.
                std::string key = binding->Key;
                // One binding is kept per key. If two components both list "spawn_interval", the
                // one scanned later replaces the first, whose member then gets no remote values.
                remoteConfigBindings_.insert_or_assign(std::move(key), std::move(binding));
            }
        }
    }
    // Runs over bindings from earlier scans too; those have registered already and skip
    // themselves. A member scanned again has a new binding, whose default is the member's value at
    // that scan.
    for (auto& [key, binding] : remoteConfigBindings_) binding->RegisterSelfWith(defaults_);
    service_.SetDefaults(defaults_);
}

// The template can be defined here instead of in the header because it is private and the Value
// overloads below are its only callers.
template <class T, class M>
void RemoteConfigValueList::Bind(std::string key, M& member, std::function<T(const std::string&)> getter) {
    if (key.empty()) {
        engine::Log::Error(std::string(kManager) + ": a remotely configured member has no key; it is not bound");
        return;
    }
    engine::Handle<engine::Component> owner = owner_;
    // A raw pointer into the component, valid only as long as the component lives. The setter
    // therefore tests the owner's handle before it touches the target.
    M* target = &member;
    std::string name = key;
    auto setter = [owner, target, name](T value) {
        if (!owner) return;  // the component is gone
        if constexpr (std::is_same_v<M, std::int32_t>) {
            // Here the value is still 64 bits wide, so a remote 3000000000 is caught and the
            // member keeps its number instead of wrapping.
            if (value < INT32_MIN || value > INT32_MAX) {
                engine::Log::Warning(std::string(kManager) + ": remote value " + std::to_string(value) + " of key " + name +
                                     " does not fit its member; it stays " + std::to_string(*target));
                return;
            }
        }
        *target = static_cast<M>(value);
    };
    // The binding's constructor calls the setter at once with the member's own value, so the
    // handle and pointer must be valid already.
    bindings_.push_back(std::make_unique<TypedRemoteConfigBinding<T>>(std::move(key), static_cast<T>(member), std::move(getter), std::move(setter)));
}

void RemoteConfigValueList::Value(std::string key, bool& member) {
    // A copy taken at the scan, so later writes to the member do not change what an unknown or
    // unreadable key falls back to. The manager pointer stays valid because the manager keeps the
    // bindings itself.
    const bool fallback = member;
    Bind<bool>(std::move(key), member, [m = &manager_, fallback](const std::string& k) { return m->GetBool(k, fallback); });
}

void RemoteConfigValueList::Value(std::string key, float& member) {
    const double fallback = member;
    Bind<double>(std::move(key), member, [m = &manager_, fallback](const std::string& k) { return m->GetDouble(k, fallback); });
}

void RemoteConfigValueList::Value(std::string key, double& member) {
    const double fallback = member;
    Bind<double>(std::move(key), member, [m = &manager_, fallback](const std::string& k) { return m->GetDouble(k, fallback); });
}

void RemoteConfigValueList::Value(std::string key, std::int32_t& member) {
    // Widened and read with GetLong, not GetInt: GetInt would cut the value to 32 bits first, and
    // the range check in the setter could no longer notice it.
    const std::int64_t fallback = member;
    Bind<std::int64_t>(std::move(key), member, [m = &manager_, fallback](const std::string& k) { return m->GetLong(k, fallback); });
}

void RemoteConfigValueList::Value(std::string key, std::int64_t& member) {
    const std::int64_t fallback = member;
    Bind<std::int64_t>(std::move(key), member, [m = &manager_, fallback](const std::string& k) { return m->GetLong(k, fallback); });
}

void RemoteConfigValueList::Value(std::string key, std::string& member) {
    const std::string fallback = member;
    Bind<std::string>(std::move(key), member, [m = &manager_, fallback](const std::string& k) { return m->GetString(k, fallback); });
}

// --- development diagnostic ----------------------------------------------------------------------

void RemoteConfigManager::ArmDevelopmentDiagnostic() {
    CloudReadiness& cloud = services_.cloud ? *services_.cloud : cloudStandIn_;
    std::weak_ptr<int> life = life_;
    cloud.DoAfterCloudInited(
        [this, life](bool) {
            if (!life.lock()) return;
            // Counted in scene time from the cloud's answer, not from Connect: an answer at 3.5
            // makes the request on the first frame at or after 13.5.
            const double start = scene_->Time().time;
            engine::RepeatEachFrame(*scene_, [this, life, start] {
                if (!life.lock()) return false;
                if (scene_->Time().time < start + 10.0) return true;
                // The empty handler means the outcome is only logged. Returning false afterwards
                // makes this happen once per connection.
                GetInstallationToken({});
                return false;
            });
        },
        0);
}

void RemoteConfigManager::GetInstallationToken(std::function<void(bool, std::string)> onGetToken) {
    if (!IsConnected()) {
        if (onGetToken) onGetToken(false, "the dependency check is missing: the manager is not connected to a run");
        return;
    }
    InstallationService* installations = services_.installations ? services_.installations : &installationsStandIn_;
    installations->CheckDependencies([this, installations, onGetToken](std::string status) {
        // Each reply passes through Later, which moves the next step to a later frame. If the
        // manager is disconnected in between, the chain stops there and the handler is not called.
        Later([this, installations, onGetToken, status] {
            engine::Log::Info(std::string(kManager) + ": dependency check: " + status);
            installations->RequestToken(true, [this, onGetToken](InstallationTokenResult result) {
                Later([onGetToken, result] {
                    engine::Log::Info(std::string(kManager) + ": installation token request: canceled " + (result.canceled ? "yes" : "no") +
                                      ", faulted " + (result.faulted ? "yes" : "no") + ", completed " + (result.completed ? "yes" : "no"));
                    if (!onGetToken) return;
                    // Completed alone is not enough: a result that is also marked canceled or
                    // faulted is reported as a failure, with a text in place of the token.
                    if (result.completed && !result.canceled && !result.faulted) onGetToken(true, result.token);
                    else onGetToken(false, "the installation token request has not completed");
                });
            });
        });
    });
}

}  // namespace VedazEvarav::RemoteConfig
