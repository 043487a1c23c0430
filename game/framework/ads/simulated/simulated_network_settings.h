#pragma once
// How the simulated mediation network behaves: its latencies, fill rate and failures, the length
// of its adverts, and what the simulated viewer does with a full-screen advert. Read from
// content/settings/SimulatedAdNetwork.json; the runner's --ads option and "ads" script step
// change fields for one run ("fill=0.5,latency=2,viewer=skip").
#include <string>
#include <string_view>

namespace engine {
class SettingsReader;
}

namespace VedazEvarav::Ads::Simulated {

// What happens to a full-screen advert once it is on screen.
enum class Viewer {
    Press,  // nothing until a finger presses its close button (the window, or the runner's press)
    Watch,  // the viewer watches to the end and closes it as soon as the close button appears
    Skip,   // the viewer closes it on the frame after it opened (a rewarded advert pays nothing)
};

std::string_view ToString(Viewer viewer);

// The SDK's view of its own consent dialog, reported with its start-up: whether privacy law of the
// device's region applies (the run derives it from the region; "consentDialog" changes it).
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

std::string_view ToString(ConsentDialogState state);

struct SimulatedNetworkSettings {
    static constexpr const char* kAssetName = "SimulatedAdNetwork";

    float initLatency = 0.5f;      // seconds from Initialize to "initialised"
    float loadLatency = 1.0f;      // seconds from a load request to its answer
    float fillRate = 1.0f;         // share of loads that get an advert, 0...1
    std::string noFillMessage = "No Fill";
    std::string loadFailure;       // when set, every load fails with this message
    std::string playFailure;       // when set, every show fails to play with this message
    float interstitialLength = 3.0f;  // seconds of real time before an interstitial can be closed
    float rewardedLength = 5.0f;      // seconds a rewarded advert must be watched to pay out
    Viewer viewer = Viewer::Press;
    double revenuePerImpression = 0.0125;  // USD
    std::string rewardLabel = "Reward";
    int rewardAmount = 1;
    std::string networkName = "SimulatedNetwork";
    ConsentDialogState consentDialog = ConsentDialogState::DoesNotApply;
    // The device's advertising identifier, as the platform answers it (a phone's lives outside the
    // network; here the network stands in for it): empty answers an error.
    std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    float advertisingIdLatency = 0.5f;  // seconds from a request to its answer

    void Read(engine::SettingsReader& r);
    // Applies "key=value" pairs separated by commas: latency (loads), initLatency, fill,
    // loadFailure, playFailure, interstitialLength, rewardedLength, viewer (press|watch|skip),
    // revenue, consentDialog (unknown|applies|doesNotApply), advertisingId, advertisingIdLatency. False with `error` naming the pair on a bad one; nothing is changed then.
    bool ApplyOverrides(std::string_view text, std::string& error);
};

}  // namespace VedazEvarav::Ads::Simulated
