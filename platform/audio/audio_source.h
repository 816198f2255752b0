// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace quorin {

class AudioSystem;

// Plays one clip at a time. Its position runs on the loop's clock; the mixer, when there is
// one, follows the same commands with real samples.
class AudioSource : public Component {
public:
    QUORIN_COMPONENT(AudioSource)

    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    std::string output_group;  // mixer group, empty: master

    void play();    // from the start of the clip
    void pause();
    void unpause();
    void stop();
    bool is_playing() const;
    double time() const;        // playing position in seconds
    void set_time(double seconds);

    void on_destroy() override;

private:
    friend class AudioSystem;
    AudioSystem& system() const;
    bool playing_ = false;
    bool paused_ = false;
    double start_ = 0;      // clock time that corresponds to position 0
    double paused_at_ = 0;  // position while paused
};

}  // namespace quorin
