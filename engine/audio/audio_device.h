#pragma once
// The SDL audio output: opens the default playback device (or the driver SDL_AUDIODRIVER names,
// e.g. "disk" to write the output to a file) and lets its callback pull frames from a mixer.
// No SDL type appears here, so game code may hold one without SDL headers.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/mixer.h"

namespace engine {

class AudioDevice {
public:
    // An open, running device that renders `mixer` (which must outlive it), or none when no
    // device opens; `error` then says why. The device asks for the mixer's own format, and SDL
    // converts to whatever the hardware takes.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string* error = nullptr);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The driver SDL chose ("pulseaudio", "alsa", "disk", ...).
    const std::string& DriverName() const { return driver_; }
    // Stops and starts pulling frames (the app pauses output while suspended).
    void SetPaused(bool paused);

private:
    struct Key {};  // only Open makes devices

public:
    AudioDevice(Key, Mixer& mixer);

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_;
    std::string driver_;
};

}  // namespace engine
