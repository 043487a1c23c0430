#pragma once
// Result codes and states of remote configuration fetches.
namespace VedazEvarav::RemoteConfig {

enum class Error {
    None = 0,             // the fetch completed
    Timeout = 1,          // the services were not ready in time, or the fetch did not end before its deadline
    Canceled = 2,         // the service cancelled the fetch
    Faulted = 3,          // the service or its source failed (unreachable, bad answer, bad document)
    SensitiveRegion = 4,  // refused in a Google-sensitive region when that is not allowed
};

enum class FetchStateForABTest { Idle = 0, Fetching = 1, Fetched = 2, Error = 3 };

inline const char* ToString(Error error) {
    switch (error) {
        case Error::None: return "None";
        case Error::Timeout: return "Timeout";
        case Error::Canceled: return "Canceled";
        case Error::Faulted: return "Faulted";
        case Error::SensitiveRegion: return "SensitiveRegion";
    }
    return "?";
}

inline const char* ToString(FetchStateForABTest state) {
    switch (state) {
        case FetchStateForABTest::Idle: return "Idle";
        case FetchStateForABTest::Fetching: return "Fetching";
        case FetchStateForABTest::Fetched: return "Fetched";
        case FetchStateForABTest::Error: return "Error";
    }
    return "?";
}

}  // namespace VedazEvarav::RemoteConfig
