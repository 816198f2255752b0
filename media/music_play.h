// SPDX-License-Identifier: Apache-2.0
#pragma once
// `MusicPlay`: the song screen's player. Next and previous, play/pause, a position slider that
// follows the song and seeks when dragged, and the song list scrolled to the current song.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/resources.h"
#include "platform/core/tracked.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace quorin::media {

class MusicPlay : public Component {
public:
    QUORIN_COMPONENT(MusicPlay)

    std::vector<AudioClipRef> clipNames;
    int indexmax = 0;
    float indexmaxscroll = 1;
    Ref<Text> musicName;
    Ref<AudioSource> audioSource;
    Ref<Slider> slider;
    Ref<ScrollView> myScrollRect;
    Ref<Image> stopimage;
    SpriteRef playsprite, stopsprite;

    void StartAudio(int scrollindex);
    void IndexAdd();
    void IndexSubmit();
    void StopAudio();
    void ChangeAudioTime();

    void on_start() override;
    void on_frame() override;
    void describe(Members& m) override;

    // Read by tests and the driver.
    bool playing_state() const { return stop; }
    int current_index() const { return index; }

private:
    void show(const SpriteRef& sprite);

    bool stop = true;
    int index = 0;
    int horizontalindex = 0;
    float horizontal = 0;
};

}  // namespace quorin::media
