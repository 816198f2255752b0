// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/audio/microphone.h"

namespace quorin::sdl {

// The microphone on SDL's capture devices. SDL converts to whatever rate is asked, so every
// device reports 0 and 0 (any rate). Without an audio subsystem or a capture device, or when
// the microphone was refused (capture_permission.h), the list is empty, which the voice screen
// shows as its warning.
class SdlMicrophone : public Microphone {
public:
    SdlMicrophone();
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    std::vector<std::string> devices() const override;

protected:
    bool open_capture(const std::string& device, int frequency, std::string& error) override;
    void close_capture() override;

private:
    static void callback(void* self, Uint8* stream, int len);
    // Starts SDL's audio on first use: start-up does not wait for the sound system.
    bool audio_ready() const;
    mutable bool audio_tried_ = false;
    mutable bool audio_ready_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace quorin::sdl
