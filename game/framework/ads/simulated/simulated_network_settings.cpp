/*
 * Fills the simulated network's settings from a settings file and from a line of overrides, with a
 * different answer to bad values in each. Read takes the fields from the reader and then repairs
 * numbers out of range, so a faulty file still gives usable settings. ApplyOverrides checks each
 * pair as it parses it and refuses the whole text at the first bad one. The ToString functions
 * supply the spellings that the override parser compares against.
 */
#include "game/framework/ads/simulated/simulated_network_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/number_chars.h"
#include "engine/platform/settings_reader.h"

namespace VedazEvarav::Ads::Simulated {
namespace {

// The whole text must be one finite number: "2s" fails because parsing stops before the "s". `out`
// is written only on success.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    float value = 0;
    const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Matches against ToString, so the spelling is exact and case counts: "Watch" is refused. `out`
// keeps its value on failure.
bool ParseViewer(std::string_view text, Viewer& out) {
    for (Viewer v : {Viewer::Press, Viewer::Watch, Viewer::Skip}) {
        if (text == ToString(v)) {
            out = v;
            return true;
        }
    }
    return false;
}

// Latencies and lengths are never negative; the fill rate is a share.
void Clamp(SimulatedNetworkSettings& s, const std::string& file) {
    auto nonNegative = [&](float& v, const char* name) {
        if (v < 0 || !std::isfinite(v)) {
            engine::Log::Error(file + ": field " + name + " must be 0 or more; taken as 0");
            v = 0;
        }
    };
    nonNegative(s.initLatency, "initLatency");
    nonNegative(s.loadLatency, "loadLatency");
    nonNegative(s.interstitialLength, "interstitialLength");
    nonNegative(s.rewardedLength, "rewardedLength");
    nonNegative(s.advertisingIdLatency, "advertisingIdLatency");
    // Written as a negated range test so that NaN, for which both comparisons are false, is caught
    // too. NaN becomes 1, as std::clamp would pass it through; 1.5 becomes 1 and -0.2 becomes 0.
    if (!(s.fillRate >= 0 && s.fillRate <= 1)) {
        engine::Log::Error(file + ": field fillRate must be between 0 and 1; clamped");
        s.fillRate = std::isnan(s.fillRate) ? 1.0f : std::clamp(s.fillRate, 0.0f, 1.0f);
    }
    // Unlike the fields above, a revenue out of range becomes 0 without a log line.
    if (s.revenuePerImpression < 0 || !std::isfinite(s.revenuePerImpression)) s.revenuePerImpression = 0;
}

}  // namespace

std::string_view ToString(Viewer viewer) {
    switch (viewer) {
        case Viewer::Press: return "press";
        case Viewer::Watch: return "watch";
        case Viewer::Skip: return "skip";
    }
    // Reached only by a value outside the enum, for instance one made by a cast.
    return "press";
}

std::string_view ToString(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown: return "unknown";
        case ConsentDialogState::Applies: return "applies";
        case ConsentDialogState::DoesNotApply: return "doesNotApply";
    }
    return "unknown";
}

void SimulatedNetworkSettings::Read(engine::SettingsReader& r) {
    r.Field("initLatency", initLatency);
    r.Field("loadLatency", loadLatency);
    r.Field("fillRate", fillRate);
    r.Field("noFillMessage", noFillMessage);
    r.Field("loadFailure", loadFailure);
    r.Field("playFailure", playFailure);
    r.Field("interstitialLength", interstitialLength);
    r.Field("rewardedLength", rewardedLength);
    // These spellings, like the consent ones below, are written out separately from ToString,
    // which the overrides use; change both together.
    r.Field("viewer", viewer, {{"press", Viewer::Press}, {"watch", Viewer::Watch}, {"skip", Viewer::Skip}});
    r.Field("revenuePerImpression", revenuePerImpression);
    r.Field("rewardLabel", rewardLabel);
    r.Field("rewardAmount", rewardAmount);
    r.Field("networkName", networkName);
    r.Field("consentDialog", consentDialog,
            {{"unknown", ConsentDialogState::Unknown}, {"applies", ConsentDialogState::Applies}, {"doesNotApply", ConsentDialogState::DoesNotApply}});
    r.Field("advertisingId", advertisingId);
    r.Field("advertisingIdLatency", advertisingIdLatency);
    r.ReportUnknownFields();
    // Clamping comes last because it works on the values just read. The name passed here starts
    // its log messages, as in "SimulatedAdNetwork.json: field ...".
    Clamp(*this, std::string(kAssetName) + ".json");
}

// All pairs go into a copy that replaces the settings only after the last one has passed, which is
// what leaves them unchanged on an error. Clamp isn't called here, so each numeric branch must
// check its own range. A repeated key takes its last value, and spaces aren't trimmed: in "fill=1,
// latency=2" the second key is " latency", which is unknown.
bool SimulatedNetworkSettings::ApplyOverrides(std::string_view text, std::string& error) {
    SimulatedNetworkSettings changed = *this;
    std::size_t start = 0;
    while (start <= text.size()) {
        // For the last pair find returns npos, which min turns into the text's length. In
        // "fill=0.5,latency=2" (18 characters) the comma is at 8, so the next pair starts at 9; it
        // ends at 18, and start becomes 19, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        start = comma + 1;
        // Empty pairs are skipped, so an empty text, a doubled comma or a trailing one is
        // accepted.
        if (pair.empty()) {
            if (comma == text.size()) break;
            continue;
        }
        // Only the first "=" splits the pair, so a value may contain more of them:
        // "loadFailure=a=b" gives "a=b". A comma always ends the value.
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        // Returns false so that a branch can set the error and leave in one statement.
        auto bad = [&](const char* why) {
            error = "\"" + std::string(pair) + "\": " + why;
            return false;
        };
        if (eq == std::string_view::npos) return bad("expected key=value");
        float number = 0;
        if (key == "latency" || key == "loadLatency" || key == "initLatency" || key == "interstitialLength" || key == "rewardedLength" ||
            key == "advertisingIdLatency") {
            // The conditional chain picks the field to assign. "latency" and "loadLatency" both
            // fall through to the last one, and so would a key added to the condition above
            // without a case here.
            if (!ParseFloat(value, number) || number < 0) return bad("expected seconds, 0 or more");
            (key == "initLatency" ? changed.initLatency
             : key == "interstitialLength" ? changed.interstitialLength
             : key == "rewardedLength" ? changed.rewardedLength
             : key == "advertisingIdLatency" ? changed.advertisingIdLatency
                                        : changed.loadLatency) = number;
        } else if (key == "fill") {
            if (!ParseFloat(value, number) || number < 0 || number > 1) return bad("expected a share between 0 and 1");
            changed.fillRate = number;
        } else if (key == "revenue") {
            if (!ParseFloat(value, number) || number < 0) return bad("expected a revenue of 0 or more");
            changed.revenuePerImpression = number;
        } else if (key == "viewer") {
            if (!ParseViewer(value, changed.viewer)) return bad("expected press, watch or skip");
        } else if (key == "consentDialog") {
            bool known = false;
            for (ConsentDialogState c : {ConsentDialogState::Unknown, ConsentDialogState::Applies, ConsentDialogState::DoesNotApply}) {
                if (value == ToString(c)) {
                    changed.consentDialog = c;
                    known = true;
                }
            }
            if (!known) return bad("expected unknown, applies or doesNotApply");
        } else if (key == "loadFailure") {
            // An empty value is allowed in the text fields, so "loadFailure=" clears a message
            // that was set before.
            changed.loadFailure = std::string(value);
        } else if (key == "playFailure") {
            changed.playFailure = std::string(value);
        } else if (key == "advertisingId") {
            changed.advertisingId = std::string(value);
        } else {
            return bad("unknown key (latency, initLatency, fill, loadFailure, playFailure, interstitialLength, rewardedLength, viewer, revenue, consentDialog, advertisingId, advertisingIdLatency)");
        }
    }
    *this = changed;
    return true;
}

}  // namespace VedazEvarav::Ads::Simulated
