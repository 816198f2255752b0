// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/sdl_microphone.h"

#include "platform/sdl/capture_permission.h"

namespace quorin::sdl {

// Lists SDL's capture devices and records from one of them as mono float samples. Opening a device
// starts SDL's audio if needed, then a static callback on SDL's audio thread hands each block to
// push_captured in the base class, until close_capture ends it.
SdlMicrophone::SdlMicrophone() = default;

bool SdlMicrophone::audio_ready() const {
    // One attempt is remembered, failed or not, so later calls return the first result.
    if (!audio_tried_) {
        audio_tried_ = true;
        audio_ready_ = SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return audio_ready_;
}

// The callback holds a raw pointer to this object, so the device has to close before the object
// goes.
SdlMicrophone::~SdlMicrophone() { close_capture(); }

std::vector<std::string> SdlMicrophone::devices() const {
    std::vector<std::string> out;
    if (capture_refused() || !audio_ready()) return out;
    const int n = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < n; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
    return out;
}

void SdlMicrophone::callback(void* self, Uint8* stream, int len) {
    auto* mic = static_cast<SdlMicrophone*>(self);
    // SDL gives the length in bytes; with one channel, 4096 bytes are 1024 samples.
    mic->push_captured(reinterpret_cast<const float*>(stream), static_cast<std::size_t>(len) / sizeof(float));
}

bool SdlMicrophone::open_capture(const std::string& device, int frequency, std::string& error) {
    close_capture();
    if (!audio_ready()) {
        error = "no audio subsystem";
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlMicrophone::callback;
    want.userdata = this;
    // No changes allowed: SDL converts the device's own format to the clip's.
    device_ = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens devices paused; capturing starts here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMicrophone::close_capture() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // the callback has returned for good once this returns
    device_ = 0;
}

}  // namespace quorin::sdl
