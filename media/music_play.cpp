// SPDX-License-Identifier: Apache-2.0
#include "media/music_play.h"

#include "platform/core/engine.h"
#include "platform/core/engine_error.h"
#include "platform/core/scene_object.h"

namespace quorin::media {

// Plays one song at a time from clipNames. The next and previous operations move index and hand
// over to StartAudio, which sets the clip, title, button picture and list position together.
// on_frame then moves the slider along with the song, while ChangeAudioTime goes the other way and
// seeks from the slider.
void MusicPlay::describe(Members& m) {
    m.operation("IndexAdd", [this] { IndexAdd(); });
    m.operation("IndexSubmit", [this] { IndexSubmit(); });
    m.operation("StopAudio", [this] { StopAudio(); });
    m.operation("ChangeAudioTime", [this] { ChangeAudioTime(); });
    for (int i = 0; i < 10; ++i) m.operation("StartAudio(" + std::to_string(i) + ")", [this, i] { StartAudio(i); });
    m.field("indexmax", &indexmax);
    m.field("indexmaxscroll", &indexmaxscroll);
    m.field("index", &index);
    m.field("stop", &stop);
    m.field("horizontal", &horizontal);
}

void MusicPlay::on_start() {
    audioSource = object().require<AudioSource>();
    audioSource->stop();
}

void MusicPlay::show(const SpriteRef& sprite) {
    if (Image* img = stopimage.get()) img->sprite = sprite;
}

void MusicPlay::StartAudio(int scrollindex) {
    // Checked before StartAudio changes anything, so a refused number leaves the current clip and
    // its position alone.
    if (scrollindex < 0 || scrollindex >= static_cast<int>(clipNames.size()))
        throw EngineError("MusicPlay has no song " + std::to_string(scrollindex) + " (it has " +
                          std::to_string(clipNames.size()) + ")");
    AudioSource& source = *audioSource;
    index = scrollindex;
    source.clip = clipNames[static_cast<std::size_t>(scrollindex)];
    if (!source.clip || source.clip->length <= 0)
        engine().log().write("cannot play song " + (source.clip ? source.clip->name : std::string("?")) +
                             ": its file is missing or damaged");
    if (Text* t = musicName.get()) t->set_text(source.clip ? source.clip->name : std::string());
    source.set_time(0);
    show(playsprite);
    // Despite its name, stop is true while a song plays and false while it is paused or ended.
    stop = true;
    horizontalindex = index - 1;
    // With indexmaxscroll at 8, song 3 scrolls to (3 - 1) / 8 = 0.25 and song 1 to 0.
    horizontal = static_cast<float>(index - 1) / indexmaxscroll;
    myScrollRect->set_horizontal_normalized_position(horizontal);
    source.play();
}

void MusicPlay::IndexAdd() {
    // At the last index the number stays, and the same song starts again from its beginning.
    if (index < indexmax) ++index;
    StartAudio(index);
}

void MusicPlay::IndexSubmit() {
    if (index > 0) --index;
    StartAudio(index);
}

void MusicPlay::StopAudio() {
    AudioSource& source = *audioSource;
    if (stop) {
        source.pause();
        stop = false;
        show(stopsprite);
        return;
    }
    // Resumes where it was paused; a stopped or finished song starts from its beginning.
    source.unpause();
    if (!source.is_playing()) source.play();
    stop = true;
    show(playsprite);
}

void MusicPlay::ChangeAudioTime() {
    AudioSource& source = *audioSource;
    if (!source.clip) return;
    // The slider value is a fraction of the song: 0.25 with a length of 120 seeks to 30.
    source.set_time(source.clip->length * static_cast<double>(slider->value()));
}

void MusicPlay::on_frame() {
    AudioSource* source = audioSource.get();
    Slider* s = slider.get();
    // A length of 0 must not get past here, because the next step divides by it.
    if (!source || !s || !source->clip || source->clip->length <= 0) return;
    // Following the song is no drag: the slider's change handler (the seek) is not called.
    s->set_value_without_notify(static_cast<float>(source->time() / source->clip->length));
    if (s->value() >= 1) {
        // The song has ended by itself; its position goes back to the start without playing.
        source->stop();
        s->set_value_without_notify(0);
        // With stop false, the next StopAudio takes its resume branch and plays the song again.
        stop = false;
        show(stopsprite);
    }
}

}  // namespace quorin::media
