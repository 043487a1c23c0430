/*
 * Connects a mixer to SDL's default playback device. Opening starts the audio subsystem, opens the
 * device paused, records its id and then unpauses it. From then on SDL calls back for samples on
 * its own audio thread, and each call is passed to the mixer. The destructor undoes both steps in
 * reverse.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <utility>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<AudioDevice> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio did not start: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = mixer.Format().sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer.Format().channels);
    want.samples = 1024;  // about 23 ms at 44.1 kHz: short enough for taps, long enough not to starve
    want.callback = &AudioDevice::Callback;
    // The object does not exist yet; the callback only starts once the device is unpaused below.
    auto device = std::make_unique<AudioDevice>(Key{}, mixer);
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Zero allowed changes makes SDL convert to the hardware's format, so the callback always sees
    // the format asked for.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // The message is read before the subsystem shuts down, which could change it. The shutdown
        // is needed here because the destructor does nothing while the id is 0.
        std::string why = std::string("no audio output device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(why));
    }
    device->device_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::AudioDevice(Key, Mixer& mixer) : mixer_(mixer), device_(0) {}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        // Closing comes first, so no callback can run once the mixer reference and this object are
        // gone.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // SDL counts bytes and the mixer counts frames: a stereo float frame is 8 bytes, so 8192 bytes
    // are 1024 frames.
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(device->mixer_.Format().channels);
    device->mixer_.Render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / frameBytes);
}

}  // namespace engine
