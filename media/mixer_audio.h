// SPDX-License-Identifier: Apache-2.0
#pragma once
// `MixerAudio`: turns the app's own sound (the mixer group "close") down to -80 dB while a voice
// recording runs, and keeps it at 5 dB otherwise.
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace quorin::media {

class MixerAudio : public Component {
public:
    QUORIN_COMPONENT(MixerAudio)

    AudioSystem* recordClose = nullptr;  // the app's mixer when unset

    void StartRecording();
    void StopRecording();

    void on_start() override;
    void describe(Members& m) override;

    static constexpr float kOpen = 5;
    static constexpr float kClosed = -80;

private:
    void set_close(float decibels);
};

}  // namespace quorin::media
