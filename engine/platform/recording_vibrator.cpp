/*
 * Notes each vibration call in a bounded queue and then passes it on to the wrapped device, if
 * there is one. The request methods build a VibrationRequest, hand it to Record, which stamps the
 * frame and trims the queue, and repeat the call on the device. Questions about abilities are
 * answered by the device, and by the settable abilities only without one. ToJson turns the queue
 * into a report, oldest request first.
 */
#include "engine/platform/recording_vibrator.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace engine {

const char* ToString(VibrationRequest::Kind kind) {
    switch (kind) {
        case VibrationRequest::Kind::Timed: return "Timed";
        case VibrationRequest::Kind::Pattern: return "Pattern";
        case VibrationRequest::Kind::OneShot: return "OneShot";
        case VibrationRequest::Kind::Waveform: return "Waveform";
        case VibrationRequest::Kind::Default: return "Default";
        case VibrationRequest::Kind::Cancel: return "Cancel";
    }
    // Reached only with a value outside the enum, such as one cast from an integer.
    return "Timed";
}

RecordingVibrator::RecordingVibrator(std::unique_ptr<Vibrator> device) : device_(std::move(device)) {}
RecordingVibrator::~RecordingVibrator() = default;

bool RecordingVibrator::HasVibrator() const { return device_ ? device_->HasVibrator() : abilities_.hasVibrator; }
bool RecordingVibrator::SupportsEffects() const { return device_ ? device_->SupportsEffects() : abilities_.supportsEffects; }
bool RecordingVibrator::HasAmplitudeControl() const {
    return device_ ? device_->HasAmplitudeControl() : abilities_.hasAmplitudeControl;
}

void RecordingVibrator::Record(VibrationRequest request) {
    if (frame_) {
        request.frame = frame_();
    } else if (Scene* scene = Scene::Active()) {
        request.frame = scene->Time().frameCount;
    }
    requests_.push_back(std::move(request));
    // Each call adds one entry, so dropping one is enough: request 10001 pushes out the oldest and
    // leaves 10000.
    if (requests_.size() > kRecordLimit) requests_.pop_front();
}

namespace {

// Fields that a kind does not use keep their defaults. The pattern is copied because a span does
// not own its numbers and the record outlives the call.
VibrationRequest Request(VibrationRequest::Kind kind, int milliseconds = 0, std::span<const int> pattern = {}, int repeat = -1) {
    VibrationRequest r;
    r.kind = kind;
    r.milliseconds = milliseconds;
    r.pattern.assign(pattern.begin(), pattern.end());
    r.repeat = repeat;
    return r;
}

}  // namespace

void RecordingVibrator::Vibrate(int milliseconds) {
    // Recording comes before the device call, here and in the other request methods, so the queue
    // shows what was asked for whatever the device makes of it.
    Record(Request(VibrationRequest::Kind::Timed, milliseconds));
    if (device_) device_->Vibrate(milliseconds);
}

void RecordingVibrator::Vibrate(std::span<const int> pattern, int repeat) {
    Record(Request(VibrationRequest::Kind::Pattern, 0, pattern, repeat));
    if (device_) device_->Vibrate(pattern, repeat);
}

void RecordingVibrator::VibrateOneShot(int milliseconds, int amplitude) {
    VibrationRequest r = Request(VibrationRequest::Kind::OneShot, milliseconds);
    r.amplitude = amplitude;
    Record(std::move(r));
    if (device_) device_->VibrateOneShot(milliseconds, amplitude);
}

void RecordingVibrator::VibrateWaveform(std::span<const int> pattern, int repeat) {
    Record(Request(VibrationRequest::Kind::Waveform, 0, pattern, repeat));
    if (device_) device_->VibrateWaveform(pattern, repeat);
}

void RecordingVibrator::VibrateDefault() {
    Record(Request(VibrationRequest::Kind::Default));
    if (device_) device_->VibrateDefault();
}

void RecordingVibrator::Cancel() {
    Record(Request(VibrationRequest::Kind::Cancel));
    if (device_) device_->Cancel();
}

nlohmann::json RecordingVibrator::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const VibrationRequest& r : requests_) {
        nlohmann::json e{{"frame", r.frame}, {"kind", ToString(r.kind)}};
        // Only the fields that mean something for the kind are written: Vibrate(30) in frame 12
        // gives {"frame": 12, "kind": "Timed", "milliseconds": 30}, while a Cancel has just its
        // frame and kind.
        switch (r.kind) {
            case VibrationRequest::Kind::Timed: e["milliseconds"] = r.milliseconds; break;
            case VibrationRequest::Kind::OneShot:
                e["milliseconds"] = r.milliseconds;
                e["amplitude"] = r.amplitude;
                break;
            case VibrationRequest::Kind::Pattern:
            case VibrationRequest::Kind::Waveform:
                e["pattern"] = r.pattern;
                e["repeat"] = r.repeat;
                break;
            case VibrationRequest::Kind::Default:
            case VibrationRequest::Kind::Cancel: break;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace engine
