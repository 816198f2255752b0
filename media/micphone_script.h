// SPDX-License-Identifier: Apache-2.0
#pragma once
// `Micphone_script`: one button records a short voice clip (20 s, looping) and stops it; another
// plays it back. Without a microphone it shows its warning object instead.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/core/tracked.h"
#include "platform/ui/image.h"

namespace quorin::media {

class Micphone_script : public Component {
public:
    QUORIN_COMPONENT(Micphone_script)

    SpriteRef recordImage, recordImage_p;
    Ref<SceneObject> Microphone_waring;

    void MicRecord();
    void MicPlay();

    void on_start() override;
    void describe(Members& m) override;

    int min_freq() const { return minFreq; }
    int max_freq() const { return maxFreq; }
    bool mic_connected() const { return micConnected; }

    static constexpr int kClipSeconds = 20;
    static constexpr int kAnyRate = 44100;  // used when the microphone takes any rate

private:
    Ref<Image> RecordImage;
    Ref<AudioSource> goAudioSource;
    bool micConnected = false;
    int minFreq = 0;
    int maxFreq = 0;
};

}  // namespace quorin::media
