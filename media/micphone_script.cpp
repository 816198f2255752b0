// SPDX-License-Identifier: Apache-2.0
#include "media/micphone_script.h"

#include "platform/audio/microphone.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin::media {

// Records and plays back one voice clip through the AudioSource of its own object. MicRecord works
// as a switch, starting or ending by whether the microphone is recording, and MicPlay does nothing
// until a MicRecord has found a device.
void Micphone_script::describe(Members& m) {
    m.operation("MicRecord", [this] { MicRecord(); });
    m.operation("MicPlay", [this] { MicPlay(); });
    m.field("micConnected", &micConnected);
    m.field("minFreq", &minFreq);
    m.field("maxFreq", &maxFreq);
}

void Micphone_script::on_start() { RecordImage = object().require<Image>(); }

void Micphone_script::MicRecord() {
    Microphone& mic = microphone(engine());
    if (mic.devices().empty()) {
        Microphone_waring->set_active(true);
        return;
    }
    micConnected = true;
    mic.device_caps("", minFreq, maxFreq);
    // Both limits at 0 mean any rate is accepted; maxFreq is passed to start below, so it needs a
    // real number.
    if (minFreq == 0 && maxFreq == 0) maxFreq = kAnyRate;
    goAudioSource = object().require<AudioSource>();
    if (mic.is_recording("")) {
        RecordImage->sprite = recordImage;
        mic.end("");
        return;
    }
    RecordImage->sprite = recordImage_p;
    // A failed start is logged by the microphone; the source keeps its last clip.
    if (AudioClipRef clip = mic.start(engine(), "", true, kClipSeconds, maxFreq)) goAudioSource->clip = clip;
}

void Micphone_script::MicPlay() {
    if (!micConnected) return;
    RecordImage->sprite = recordImage;
    // Recording ends before playback starts, so the clip is not still being written while it is
    // heard.
    microphone(engine()).end("");
    if (AudioSource* source = goAudioSource.get()) source->play();
}

}  // namespace quorin::media
