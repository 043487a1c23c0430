#pragma once
// What the remote configuration needs of the other cloud services: the wait for them to be ready
// (owned by the analytics services) and the app-installation service (a token for diagnostics).
// This machine has neither cloud, so each comes with a local stand-in until the real one exists.
#include <functional>
#include <string>

namespace VedazEvarav::RemoteConfig {

class CloudReadiness {
public:
    virtual ~CloudReadiness() = default;
    // Runs `action(true)` at once when the cloud services are ready, else on the first frame at
    // which they are; with `timeoutSeconds` > 0, `action(false)` instead once that much game time
    // has passed without them.
    virtual void DoAfterCloudInited(std::function<void(bool)> action, double timeoutSeconds) = 0;
};

// Stand-in for the analytics services' readiness wait: there is no cloud to start, so the services
// count as ready from the beginning and every action runs at once.
class CloudReadinessStandIn final : public CloudReadiness {
public:
    void DoAfterCloudInited(std::function<void(bool)> action, double) override {
        if (action) action(true);
    }
};

struct InstallationTokenResult {
    bool completed = false;
    bool canceled = false;
    bool faulted = false;
    std::string token;  // when completed
};

class InstallationService {
public:
    virtual ~InstallationService() = default;
    // The platform's dependency check; `done` gets its status ("Available" when all is there).
    virtual void CheckDependencies(std::function<void(std::string status)> done) = 0;
    virtual void RequestToken(bool forceRefresh, std::function<void(InstallationTokenResult)> done) = 0;
};

// Stand-in for the app-installation service: the dependencies are always there and the token is a
// fixed local text, so development builds can exercise the diagnostic without a cloud.
class InstallationServiceStandIn final : public InstallationService {
public:
    static constexpr const char* kToken = "local-stand-in-installation-token";
    void CheckDependencies(std::function<void(std::string)> done) override {
        if (done) done("Available");
    }
    void RequestToken(bool, std::function<void(InstallationTokenResult)> done) override {
        if (done) done(InstallationTokenResult{true, false, false, kToken});
    }
};

}  // namespace VedazEvarav::RemoteConfig
