// SPDX-License-Identifier: Apache-2.0
#include "media/mixer_audio.h"

#include "platform/core/engine.h"

namespace quorin::media {

// Switches the mixer parameter "close" between two levels: low from StartRecording until
// StopRecording, and high from the start of the component.
void MixerAudio::describe(Members& m) {
    m.operation("StartRecording", [this] { StartRecording(); });
    m.operation("StopRecording", [this] { StopRecording(); });
}

void MixerAudio::set_close(float decibels) {
    // Looked up on each call, so a mixer assigned later takes effect at the next change.
    AudioSystem& mixer = recordClose ? *recordClose : audio(engine());
    if (!mixer.set_float("close", decibels)) engine().log().write("the mixer has no parameter \"close\"");
}

void MixerAudio::on_start() { set_close(kOpen); }
void MixerAudio::StartRecording() { set_close(kClosed); }
void MixerAudio::StopRecording() { set_close(kOpen); }

}  // namespace quorin::media
